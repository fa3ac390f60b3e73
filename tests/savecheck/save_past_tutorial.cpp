// Makes the save of a new game whose guided tutorial is over, in a writable folder, through the
// model itself: the file is created from the data script as a first start creates it, the
// tutorial state is stepped to its end and the model saves. The tutorial saves nothing, so the
// crash check (scripts/crash-check) and the peak-memory benchmark start their play from here.
//
//   save_past_tutorial DIR
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/SaveStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: save_past_tutorial DIR\n", stderr);
        return 2;
    }
    eng::FileUtils::getInstance()->setWritablePath(argv[1]);
    if (eng::FileUtils::getInstance()->isFileExist(DataManager::getDbPath())) {
        std::fprintf(stderr, "save_past_tutorial: %s already holds a save\n", argv[1]);
        return 1;
    }
    DataManager* model = DataManager::getInstance();
    while (!model->getTutorialEndFlg()) model->incTutorialState();
    model->save();
    DataManager::destroyInstance();
    const bool saved = SaveStore::isSoundSave(DataManager::getDbPath()) &&
                       SaveStore::Reader(DataManager::getDbPath()).get("_tutorialState", "0") != "0";
    if (!saved) std::fprintf(stderr, "save_past_tutorial: no save was made in %s\n", argv[1]);
    return saved ? 0 : 1;
}
