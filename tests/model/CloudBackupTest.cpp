// Backup text and restore with real files: a good backup, texts that must leave the old save, and
// saves that must not be sent.
#include <fstream>

#include "ModelTestSupport.h"
#include "engine/base/Base64.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "host/ScriptedHost.h"
#include "services/HostEvents.h"
#include "tests/kit/LogCapture.h"
#include "tests/model/UnsoundSaves.h"

using A = DataManagerTestAccess;

namespace {

// A file that can't be opened gives an empty vector and no error, so two missing files would
// compare equal.
std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts the two outcomes of a restore for the lifetime of the object.
class EventCount {
public:
    EventCount() {
        auto* events = eng::Director::getInstance()->getEventDispatcher();
        events->addCustomEventListener(event::CloudLoadSuccess, [this](eng::EventCustom*) { ++loaded; });
        events->addCustomEventListener(event::SyncFailed, [this](eng::EventCustom*) { ++failed; });
    }
    // The listeners hold `this`, so they must go before the counters do. Removal is by event name,
    // not by listener, so keep one EventCount at a time: the end of an inner one would silence the
    // outer one as well.
    ~EventCount() {
        auto* events = eng::Director::getInstance()->getEventDispatcher();
        events->removeCustomEventListeners(event::CloudLoadSuccess);
        events->removeCustomEventListeners(event::SyncFailed);
    }
    int loaded = 0;
    int failed = 0;
};

}  // namespace

class CloudBackupTest : public ModelTest {
protected:
    // A backup of a save holding 777 diamonds, made in this folder and then overwritten by a
    // save holding 5.
    std::string backupOfAnotherSave() {
        endTutorial();
        model()->setDiamond(777);
        model()->save();
        // The text is made from the file, not from the model's values in memory, so save() has to
        // come first.
        const std::string text = model()->base64Encode();
        model()->setDiamond(5);
        // Saving 5 over the 777 makes the file and the model both differ from the backup, so a
        // test can tell in either place whether the restore took effect.
        model()->save();
        return text;
    }
};

TEST_F(CloudBackupTest, TheBackupTextIsTheFileInBase64) {
    endTutorial();
    model()->save();
    const auto bytes = fileBytes(dbPath());
    EXPECT_EQ(model()->base64Encode(), eng::base64Encode(bytes.data(), bytes.size()));
}

TEST_F(CloudBackupTest, AGoodBackupReplacesTheSaveAndReloads) {
    const std::string text = backupOfAnotherSave();
    A::fillDistinct(*model());  // unsaved changes are replaced by the backup's values
    EventCount events;
    model()->cloudLoad(text);
    EXPECT_EQ(events.loaded, 1);
    EXPECT_EQ(events.failed, 0);
    EXPECT_EQ(model()->getDiamond(), 777);
    // Read from the file itself, since the model could show 777 without the restore having reached
    // the disk.
    EXPECT_EQ(readAllRows(dbPath()).at("_diamond"), "777");
    // Equal text means the file is the backup byte for byte: the reload after the restore wrote
    // nothing of its own into it.
    EXPECT_EQ(model()->base64Encode(), text);
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(dir() + "data.sqlite.restore"));
}

TEST_F(CloudBackupTest, ARestoreRemovesAStaleJournalOfTheOldFile) {
    const std::string text = backupOfAnotherSave();
    // SQLite looks for a journal under this name when it opens the database, and could roll pages
    // of the old file back into the restored one.
    std::ofstream(dbPath() + "-journal") << "left over by a crash";
    EventCount events;
    model()->cloudLoad(text);
    EXPECT_EQ(events.loaded, 1);
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(dbPath() + "-journal"));
    EXPECT_EQ(readAllRows(dbPath()).at("_diamond"), "777");
}

