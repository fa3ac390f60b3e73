/*
 * Keeps a trimmed texture rectangle together with the larger picture it was cut from, and draws
 * parts of that picture. init stores the values from which getTrimBox derives where the trimmed
 * pixels lie. drawPart clips the request to that box, then maps what remains to node space and to
 * texture space.
 */
#include "engine/sprite/SpriteFrame.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return makeRef<SpriteFrame>(texture, rect, Vec2(), rect.size);
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, const Vec2& offset,
                                                   const Size& originalSize) {
    return makeRef<SpriteFrame>(texture, rect, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize) {
    if (!texture || rect.size.width <= 0 || rect.size.height <= 0) return false;
    texture_ = texture;
    rect_ = rect;
    offset_ = offset;
    // Unless both dimensions are positive the pair is replaced: 0x40 with a 32x32 rectangle
    // becomes 32x32.
    originalSize_ = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

Rect SpriteFrame::getTrimBox() const {
    float x = (originalSize_.width - rect_.size.width) / 2 + offset_.x;
    // The offset is y up and the box y down, hence the minus. Original 100x80, rectangle 60x40,
    // offset (5,10) gives x = 20+5 = 25, y = 20-10 = 10.
    float y = (originalSize_.height - rect_.size.height) / 2 - offset_.y;
    return {x, y, rect_.size.width, rect_.size.height};
}

void SpriteFrame::drawPart(Renderer& renderer, const Affine& nodeToWorld, const Rect& source,
                           const Rect& destination, const Color4B& color, BlendMode mode, bool flipX,
                           bool flipY, const Rect& mirrorBox) const {
    if (source.size.width <= 0 || source.size.height <= 0) return;
    const Rect trim = getTrimBox();
    float x0 = std::max(source.getMinX(), trim.getMinX()), x1 = std::min(source.getMaxX(), trim.getMaxX());
    float y0 = std::max(source.getMinY(), trim.getMinY()), y1 = std::min(source.getMaxY(), trim.getMaxY());
    if (x1 <= x0 || y1 <= y0) return;
    // Source (top-left origin) to destination (y up), linearly.
    const float sx = destination.size.width / source.size.width,
                sy = destination.size.height / source.size.height;
    // The lower source edge y1 becomes the bottom of dst. Drawing that whole 100x80 picture into
    // 200x160 at the origin gives x 50, y 160-50*2 = 60, size 120x80.
    Rect dst(destination.getMinX() + (x0 - source.getMinX()) * sx,
             destination.getMaxY() - (y1 - source.getMinY()) * sy, (x1 - x0) * sx, (y1 - y0) * sy);
    // Mirroring swaps the edges, so the old right edge sets the new left one: 50..170 within
    // 0..200 moves to 30..150. Only the piece moves here; drawTexture gets the flags for its
    // pixels.
    if (flipX) dst.origin.x = mirrorBox.getMinX() + mirrorBox.getMaxX() - dst.getMaxX();
    if (flipY) dst.origin.y = mirrorBox.getMinY() + mirrorBox.getMaxY() - dst.getMaxY();
    Rect tex(rect_.getMinX() + (x0 - trim.getMinX()), rect_.getMinY() + (y0 - trim.getMinY()), x1 - x0,
             y1 - y0);
    renderer.drawTexture(*texture_, tex, nodeToWorld, dst, color, mode, flipX, flipY);
}

}  // namespace eng
