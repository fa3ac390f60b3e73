// Parts every footer panel draws the same way: the background and header plate, the list view
// under the header and the header buttons' faces.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {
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

}  // namespace panelparts