TEST_F(CloudBackupTest, ABadTextLeavesTheSaveAndTheModelAlone) {
    const std::string good = backupOfAnotherSave();

    // A save with another password.
    const std::string foreignPath = dir() + "foreign.sqlite";
    {
        // The block ends the connection before the file's bytes are read below.
        SaveStore::Connection db = SaveStore::open(foreignPath, "Other123Other", true);
        ASSERT_TRUE(
            db.exec("CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT);"
                    "INSERT INTO params VALUES ('_diamond', '999');",
                    "foreign save"));
    }
    const auto foreign = fileBytes(foreignPath);
    // A database of ours without the table.
    const std::string barePath = dir() + "bare.sqlite";
    {
        // The password is the right one here, so this case gets past decryption and fails only for
        // want of the table.
        SaveStore::Connection db = SaveStore::open(barePath, SaveStore::password(), true);
        ASSERT_TRUE(db.exec("CREATE TABLE other (x);", "bare save"));
    }
    const auto bare = fileBytes(barePath);
    // Taken after the helper's second save, so this is the file holding 5 that every case below
    // must leave unchanged.
    const auto goodBytes = fileBytes(dbPath());
    std::vector<uint8_t> cut;
    ASSERT_TRUE(eng::base64Decode(good, cut));
    // Halves the decoded bytes, which are then encoded again: the text is valid base64 and only
    // the database in it is incomplete.
    cut.resize(cut.size() / 2);
    const std::string garbageBytes = "this is not a database, only some text of no use";

    struct Case {
        const char* name;
        std::string text;
    };
    // A table params of another shape: it reads, but every row the game adds would be refused.
    const std::string otherShape =
        unsound::databaseOf(dir(), SaveStore::password(),
                            "CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT, slot INTEGER NOT NULL);"
                            "INSERT INTO params VALUES ('_diamond', '999', 1);");
    // The cases fail at different depths: some in the base64 text, others only once the bytes are
    // opened as a database. "truncated text" keeps half the characters plus one; as base64 comes
    // in groups of four, that is an odd length (16 would give 9) and the last group is broken.
    const Case cases[] = {
        {"wrong schema", eng::base64Encode(otherShape.data(), otherShape.size())},
        {"empty", ""},
        {"not base64", "@@@ not base64 @@@"},
        {"truncated text", good.substr(0, good.size() / 2 + 1)},
        {"truncated file", eng::base64Encode(cut.data(), cut.size())},
        {"garbage bytes", eng::base64Encode(garbageBytes.data(), garbageBytes.size())},
        {"foreign password", eng::base64Encode(foreign.data(), foreign.size())},
        {"no table params", eng::base64Encode(bare.data(), bare.size())},
    };
    // Counters and log are new for each case, so each must report its own single failure and log
    // its own line. The save is not rebuilt between cases: one that damaged it would make the
    // later ones fail too.
    for (const Case& c : cases) {
        EventCount events;
        kit::LogCapture log;
        model()->cloudLoad(c.text);
        EXPECT_EQ(events.failed, 1) << c.name;
        EXPECT_EQ(events.loaded, 0) << c.name;
        EXPECT_GE(log.count(), 1u) << c.name;
        EXPECT_EQ(fileBytes(dbPath()), goodBytes) << c.name;
        EXPECT_EQ(model()->getDiamond(), 5) << c.name;
        EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(dir() + "data.sqlite.restore")) << c.name;
    }
}

TEST_F(CloudBackupTest, TheHostsLoadResultRestoresThroughTheBridge) {
    const std::string text = backupOfAnotherSave();
    ScriptedHost host;
    EventCount events;
    host.cloudLoaded(0, 1234567, text);
    // The host's answer reaches the model through the main-thread queue, so nothing is restored
    // until the queue is drained.
    eng::MainThreadQueue::getInstance()->drain();
    EXPECT_EQ(events.loaded, 1);
    EXPECT_EQ(model()->getDiamond(), 777);
    // The time comes from the host's call, not from the backup text.
    EXPECT_EQ(model()->getCloudSaveTime(), 1234567);
}

// Only a save that would restore leaves for the cloud: a damaged one gives no text (the cloud
// scene then sends nothing) and a log line.
TEST_F(CloudBackupTest, AnUnsoundSaveIsNotSentToTheCloud) {
    A::fillDistinct(*model());
    model()->save();
    // Kept in memory because the loop overwrites the file; the damaged variants are made from
    // these bytes, and the last check needs them again.
    const std::string good = unsound::bytesOf(dbPath());
    for (const unsound::Case& c : unsound::cases(good, dir())) {
        SCOPED_TRACE(c.name);
        // Only the file changes, while the model still holds its good values, so an empty text
        // shows that base64Encode judges the file on disk.
        unsound::put(dbPath(), c.bytes);
        kit::LogCapture log;
        EXPECT_EQ(model()->base64Encode(), "");
        EXPECT_TRUE(log.contains("nothing is sent to the cloud")) << testing::PrintToString(log.lines());
    }
    // With the good bytes back the same model gives a text again, so the refusals came from the
    // file's state and leave nothing behind.
    unsound::put(dbPath(), good);
    EXPECT_EQ(model()->base64Encode(), eng::base64Encode(good.data(), good.size()));
}
