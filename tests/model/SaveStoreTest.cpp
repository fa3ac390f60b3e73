// The save store with real encrypted files: fresh install, every key, checkpoints, the tutorial,
// failed saves, crashes, concurrent writers, unsound files and the writable folder.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ModelTestSupport.h"
#include "tests/kit/LogCapture.h"
#include "tests/model/UnsoundSaves.h"

using A = DataManagerTestAccess;

namespace {

// Drops the order of a batch so that two can be compared by key. If a key appears twice, the later
// row wins.
std::map<std::string, std::string> asMap(const std::vector<keyValue>& batch) {
    std::map<std::string, std::string> out;
    for (const keyValue& row : batch) out[row.key] = row.value;
    return out;
}

size_t linesWith(const kit::LogCapture& log, const std::string& part) {
    size_t n = 0;
    for (const std::string& line : log.lines()) n += line.find(part) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(ModelTest, FreshInstallCreatesTheFileAndInsertsEveryDefault) {
    model();
    const auto rows = readAllRows(dbPath());
    // 11 big and 31 int keys, 10 + 20 + 10 + 3 + 12 + 21 + 24 + 16 array entries, 13 companions of
    // 8 keys, 7 skill rows of 3, 34 stories, and the first (empty) checkpoint of each kind.
    EXPECT_EQ(rows.size(), 319u);
    EXPECT_EQ(rows.at("_playerLv"), "1");
    EXPECT_EQ(rows.at("_maxPlayerLv"), "1");
    EXPECT_EQ(rows.at("_coin"), "0");
    EXPECT_EQ(rows.at("_mobHistory_0"), "0");
    EXPECT_EQ(rows.at("_zakoHps500_500"), "0");
    // A chain is written only up to its first "0", so the empty mark at 500 is the end and nothing
    // follows it.
    EXPECT_EQ(rows.count("_zakoHps500_1000"), 0u);
    EXPECT_EQ(model()->getPlayerLv(), 1);
    EXPECT_EQ(model()->getTutorialState(), 0);
    EXPECT_EQ(A::mobHistory()[0], "0");
    // Five entries per companion: index 0 is companion 0's armour 0, which starts at level 1, and
    // index 1 is its armour 1, which starts unowned.
    EXPECT_EQ(A::mercenaryArmorLv()[0], 1);
    EXPECT_EQ(A::mercenaryArmorLv()[1], 0);
    EXPECT_EQ(A::goddessTime(), now + 90);

    // Capturing starts only after the first run, so the first line belongs to the second start,
    // which must find the file and not build it again.
    kit::LogCapture log;
    reopen();
    model();
    EXPECT_EQ(log.lines().at(0), "db file exists");
}

TEST_F(ModelTest, AFirstRunMakesTheWritableFolder) {
    // Two levels of the path are missing, so the whole chain of folders has to be made before the
    // database can be created.
    eng::FileUtils::getInstance()->setWritablePath(dir() + "not/yet/");
    EXPECT_EQ(model()->getPlayerLv(), 1);
    EXPECT_EQ(readAllRows(dir() + "not/yet/data.sqlite").at("_playerLv"), "1");
}

TEST_F(ModelTest, EveryKeySurvivesASaveAndALoad) {
    A::fillDistinct(*model());
    A::mercenaryArmorLv()[5] = 0;  // armour 0 of companion 1: a stored 0 loads as 1
    A::mercenaryArmorLv()[6] = 0;  // armour 1 stays 0
    A::skillTimes()[2] = 12.7f;    // saved as whole seconds
    // Built before the save as the reference. It is compared twice: with the rows in the file, and
    // with the batch a reloaded model builds.
    const std::vector<keyValue> written = model()->buildSaveBatch();
    model()->save();

    const auto rows = readAllRows(dbPath());
    for (const keyValue& row : written) {
        // Checkpoint rows are left out of the check against the file. They are still covered by
        // the comparison of the two whole batches below.
        if (row.key.rfind("_zakoHps500_", 0) == 0 || row.key.rfind("_bossHps500_", 0) == 0) continue;
        ASSERT_EQ(rows.count(row.key), 1u) << row.key;
        EXPECT_EQ(rows.at(row.key), row.value) << row.key;
    }
    EXPECT_EQ(rows.at("_skillTimes_2"), "12");

    reopen();
    EXPECT_EQ(A::mercenaryArmorLv()[5], 1);
    EXPECT_EQ(A::mercenaryArmorLv()[6], 0);
    EXPECT_EQ(A::skillTimes()[2], 12.0f);
    auto reloaded = asMap(model()->buildSaveBatch());
    auto expected = asMap(written);
    // The only difference a round trip may make: the stored 0 of companion 1's armour 0 comes back
    // as 1. The cut to 12 seconds is already in the written batch.
    expected["_mercenaryArmorLv_5"] = "1";
    EXPECT_EQ(reloaded, expected);
}

// During the tutorial the batch is empty, so the file keeps its rows and the save time stays
// unset, even though a value was changed and the clock moved on.
TEST_F(ModelTest, SavingDuringTheTutorialWritesNothing) {
    model()->setDiamond(50);
    const auto before = readAllRows(dbPath());
    now += 1000;
    model()->save();
    EXPECT_EQ(readAllRows(dbPath()), before);
    EXPECT_EQ(A::lastSaveTime(), 0);
    EXPECT_TRUE(model()->buildSaveBatch().empty());
}

TEST_F(ModelTest, SaveStampsTheTimeAndClearsACoinBoostTooFarAhead) {
    endTutorial();
    struct Case {
        int64_t boostAhead;
        bool kept;
    };
    // The limit is four hours, 14400 seconds, and is inclusive: exactly 14400 ahead is kept, while
    // 14401 is set to 0. A boost that has already run out is left as it is.
    for (const Case& c : {Case{20000, false}, Case{14401, false}, Case{14400, true}, Case{-5, true}}) {
        A::coin2xTime() = static_cast<int>(now + c.boostAhead);
        model()->save();
        EXPECT_EQ(A::coin2xTime(), c.kept ? now + c.boostAhead : 0) << c.boostAhead;
        EXPECT_EQ(readAllRows(dbPath()).at("_lastSaveTime"), std::to_string(now));
    }
}

TEST_F(ModelTest, CheckpointChainsEndAtTheFirstMissingOne) {
    endTutorial();
    // Each chain is written up to its first gap and closed with a "0" row. Two boss checkpoints
    // therefore give three rows, and the emptied ordinary chain gives just its end mark at 500,
    // which makes the four rows read below.
    A::bossHps500() = {{500, "111"}, {1000, "222"}};
    A::zakoHps500().clear();
    const auto batch = model()->buildSaveBatch();
    std::vector<std::string> tail;
    for (size_t i = batch.size() - 4; i < batch.size(); ++i)
        tail.push_back(batch[i].key + "=" + batch[i].value);
    EXPECT_EQ(tail, (std::vector<std::string>{"_bossHps500_500=111", "_bossHps500_1000=222",
                                              "_bossHps500_1500=0", "_zakoHps500_500=0"}));

    // The load reads up to the first "0", and never past area 25000.
    std::string rows =
        "INSERT OR REPLACE INTO params VALUES ('_bossHps500_500', '111');"
        "INSERT OR REPLACE INTO params VALUES ('_bossHps500_1000', '222');";
    // Writes 52 checkpoints, two more than the load may take: 25000 / 500 = 50. The 7 added to
    // each value makes it differ from its area, so 25000 must come back as "250007".
    for (int n = 500; n <= 26000; n += 500) {
        rows += "INSERT OR REPLACE INTO params VALUES ('_zakoHps500_" + std::to_string(n) + "', '" +
                std::to_string(n) + "7');";
    }
    ASSERT_TRUE(execOn(dbPath(), rows));
    reopen();
    // The end mark stays in the loaded map, so it holds one entry more than there are boss
    // checkpoints.
    EXPECT_EQ(A::bossHps500(), (std::map<int, std::string>{{500, "111"}, {1000, "222"}, {1500, "0"}}));
    EXPECT_EQ(A::zakoHps500().size(), 50u);
    EXPECT_EQ(A::zakoHps500().rbegin()->first, 25000);
    EXPECT_EQ(A::zakoHps500().at(25000), "250007");
}

TEST_F(ModelTest, AFileKeyedWithThePasswordItselfOpens) {
    // The raw key the store uses is the password's own derivation: files keyed either way mix.
    const std::string path = dir() + "plain.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The key has to be set right after opening, before any statement touches the encrypted pages.
    sqlite3_key(db, SaveStore::password().data(), static_cast<int>(SaveStore::password().size()));
    sqlite3_exec(
        db,
        "CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT); INSERT INTO params VALUES ('_coin','77');",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(readAllRows(path).at("_coin"), "77");
    // The store now writes to a file it did not create. Reading the row back with the plain
    // password shows that the write kept the file's key.
    EXPECT_TRUE(SaveStore::writeBatch(path, {{"_coin", "78"}}));

    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_key(db, SaveStore::password().data(), static_cast<int>(SaveStore::password().size()));
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM params WHERE key='_coin'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement, so it must be compared before the statement is finalized.
    // The finalize in turn must come before the close, which fails while a statement is open.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "78");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(ModelTest, AKeyDerivedAheadOpensTheSaveAndAMissingFileStaysMissing) {
    // A file with a salt this process has not seen yet, so the worker really derives its key.
    const std::string path = dir() + "ahead.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_key(db, SaveStore::password().data(), static_cast<int>(SaveStore::password().size()));
    sqlite3_exec(
        db,
        "CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT); INSERT INTO params VALUES ('_coin','5');",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);

    SaveStore::deriveKeyAhead(path);
    EXPECT_EQ(readAllRows(path).at("_coin"), "5");
    EXPECT_TRUE(SaveStore::writeBatch(path, {{"_coin", "6"}}));
    EXPECT_EQ(readAllRows(path).at("_coin"), "6");
    // The worker is waited for, once; waiting again has nothing to wait for.
    SaveStore::finishKeyAhead();
    SaveStore::finishKeyAhead();

    // With no file there is nothing to derive a key from, and the call must not create one. The
    // check comes before model(), which does make the save.
    SaveStore::deriveKeyAhead(dbPath());
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(dbPath()));
    EXPECT_EQ(model()->getPlayerLv(), 1) << "a first run still makes its save";
}

TEST_F(ModelTest, ASaveThatCannotWriteKeepsThePreviousSave) {
    endTutorial();
    model()->setDiamond(10);
    model()->save();

    // A second connection holds an exclusive transaction, so the save cannot get its lock. The
    // file can be read again only after the ROLLBACK below.
    SaveStore::Connection holder = SaveStore::open(dbPath(), SaveStore::password(), false);
    ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE", "hold the file"));
    kit::LogCapture log;
    model()->setDiamond(20);
    model()->save();
    holder.exec("ROLLBACK", "release");
    EXPECT_GE(log.count(), 1u);
    EXPECT_EQ(readAllRows(dbPath()).at("_diamond"), "10");

    // Nothing is set again here: the failed save left 20 in the model, so the next one that gets
    // the lock stores it.
    model()->save();
    EXPECT_EQ(readAllRows(dbPath()).at("_diamond"), "20");
}

// A disk that refuses the save's writes, as a full one does (scripts/crash-check runs the game on
// a full file system): here a child process whose file-size limit stops the journal's first page.
// SQLite then rolls the transaction back by itself.
TEST_F(ModelTest, ASaveTheDiskRefusesFailsWithItsReasonAndKeepsThePreviousSave) {
    endTutorial();
    model()->setDiamond(10);
    model()->save();
    model()->setDiamond(20);
    const std::vector<keyValue> batch = model()->buildSaveBatch();

    int lines[2];
    ASSERT_EQ(pipe(lines), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string written;
        eng::setLogQuiet(true);
        eng::setLogSink([&written](const std::string& line) { written += line + "\n"; });
        const bool saved = SaveStore::writeBatch(dbPath(), batch);
        written += saved ? "saved\n" : "";
        _exit(write(lines[1], written.data(), written.size()) == static_cast<ssize_t>(written.size()) ? 0
                                                                                                      : 1);
    }
    close(lines[1]);
    std::string log;
    char buffer[512];
    for (ssize_t n; (n = read(lines[0], buffer, sizeof buffer)) > 0;)
        log.append(buffer, static_cast<size_t>(n));
    close(lines[0]);
    waitpid(child, nullptr, 0);

    EXPECT_THAT(log, testing::HasSubstr("SaveStore: save of _coin failed"));
    EXPECT_THAT(log, testing::HasSubstr("the previous save stays"));
    // Only what went wrong: no second failure for a rollback the full disk had already made.
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("rollback failed")));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("saved")));
    EXPECT_TRUE(SaveStore::isSoundSave(dbPath()));
    EXPECT_EQ(readAllRows(dbPath()).at("_diamond"), "10");
    model()->save();
    EXPECT_EQ(readAllRows(dbPath()).at("_diamond"), "20");
}

