-- Save database of a new game: one row per persisted value, keyed by the value's name.
-- Rows are added with their defaults the first time the game reads them.
CREATE TABLE IF NOT EXISTS params (
    key TEXT PRIMARY KEY NOT NULL,
    value TEXT
);
