// A node that shows a sprite frame, a texture rectangle, or, without a texture, a solid
// rectangle of its texture rectangle's size in the node's colour and opacity.
//
// - The content size is the frame's original size (or the texture rectangle's size).
// - A texture rectangle reaching past the image tiles it when the texture repeats.
// - Colour (tint) multiplies the picture; like every node's, it does not reach the children
//   unless cascading is switched on.
// - Flips mirror the picture within the content box; children are not mirrored.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

class Sprite : public Node {
public:
    // No texture: set a texture rectangle to get a solid rectangle.
    static RefPtr<Sprite> create();
    // From an image file (resource path or absolute); null (logged) when it cannot be loaded.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // Null (logged) when the frame cache has no such frame.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Keeps the texture rectangle (the whole image when there was none).
    void setTexture(Texture* texture);
    // Sets the rectangle (texture pixels, top-left origin) and the content size to its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setSpriteFrame(SpriteFrame* frame);
    // Logs and keeps the current frame when the name is unknown.
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame_.get() == frame; }

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::string describe() const override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect textureRect_;
    // True while the sprite shows a texture rectangle rather than a sheet frame.
    bool plainRect_ = false;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
