/*
 * Shows a sprite frame scaled to the node's content box, or a solid box when there is no frame.
 * Files and textures are wrapped in a frame of their own, so every picture reaches draw() by the
 * same path. The setters keep the frame, the texture rectangle and the content size in step, and
 * the last setter called decides the size.
 */
#include "engine/sprite/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

namespace {

// Runs one of the init variants on a new sprite. If it fails, the reference held here is dropped
// on return and the caller gets null.
template <class F>
RefPtr<Sprite> build(F initFn) {
    RefPtr<Sprite> s(new (std::nothrow) Sprite());
    if (!s || !initFn(*s)) return nullptr;
    return s;
}

}  // namespace

RefPtr<Sprite> Sprite::create() {
    return makeRef<Sprite>();
}
RefPtr<Sprite> Sprite::create(const std::string& file) {
    return build([&](Sprite& s) { return s.initWithFile(file); });
}
RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    return build([&](Sprite& s) { return s.initWithFile(file, rect); });
}
RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    return build([&](Sprite& s) { return s.initWithTexture(texture); });
}
RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return build([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}
RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}
RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    RefPtr<Texture> texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    RefPtr<Texture> texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture || !init()) return false;
    auto frame = SpriteFrame::createWithTexture(texture, rect);
    if (!frame) {
        log("Sprite: empty texture rectangle %.0f x %.0f", rect.size.width, rect.size.height);
        return false;
    }
    setSpriteFrame(frame);
    // Has to follow setSpriteFrame(), which clears the flag.
    plainRect_ = true;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        // The rectangle and content size are left alone, so the sprite turns into a solid box of
        // the same size.
        frame_ = nullptr;
        return;
    }
    // A 64 x 64 rectangle set earlier still applies to a new 256 x 256 texture; only a rectangle
    // without width is replaced by the whole image.
    Rect rect = textureRect_.size.width > 0 ? textureRect_ : Rect(Vec2(), texture->getContentSize());
    frame_ = SpriteFrame::createWithTexture(texture, rect);
    plainRect_ = true;
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
    // Without a frame only the size is recorded, which is how a solid rectangle gets its
    // dimensions. Otherwise a new frame replaces the old one instead of changing it, so other
    // holders of the old frame see no difference.
    if (frame_) {
        frame_ = SpriteFrame::createWithTexture(frame_->getTexture(), rect);
        plainRect_ = true;
    }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: null frame ignored");
        return;
    }
    frame_ = frame;
    plainRect_ = false;
    textureRect_ = frame->getRect();
    // Uses the original size, not the size of the rectangle in the texture, so frames trimmed by
    // different amounts keep the node's box steady.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame) setSpriteFrame(frame);
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToWorld) {
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const Size size = getContentSize();
    const Rect box(0, 0, size.width, size.height);
    if (!frame_) {
        if (size.width > 0 && size.height > 0) renderer.drawSolid(nodeToWorld, box, color, blend_);
        return;
    }
    const Size original = frame_->getOriginalSize();
    // The source is the whole original picture and the destination the current content box, so
    // changing the content size stretches the picture.
    frame_->drawPart(renderer, nodeToWorld, Rect(Vec2(), original), box, color, blend_, flipX_, flipY_, box);
}

std::string Sprite::describe() const {
    return {};
}

}  // namespace eng
