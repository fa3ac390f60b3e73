// Story files shown once (by first-shown date), the help flags and the hero's titles by level.
#include "engine/base/Log.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"

namespace {

// A name's position is its slot in showStoryFiles, stored as _showStoryFiles_<slot>, so inserting
// or reordering names would tie saved dates to other stories. The 5 + 10 + 9 + 9 + 1 names fill
// slots 0 to 33, and showStoryFiles needs at least that many entries.
std::vector<std::string> makeStoryFileNames() {
    std::vector<std::string> names;
    char name[40];
    for (int i = 0; i <= 4; ++i) {
        snprintf(name, sizeof name, "_tutorial_%02d.plist", i);
        names.emplace_back(name);
    }
    for (int i = 0; i <= 9; ++i) {
        snprintf(name, sizeof name, "_help_%02d.plist", i);
        names.emplace_back(name);
    }
    // Gives 11, 21 to 91 in slots 15 to 23; the next loop gives 101, 201 to 901 in slots 24 to 32.
    for (int i = 1; i <= 9; ++i) names.push_back("_story_" + std::to_string(i) + "1.plist");
    for (int i = 1; i <= 9; ++i) names.push_back("_story_" + std::to_string(i) + "01.plist");
    names.emplace_back("_story_1001.plist");
    return names;
}

struct Title {
    int upTo;  // highest hero level of the row
    const char* text;
};

// Rows must ascend by upTo, because getLvTitle takes the first row that fits: level 25 gets the
// first title, level 26 the second.
constexpr Title kTitles[] = {
    {25, "異世界からの救世主?"},
    {50, "右も左もわからんおじさん"},
    {100, "慣れ始めたおじさん"},
    {200, "家に帰りたいおじさん"},
    {300, "勇者の覚悟を決めたおじさん"},
    {400, "勇者に再就職!"},
    {500, "おじさん勇者"},
    {700, "リストラを克服したおじさん勇者"},
    {1000, "まだまだ行けるおじさん勇者"},
    {2000, "大台に突入しました"},
    {3000, "女房が気になるおじさん勇者"},
    {4000, "あいつ元気かな…"},
    {5000, "悟りが開けそうなおじさん勇者"},
};
constexpr const char* kLastTitle = "世は無常なり";

bool validHelp(int i, const char* what) {
    if (i >= 0 && i < DataManager::kHelpCount) return true;
    eng::log("DataManager::%s: no help page %d", what, i);
    return false;
}

}  // namespace

const std::vector<std::string>& DataManager::getStoryFileNames() {
    static const std::vector<std::string> names = makeStoryFileNames();
    return names;
}

// Matches the whole path, "story/" included, so a bare file name yields -1.
int DataManager::getStoryFileKey(const std::string& path) {
    const auto& names = getStoryFileNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (path == "story/" + names[i]) return static_cast<int>(i);
    }
    return -1;
}

// A path outside the list has no slot: it reads as never shown and marking it changes nothing.
bool DataManager::isShowStoryFile(const std::string& path) const {
    return getShowStoryFileDate(path) > 0;
}

void DataManager::setShowStoryFile(const std::string& path) {
    const int key = getStoryFileKey(path);
    if (key < 0) {
        eng::log("DataManager::setShowStoryFile: %s is not a listed story", path.c_str());
        return;
    }
    // Only an empty slot is filled, so showing a story again keeps its first date.
    if (showStoryFiles[key] <= 0) showStoryFiles[key] = ModelClock::now();
}

int64_t DataManager::getShowStoryFileDate(const std::string& path) const {
    const int key = getStoryFileKey(path);
    return key < 0 ? 0 : showStoryFiles[key];
}

// True while the page's flag is still 0, that is until setShowHelp(i); a bad index gives false
// before help is read.
bool DataManager::isShowHelp(int i) const {
    return validHelp(i, "isShowHelp") && help[i] == 0;
}

void DataManager::setShowHelp(int i) {
    if (validHelp(i, "setShowHelp")) help[i] = 1;
}

std::string DataManager::getLvTitle() const {
    for (const Title& title : kTitles) {
        if (playerLv <= title.upTo) return title.text;
    }
    // Reached from level 5001 on.
    return kLastTitle;
}
