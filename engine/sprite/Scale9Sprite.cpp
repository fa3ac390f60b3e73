/*
 * Draws one sprite frame as a grid of three by three pieces that fills the node's content size.
 * The cap insets give the cuts in the source, and draw() works out the destination sizes afresh on
 * each call, so a new content size needs no other update. Insets are checked against the current
 * frame whenever either of them changes, which lets draw() use them unchecked.
 */
#include "engine/sprite/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return makeRef<Scale9Sprite>(frame, capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    RefPtr<Texture> texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())), capInsets);
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    frame_ = frame;
    // The frame has to be stored first, because the insets are checked against its original size,
    // which reads as empty without a frame.
    setCapInsets(capInsets);
    setContentSize(frame->getOriginalSize());
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    Size o = getOriginalSize();
    // Keep the centre inside the frame; a bad rectangle becomes the whole frame (plain stretch).
    if (capInsets.getMinX() < 0 || capInsets.getMinY() < 0 || capInsets.size.width < 0 ||
        capInsets.size.height < 0 || capInsets.getMaxX() > o.width || capInsets.getMaxY() > o.height) {
        log("Scale9Sprite: cap insets (%.0f, %.0f, %.0f, %.0f) outside the %.0f x %.0f frame; stretching it "
            "whole",
            capInsets.getMinX(), capInsets.getMinY(), capInsets.size.width, capInsets.size.height, o.width,
            o.height);
        // With these insets the outer rows and columns have zero size, so only the centre piece is
        // drawn.
        insets_ = Rect(0, 0, o.width, o.height);
        return;
    }
    insets_ = capInsets;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    // Checks the kept insets against the new frame; if it is too small for them, they fall back to
    // the whole frame.
    setCapInsets(insets_);
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!frame_) return;
    const Size o = frame_->getOriginalSize();
    const Size c = getContentSize();
    // Source columns and rows (top-left origin) and their destination sizes.
    const float sx[4] = {0, insets_.getMinX(), insets_.getMaxX(), o.width};
    const float sy[4] = {0, insets_.getMinY(), insets_.getMaxY(), o.height};
    auto sizes = [](const float* s, float total) {
        float left = s[1] - s[0], right = s[3] - s[2];
        float caps = left + right, middle = std::max(0.f, total - caps);
        // Caps of 30 and 30 in a total of 100 leave a middle of 40. In a total of 40 they shrink
        // by 2/3 to 20 each and the middle is 0.
        float shrink = caps > total && caps > 0 ? total / caps : 1;
        return std::array<float, 3>{left * shrink, middle, right * shrink};
    };
    const auto dw = sizes(sx, c.width), dh = sizes(sy, c.height);
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // Source rows run from the top down while content y runs up, so the rows are placed downwards
    // from the upper edge.
    float top = c.height;
    for (int row = 0; row < 3; ++row) {
        float x = 0;
        for (int col = 0; col < 3; ++col) {
            Rect src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            Rect dst(x, top - dh[size_t(row)], dw[size_t(col)], dh[size_t(row)]);
            if (dst.size.width > 0 && dst.size.height > 0)
                frame_->drawPart(renderer, nodeToWorld, src, dst, color);
            x += dw[size_t(col)];
        }
        top -= dh[size_t(row)];
    }
}

}  // namespace eng
