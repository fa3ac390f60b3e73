// Parts every footer panel draws the same way: the background and header plate, the list view
// under the header, the close area, the header buttons, the level-up unit drop-down and the purchase buttons'
// tint.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {
class Button;
class Node;
class ScrollView;
class Sprite;
}  // namespace eng
struct ScreenFrame;

namespace panelparts {

// The panel background "upgrade/tab_bg.png" and the header plate "tab_header_bg.png" (at
// `headerTag`), added to `panel` behind everything else. A missing image is left out.
void addBackground(eng::Node* panel, const ScreenFrame& s);
void addHeaderBg(eng::Node* panel, const ScreenFrame& s, int headerTag);

// The panel's vertical list of `width` x `height`, hanging from just under the header, with its
// white scroll bar and bounce. The caller sets its inner size and adds it.
eng::RefPtr<eng::ScrollView> createListView(const ScreenFrame& s, float width, float height);

// One line of text on a header button: its text, size and height on the button.
struct FaceText {
    std::string text;
    int size;
    float y;
};

// A header button face: "tab_header_button.png" (grey when pressed) with its texts on it.
eng::RefPtr<eng::Sprite> headerFace(bool pressed, const std::vector<FaceText>& texts);

// Replaces the close area at `menuTag` of `panel` (z-order `z`): an invisible touch area over the
// header's close mark; a tap plays the tab sound and calls `onClose`.
void addCloseArea(eng::Node* panel, const ScreenFrame& s, int menuTag, std::function<void()> onClose,
                  int z = 0);

// Replaces the header button at `menuTag` of `panel`: a one-item menu at `at` with the face of
// `texts`; a tap plays the button sound and calls `onTap`. Nothing is added when a face is missing.
void addHeaderButton(eng::Node* panel, int menuTag, const std::vector<FaceText>& texts, const eng::Vec2& at,
                     std::function<void()> onTap);

// Opens the level-up unit drop-down under the header of `panel` at `dropTag`, or closes it when it
// is open. It offers the model's unit texts 0 to `choices` - 1 with `current` lit; a choice plays
// the button sound and calls `onChoose` with it.
void toggleUnitDropDown(eng::Node* panel, const ScreenFrame& s, int dropTag, int current, int choices,
                        std::function<void(int)> onChoose);

// A sprite of the sheet frame `frame` at `at`, added to `parent`; null when the frame is missing.
eng::Sprite* addFrameSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& at);

// A purchase button's tint and press zoom for whether the purchase is possible now: `possibleColour`
// and a small zoom, or the grey-green of a purchase out of reach and no zoom.
void tintPurchase(eng::Button* button, bool possible, const eng::Color3B& possibleColour);

// The developer aids' switch: a red 60 x 60 square at (300, 50) on a list row, in a menu named
// `name`, that calls `onTap` when touched.
void addDebugSquare(eng::Node* row, const char* name, std::function<void()> onTap);

// The developer aids' armour switch: companion `companion` wears its next armour (owned or not,
// after the last the first) and its sprite is told to redress.
void wearNextArmor(int companion);

}  // namespace panelparts
