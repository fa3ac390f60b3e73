// The cloud backup text: the database file as base64, and the restore that replaces the file.
#include <cstdio>
#include <mutex>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/SaveStore.h"
#include "services/HostEvents.h"

namespace {

void dispatch(const char* name) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

}  // namespace

// Only a sound save leaves for the cloud: a damaged file would replace a good backup with one
// that cannot be restored.
std::string DataManager::base64Encode() {
    std::lock_guard<std::recursive_mutex> guard(SaveStore::lock());
    if (!SaveStore::isSoundSave(getDbPath())) {
        eng::log("DataManager: the save is not sound; nothing is sent to the cloud");
        return "";
    }
    std::vector<unsigned char> bytes;
    if (!SaveStore::readFile(getDbPath(), bytes)) {
        eng::log("DataManager: the save cannot be read for the backup");
        return "";
    }
    return eng::base64Encode(bytes.data(), bytes.size());
}

// The received file is checked in full before it may replace the save: a text that does not
// decode or a file that is no sound save (SaveStore::isSoundSave) leaves the old save and the
// model untouched and reports `event::SyncFailed`.
void DataManager::cloudLoad(const std::string& text) {
    const std::string target = getDbPath();
    const std::string incoming = eng::FileUtils::getInstance()->getWritablePath() + "data.sqlite.restore";
    auto fail = [&incoming](const char* why) {
        std::remove(incoming.c_str());
        eng::log("DataManager: cloud restore refused (%s); the current save stays", why);
        dispatch(event::SyncFailed);
    };

    std::vector<uint8_t> bytes;
    if (!eng::base64Decode(text, bytes) || bytes.empty()) return fail("not a backup text");
    if (!eng::FileUtils::getInstance()->writeDataToFile(bytes, incoming))
        return fail("cannot write the file");
    if (!SaveStore::isSoundSave(incoming)) return fail("not a sound save");

    // A background save still queued holds rows of the old state; it must not land in the new file.
    waitForBackgroundSaves();
    {
        std::lock_guard<std::recursive_mutex> guard(SaveStore::lock());
        if (!SaveStore::replaceFile(incoming, target)) return fail("cannot replace the save");
        loadFrom(target);
    }
    dispatch(event::CloudLoadSuccess);
}
