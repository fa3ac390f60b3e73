// The story list in the battle scene's dialog slot: every story file of the game in its fixed
// order, the seen ones with their title and the date they were first shown, each replayable in
// the story slot; the unseen ones masked.
//
// - Opened by the hero panel through open(); the list is built once per opening.
// - A replay records nothing (the date stays the first showing) and sets no end callback; the
//   story lies above the list, which is usable again when the story has gone.
// - A seen file without a usable "title" string (absent, empty, not a string, or the file
//   missing) shows its file name instead and still replays; the gap is logged.
#pragma once

#include <functional>
#include <string>

#include "screens/common/Modal.h"
#include "screens/common/ScreenFrame.h"

namespace eng {
class Node;
}
class Game;

class StoryList : public Modal {
public:
    static constexpr float kInnerHeight = 1750;
    static constexpr float kRowPitch = 50;
    static constexpr const char* kUnseenTitle = "?????????????????";
    static constexpr const char* kUnseenDate = "--/--/--";

    // Opens the list in `game`'s dialog slot. `buttonScheduleUpdate` (may be empty) is called with
    // false now and with true from the close callback. Null (logged) without a battle scene or
    // when the slot is taken.
    static StoryList* open(Game* game, std::function<void(bool)> buttonScheduleUpdate);

    // The title of a seen row: the file's "title", or the file name when it has none.
    static std::string titleOf(const std::string& path, const std::string& name);
    // Plays the story at `path` in the story slot (nothing when a story is running there).
    void replay(const std::string& path);

    // The list, a scroll view named "book"; row i's cells are named "title_<i>" and "date_<i>".
    eng::Node* getBook() const;

private:
    void showStory();
    void addRow(eng::Node* book, int i, const std::string& name);

    Game* game = nullptr;  // the battle scene holding the dialog slot; it owns the list
    ScreenFrame screen;
};