TEST_F(ModelTest, AMissingFileIsNotRecreatedEmptyByASaveOrARead) {
    endTutorial();
    model();
    std::remove(dbPath().c_str());
    kit::LogCapture log;
    model()->save();
    // The result is empty, not the "0" passed in, so a missing file can be told apart from a
    // missing key.
    EXPECT_EQ(DataManager::getSqliteValue("_coin", "0"), "");
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(dbPath()));
    // Only a new start may create the file again, with the defaults.
    reopen();
    model();
    EXPECT_EQ(readAllRows(dbPath()).at("_playerLv"), "1");
}

TEST_F(ModelTest, AKilledWriterLeavesAConsistentFile) {
    endTutorial();
    model()->save();
    std::vector<keyValue> batch = model()->buildSaveBatch();
    // Gives all rows of a batch the same value, so a file that mixes two generations shows up as
    // more than one distinct value.
    auto stamp = [&batch](const std::string& value) {
        for (keyValue& row : batch) row.value = value;
    };
    stamp("0");
    ASSERT_TRUE(SaveStore::writeBatch(dbPath(), batch));
    for (int round = 0; round < 3; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes whole batches, one generation after the other, until it is killed.
            for (int generation = 1;; ++generation) {
                // Keeps the generations of different rounds apart: round 2, generation 5 writes
                // 2000005, which no earlier round reaches in its few milliseconds.
                stamp(std::to_string(round * 1000000 + generation));
                SaveStore::writeBatch(dbPath(), batch);
                // Reports once, after the first whole batch. The kill therefore never comes before
                // a generation is stored, and the starting "0" can be ruled out below.
                if (generation == 1 && write(ready[1], "x", 1) != 1) _exit(1);
            }
        }
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        // Waits 5, 12 and 19 milliseconds, so that the kill lands at different points of the
        // writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        kill(child, SIGKILL);
        // The writer must be gone before the file is read. SIGKILL gives it no chance to clean up,
        // so a half-written transaction is left for SQLite to roll back on the next open.
        waitpid(child, nullptr, 0);
        close(ready[0]);
        close(ready[1]);

        const auto rows = readAllRows(dbPath());
        std::map<std::string, int> values;
        // Counts the rows per value. A consistent file gives a single entry.
        for (const keyValue& row : batch) ++values[rows.at(row.key)];
        EXPECT_EQ(values.size(), 1u) << "round " << round << " " << testing::PrintToString(values);
        EXPECT_NE(values.begin()->first, "0") << "round " << round;
    }
}

