// The 35 story files, read the way the story player and the story list read them: every listed
// story and the restructure story exist, carry a title and pages of known keys and types, fit
// their text boxes, and name only cast frames and voices that the game ships.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "tests/resources/TextColumns.h"

using eng::PropertyList;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;
using Type = eng::Value::Type;

namespace {

// The story list in its fixed order, then the restructure story, which has no slot.
std::vector<std::string> storyFiles() {
    std::vector<std::string> files;
    char name[40];
    // The comma expression formats into `name` and then yields it; push_back makes a string of its
    // own from it, so one buffer serves all the loops. The groups add up to 5 + 10 + 9 + 9 + 1 + 1
    // = 35 files.
    for (int i = 0; i < 5; ++i)
        files.push_back((std::snprintf(name, sizeof name, "_tutorial_%02d.plist", i), name));
    for (int i = 0; i < 10; ++i)
        files.push_back((std::snprintf(name, sizeof name, "_help_%02d.plist", i), name));
    // The 1 after %d is literal text, not part of the conversion: i = 3 gives _story_31.plist here
    // and _story_301.plist in the next loop.
    for (int i = 1; i <= 9; ++i)
        files.push_back((std::snprintf(name, sizeof name, "_story_%d1.plist", i), name));
    for (int i = 1; i <= 9; ++i)
        files.push_back((std::snprintf(name, sizeof name, "_story_%d01.plist", i), name));
    files.push_back("_story_1001.plist");
    files.push_back("_risutora.plist");
    return files;
}

// The cast of the story sheet and the story voices, as the resource generator names them.
std::set<std::string> castFrames() {
    // The names are built here instead of being read from the sheet, so the cast check works
    // before any image is generated. A new character, mood or emotion has to be added here too, or
    // the stories that use it fail. Looks exist for three of the characters only.
    std::set<std::string> frames;
    std::vector<std::string> ids = {"hero", "goddess", "dark_goddess", "cat", "chest", "wife"};
    char id[16];
    for (int i = 0; i < 7; ++i) ids.push_back((std::snprintf(id, sizeof id, "boss_%d", i), id));
    for (int i = 0; i < 13; ++i) ids.push_back((std::snprintf(id, sizeof id, "comp_%02d", i), id));
    for (const auto& c : ids) frames.insert("story_chara_" + c + ".png");
    for (const char* c : {"hero", "goddess", "dark_goddess"}) {
        for (const char* mood : {"smile", "sad", "angry", "surprise"}) {
            frames.insert(std::string("story_look_") + c + "_" + mood + ".png");
        }
    }
    for (const char* kind : {"sweat", "anger", "exclaim", "question", "heart", "note"}) {
        frames.insert(std::string("story_emo_") + kind + ".png");
    }
    return frames;
}

// The complete list of voices a story may name; FramesAndVoicesAreInTheCast refuses any other,
// even if its sound file exists.
const std::set<std::string> kVoices = {"st_hero_0.mp3",    "st_hero_1.mp3",    "st_hero_2.mp3",
                                       "st_goddess_0.mp3", "st_goddess_1.mp3", "st_goddess_2.mp3",
                                       "st_dark_0.mp3",    "st_dark_1.mp3",    "st_cat_0.mp3"};

// The three key sets together are the whole vocabulary of a page. They also fix the type: keys in
// kIntKeys must hold integers, the others strings, and a key found in none of them is reported as
// unknown.
const std::set<std::string> kFrameKeys = {"r_chara", "l_chara", "r_look", "l_look", "r_emotion", "l_emotion"};
const std::set<std::string> kTextKeys = {"voice", "text", "name", "r_balloon", "l_balloon"};
const std::set<std::string> kIntKeys = {"color_r", "color_g", "color_b", "r_shade", "l_shade"};

// The map is returned by value, and callers keep it in a named variable because the page
// references they take point into it.
ValueMap readStory(const std::string& file) {
    return PropertyList::readMapFromFile("story/" + file);
}

// Every non-empty frame or voice the stories name, with the first place that names it.
void collectNames(std::map<std::string, std::string>& frames, std::map<std::string, std::string>& voices) {
    for (const auto& file : storyFiles()) {
        ValueMap story = readStory(file);
        // The lookup with [] needs a map that is not const, since it inserts a default value for
        // an absent key.
        const auto& pages = story["scenario"].asValueVector();
        for (size_t n = 0; n < pages.size(); ++n) {
            for (const auto& [key, value] : pages[n].asValueMap()) {
                const std::string where = file + " page " + std::to_string(n);
                // emplace leaves an existing entry alone, so a frame used on many pages keeps the
                // first place that named it, and that place appears in the failure message. Pages
                // are counted from 0.
                if (kFrameKeys.count(key) && !value.asString().empty())
                    frames.emplace(value.asString(), where);
                if (key == "voice") voices.emplace(value.asString(), where);
            }
        }
    }
}

TEST(ContentStories, EveryStoryHasATitleAndPagesOfKnownKeysAndTypes) {
    for (const auto& file : storyFiles()) {
        ValueMap story = readStory(file);
        // An ASSERT leaves the whole test, so the files after a broken one are not examined in
        // that run. The type checks come before the title and the pages are read as a string and a
        // vector.
        ASSERT_FALSE(story.empty()) << file << " is missing or unreadable";
        ASSERT_EQ(story["title"].getType(), Type::String) << file;
        EXPECT_FALSE(story["title"].asString().empty()) << file;
        EXPECT_LE(columns(story["title"].asString()), 20) << file << ": title too wide for the story list";
        ASSERT_EQ(story["scenario"].getType(), Type::Vector) << file;
        const auto& pages = story["scenario"].asValueVector();
        EXPECT_GE(pages.size(), 3u) << file;
        EXPECT_LE(pages.size(), 12u) << file;
        for (size_t n = 0; n < pages.size(); ++n) {
            const std::string where = file + " page " + std::to_string(n);
            ASSERT_EQ(pages[n].getType(), Type::Map) << where;
            const auto& page = pages[n].asValueMap();
            EXPECT_FALSE(page.empty()) << where;
            for (const auto& [key, value] : page) {
                // Integer keys are tested first, with their range; everything else must be a known
                // string key.
                if (kIntKeys.count(key)) {
                    EXPECT_EQ(value.getType(), Type::Int) << where << " " << key;
                    EXPECT_GE(value.asInt(), 0) << where << " " << key;
                    // The two shade keys are flags, 0 or 1, while a colour component goes up to
                    // 255. The limit follows from the key's name: r_shade contains "shade" and
                    // gets 1, color_r gets 255.
                    EXPECT_LE(value.asInt(), key.find("shade") != std::string::npos ? 1 : 255)
                        << where << " " << key;
                } else {
                    EXPECT_TRUE(kFrameKeys.count(key) || kTextKeys.count(key))
                        << where << ": unknown key " << key;
                    EXPECT_EQ(value.getType(), Type::String) << where << " " << key;
                }
            }
            // The tint changes only when all three colour keys are present.
            int colours = int(page.count("color_r") + page.count("color_g") + page.count("color_b"));
            // Each count is 0 or 1, so a page with color_r alone gives 1 and fails, while none or
            // all three pass.
            EXPECT_TRUE(colours == 0 || colours == 3) << where << ": partial tint";
        }
        // The emptiness test has to come first: the page count above is checked with EXPECT, which
        // lets the test go on to pages[0] even when there are none.
        EXPECT_TRUE(pages.empty() || pages[0].asValueMap().count("text")) << file << " opens without text";
    }
}

// Widths are limits per line, not per text. A raw newline is refused for every key, while the
// two-character sequence "\n" is refused only in balloons, which have a single line.
TEST(ContentStories, TextsFitTheTextBoxBalloonsAndNamePlate) {
    for (const auto& file : storyFiles()) {
        ValueMap story = readStory(file);
        const auto& pages = story["scenario"].asValueVector();
        for (size_t n = 0; n < pages.size(); ++n) {
            const std::string where = file + " page " + std::to_string(n);
            for (const auto& [key, value] : pages[n].asValueMap()) {
                const std::string text = value.asString();
                EXPECT_EQ(text.find('\n'), std::string::npos) << where << " " << key << ": raw line break";
                if (key == "text") {
                    auto parts = lines(text);
                    // A page holds at most 4 lines of 17 columns; a fifth line fails even if all
                    // of them are short.
                    EXPECT_LE(parts.size(), 4u) << where;
                    for (const auto& line : parts) EXPECT_LE(columns(line), 17) << where << ": " << line;
                } else if (key == "r_balloon" || key == "l_balloon") {
                    EXPECT_LE(columns(text), 8) << where << " " << key;
                    EXPECT_EQ(text.find("\\n"), std::string::npos) << where << " " << key;
                } else if (key == "name") {
                    EXPECT_LE(columns(text), 11) << where;
                }
            }
        }
    }
}

// Compares the stories with the lists above only, so a misspelt name is found without the
// generated images and sounds.
TEST(ContentStories, FramesAndVoicesAreInTheCast) {
    std::map<std::string, std::string> frames, voices;
    collectNames(frames, voices);
    const auto cast = castFrames();
    // With nothing collected the frame loop would pass without checking a single name.
    EXPECT_FALSE(frames.empty());
    for (const auto& [frame, where] : frames) EXPECT_EQ(cast.count(frame), 1u) << where << ": " << frame;
    for (const auto& [voice, where] : voices) EXPECT_EQ(kVoices.count(voice), 1u) << where << ": " << voice;
}

// The counterpart of the cast test: the same names are looked up in the real sprite sheet and
// among the real voice files.
TEST(ContentStories, FramesAndVoicesExistInTheGeneratedResources) {
    auto* files = eng::FileUtils::getInstance();
    // The skip ends the test here, so without the sheet the voice files are not checked either.
    if (!files->isFileExist("images/story.plist")) GTEST_SKIP() << "the story sheet has not been generated";
    ValueMap sheet = PropertyList::readMapFromFile("images/story.plist");
    const auto& sheetFrames = sheet["frames"].asValueMap();
    // Stops on a sheet without frames, where each story frame would otherwise be reported
    // separately.
    ASSERT_FALSE(sheetFrames.empty());
    std::map<std::string, std::string> frames, voices;
    collectNames(frames, voices);
    for (const auto& [frame, where] : frames)
        EXPECT_EQ(sheetFrames.count(frame), 1u) << where << ": " << frame;
    for (const auto& [voice, where] : voices)
        EXPECT_TRUE(files->isFileExist("voice/" + voice)) << where << ": " << voice;
}

}  // namespace
