// What the hero panel's implementation files share: sizes, colours and small node helpers.
// Internal to PlayerUpgrade*.cpp.
#pragma once

#include <cstdio>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "screens/common/PanelParts.h"
#include "services/TranslateManager.h"

namespace eng {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace eng

namespace heropanel {

// The scroll view's width (= its inner container's) and the inner container's height.
constexpr float kViewWidth = 580;
constexpr float kInnerHeight = 870;

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kMiddleLeft(0, 0.5f);
const eng::Vec2 kMiddleRight(1, 0.5f);
const eng::Vec2 kBottomLeft(0, 0);
const eng::Vec2 kBottomRight(1, 0);
const eng::Vec2 kTopLeft(0, 1);
const eng::Vec2 kTopRight(1, 1);

const eng::Color3B kGreyText(93, 93, 93);
const eng::Color3B kDarkText(51, 51, 51);
const eng::Color3B kPressedGrey(166, 166, 166);  // pressed header buttons, locked rows
const eng::Color3B kLevelUpColour(101, 220, 231);
const eng::Color3B kLearnColour(234, 92, 169);

inline std::string helpStoryPath(int n) {
    char path[32];
    std::snprintf(path, sizeof path, "story/_help_%02d.plist", n);
    return path;
}

// A sprite of a sheet frame (null, logged, when the frame is missing).
eng::RefPtr<eng::Sprite> frameSprite(const std::string& name);
// A game-font label placed by its anchor.
eng::RefPtr<eng::Label> label(const std::string& text, int size, const eng::Color3B& colour,
                              const eng::Vec2& anchor, const eng::Vec2& at);
// Gives the label at `tag` on `parent` its new text, making it on first use.
void setText(eng::Node* parent, int tag, const std::string& text, int size, const eng::Color3B& colour,
             const eng::Vec2& anchor, const eng::Vec2& at);
// Scales the label at `tag` on `parent` down until it is at most `width` wide (full size when
// it fits), so a long text stays inside its button.
void fitWidth(eng::Node* parent, int tag, float width);
// Replaces the child at `tag` by a sprite of `frame` at `at` (z-order = tag).
void replaceSprite(eng::Node* parent, int tag, const std::string& frame, const eng::Vec2& at);
using panelparts::tintPurchase;

}  // namespace heropanel
