// The player's key-value settings (sound switches, notifications), kept across runs.
//
// Values live in memory and reach the disk on flush(), which rewrites the whole file atomically
// ("settings.plist", an XML property list in the writable directory). The file is read on first
// use; a corrupt file reads as empty (one log line) and is replaced on the next flush.
// Safe to call from any thread.
#pragma once

#include <mutex>
#include <string>

#include "engine/base/Value.h"

namespace eng {

class Settings {
public:
    static Settings* getInstance();

    // Stored values convert leniently (a number saved as text reads as the number).
    int getInt(const std::string& key, int defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    // False (logged) when the file could not be written; the values stay in memory.
    bool flush();

    // Drops what is in memory and reads the file again from the current writable directory
    // (tests, and after the writable directory was changed).
    void reload();

    static constexpr const char* kFileName = "settings.plist";

private:
    Settings() = default;
    void loadLocked() const;

    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable ValueMap values_;
};

}  // namespace eng