TEST_F(ModelTest, BackgroundAndMainThreadSavesDoNotMix) {
    endTutorial();
    for (int i = 1; i <= 20; ++i) {
        // The three fields get the same number in each round, so rows taken from two different
        // saves would disagree.
        A::coin() = i;
        model()->setTotalCoin(i);
        model()->setTapNum(i);
        if (i % 2) {
            model()->saveInBackground();
        } else {
            model()->save();
        }
    }
    // The file may be read only once the workers are done. Otherwise an odd round's batch could
    // still be on its way.
    DataManager::waitForBackgroundSaves();
    const auto rows = readAllRows(dbPath());
    EXPECT_EQ(rows.at("_coin"), "20");  // the newest batch, whatever order the writers ran in
    EXPECT_EQ(rows.at("_coin"), rows.at("_totalCoin"));
    EXPECT_EQ(rows.at("_coin"), rows.at("_tapNum"));
    EXPECT_EQ(rows.at("_lastSaveTime"), std::to_string(now));
}

TEST_F(ModelTest, ABackgroundSaveThatComesLateDoesNotOverwriteANewerSave) {
    endTutorial();
    {
        // Holding the lock keeps the worker waiting while the newer save on this thread goes first.
        std::lock_guard<std::recursive_mutex> hold(SaveStore::lock());
        model()->setDiamond(1);
        model()->saveInBackground();
        model()->setDiamond(2);
        model()->save();
    }
    // Has to stand outside the block: the worker needs the lock to finish, so waiting for it while
    // holding the lock would never end.
    DataManager::waitForBackgroundSaves();
    EXPECT_EQ(readAllRows(dbPath()).at("_diamond"), "2");
}

