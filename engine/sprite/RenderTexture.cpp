/*
 * Gathers nodes between begin() and end() and draws them all inside end(), so each appears as it
 * is at that moment, not as it was when added. The result goes to a flipped child sprite, which
 * shows it as part of the scene.
 */
#include "engine/sprite/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    auto rt = makeRef<RenderTexture>(width, height);
    if (!rt) log("RenderTexture: %d x %d refused", width, height);
    return rt;
}

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || !Node::init()) return false;
    width_ = width;
    height_ = height;
    texture_ =
        Texture::createWithPixels(std::vector<uint32_t>(size_t(width) * size_t(height), 0), width, height);
    sprite_ = Sprite::createWithTexture(texture_);
    if (!texture_ || !sprite_) return false;
    sprite_->setFlippedY(true);
    sprite_->setAnchorPoint({0, 0});
    addChild(sprite_);
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::begin() {
    beginWithClear(0, 0, 0, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // Clamps, then rounds to the nearest step: 0.5 becomes 128.
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    clear_ = {byte(r), byte(g), byte(b), byte(a)};
    // Drops nodes left from a pass that was never ended.
    queued_.clear();
    drawing_ = true;
}

void RenderTexture::addNode(Node* node) {
    if (!drawing_) {
        log("RenderTexture: addNode outside begin()/end() ignored");
        return;
    }
    if (node) queued_.push_back(node);
}

bool RenderTexture::end() {
    if (!drawing_) {
        log("RenderTexture: end() without begin()");
        return false;
    }
    drawing_ = false;
    RefPtr<Texture> result = Renderer::renderToTexture(
        width_, height_,
        [this](Renderer& r) {
            for (auto& node : queued_) node->visit(r, Affine::identity());
        },
        clear_);
    queued_.clear();
    // On failure the previous texture stays on show, but the queue is already empty, so a retry
    // starts again from begin().
    if (!result) return false;
    result->setAntiAliasTexParameters();
    texture_ = result;
    sprite_->setTexture(texture_);
    return true;
}

}  // namespace eng
