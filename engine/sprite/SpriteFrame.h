// A named picture inside a texture: its rectangle, its trim and its original size.
//
// A frame holds its texture (strong reference), so it keeps drawing after the texture cache
// or the frame cache drops the sheet. The original (untrimmed) size is the content size of a
// sprite showing the frame; the trimmed rectangle sits at `offset` from the centre (y up).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

class Renderer;

class SpriteFrame : public Ref {
public:
    // The whole rectangle, untrimmed.
    static RefPtr<SpriteFrame> createWithTexture(Texture* texture, const Rect& rect);
    static RefPtr<SpriteFrame> createWithTexture(Texture* texture, const Rect& rect, const Vec2& offset,
                                                 const Size& originalSize);
    bool init(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    // In texture pixels, top-left origin.
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // Where the trimmed rectangle lies in the original, top-left origin.
    Rect getTrimBox() const;

    // Draws the part `source` of the original picture (top-left origin, original pixels) onto
    // `destination` (node-local, y up), stretched to fit; trimmed-away parts draw nothing.
    // With flips the picture is mirrored within `mirrorBox` (node-local).
    void drawPart(Renderer& renderer, const Affine& nodeToWorld, const Rect& source, const Rect& destination,
                  const Color4B& color, BlendMode mode = BlendMode::Alpha, bool flipX = false,
                  bool flipY = false, const Rect& mirrorBox = {}) const;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