// A file at the save's place that is no sound save is kept aside, byte for byte, with one log
// line; the game begins anew on a file that saves.
TEST_F(ModelTest, AnUnsoundSaveIsKeptAsideAndANewGameBeginsThatSaves) {
    A::fillDistinct(*model());
    model()->save();
    reopen();
    const std::string good = unsound::bytesOf(dbPath());
    ASSERT_GT(good.size(), 8192u);  // several pages, so that a cut or damaged one leaves others readable

    for (const unsound::Case& c : unsound::cases(good, dir())) {
        SCOPED_TRACE(c.name);
        unsound::put(dbPath(), c.bytes);
        {
            kit::LogCapture log;
            EXPECT_EQ(model()->getPlayerLv(), 1);
            EXPECT_EQ(model()->getTutorialState(), 0);
            EXPECT_EQ(A::mercenaryArmorLv()[0], 1);
            EXPECT_EQ(model()->getDiamond(), 0);
            EXPECT_EQ(unsound::bytesOf(dbPath() + ".damaged"), c.bytes);
            EXPECT_EQ(linesWith(log, "is not a sound save; it is kept as " + dbPath() + ".damaged"), 1u)
                << testing::PrintToString(log.lines());
            EXPECT_EQ(linesWith(log, "db file exists"), 0u);

            endTutorial();
            model()->setDiamond(7);
            model()->save();
            EXPECT_EQ(linesWith(log, "SaveStore: save"), 0u) << testing::PrintToString(log.lines());
        }
        EXPECT_EQ(readAllRows(dbPath()).at("_diamond"), "7");
        reopen();
        EXPECT_EQ(model()->getDiamond(), 7);
        EXPECT_FALSE(std::filesystem::exists(dbPath() + ".damaged-2"));
        reopen();
        std::filesystem::remove(dbPath() + ".damaged");
    }
}

