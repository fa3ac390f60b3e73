// A nine-slice sprite: the frame is cut by its cap insets into corners that keep their size,
// edges that stretch one way and a centre that stretches both ways, to fill the content size.
//
// Cap insets are the centre rectangle (x, y, width, height) in the source frame's
// original pixels, top-left origin; "insets 30 on each side" is (30, 30, 30, 30) with the same
// reading. One notation for every caller, and it matches how the frames are drawn.
// When the content is smaller than the two caps together, the caps shrink in proportion.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class Scale9Sprite : public Node {
public:
    // Null (logged) when the frame is unknown.
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    // From an image file; null (logged) when it cannot be loaded.
    static RefPtr<Scale9Sprite> create(const std::string& file, const Rect& capInsets);
    bool init(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return insets_; }
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The frame's original size.
    Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect insets_;
};

}  // namespace eng