// However the model comes to make a new database, a file already in its place is kept.
TEST_F(ModelTest, ANewDatabaseNeverReplacesAFileWithoutKeepingIt) {
    const std::string script = eng::FileUtils::getInstance()->getStringFromFile("data/data.sql");
    unsound::put(dbPath(), "an older file");
    unsound::put(dbPath() + ".damaged", "kept before");
    unsound::put(dbPath() + "-journal", "its journal");
    ASSERT_TRUE(SaveStore::createFromScript(dbPath(), script));
    EXPECT_TRUE(SaveStore::isSoundSave(dbPath()));
    EXPECT_EQ(unsound::bytesOf(dbPath() + ".damaged"), "kept before");
    EXPECT_EQ(unsound::bytesOf(dbPath() + ".damaged-2"), "an older file");
    EXPECT_EQ(unsound::bytesOf(dbPath() + ".damaged-2-journal"), "its journal");
    EXPECT_FALSE(std::filesystem::exists(dbPath() + "-journal"));
}

// A relative writable folder is taken from the working directory, so the save in it is found
// again instead of being looked for among the resources and replaced by a new game.
TEST_F(ModelTest, ARelativeWritableFolderKeepsItsSave) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir());
    eng::FileUtils::getInstance()->setWritablePath("rel");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(DataManager::getDbPath(), dir() + "rel/data.sqlite");
    endTutorial();
    model()->setDiamond(42);
    model()->save();
    reopen();
    EXPECT_EQ(model()->getDiamond(), 42);
    EXPECT_EQ(readAllRows(dir() + "rel/data.sqlite").at("_diamond"), "42");
}

TEST_F(ModelTest, WithoutTheScriptNoDatabaseIsMade) {
    const auto roots = eng::FileUtils::getInstance()->getSearchPaths();
    eng::FileUtils::getInstance()->setSearchPaths({dir() + "no-resources/"});
    kit::LogCapture log;
    model();
    eng::FileUtils::getInstance()->setSearchPaths(roots);
    EXPECT_EQ(log.lines().at(0), "database open error");
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(dbPath()));
    EXPECT_EQ(model()->getPlayerLv(), 1);
}
