/*
 * Sets up layers of window size and rectangles filled with one colour. LayerColor's init routes
 * all end in the three-argument initWithColor, which runs the plain layer set-up and then replaces
 * its size, so the window size is only a default. The fill uses the displayed colour and opacity,
 * not the node's own.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

RefPtr<Layer> Layer::create() {
    return makeRef<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

RefPtr<LayerColor> LayerColor::create() {
    return makeRef<LayerColor>();
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    RefPtr<LayerColor> layer(new (std::nothrow) LayerColor());
    if (!layer || !layer->initWithColor(color)) return nullptr;
    return layer;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> layer(new (std::nothrow) LayerColor());
    if (!layer || !layer->initWithColor(color, width, height)) return nullptr;
    return layer;
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call bypasses virtual dispatch, which would land in LayerColor::init again and
    // recurse without end.
    if (!Layer::init()) return false;
    setContentSize({width, height});
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& nodeToWorld) {
    // Tests the opacity after any cascade, so a layer under a fully faded cascading parent skips
    // its fill too.
    if (getDisplayedOpacity() == 0) return;
    const Size& size = getContentSize();
    renderer.drawSolid(nodeToWorld, Rect(0, 0, size.width, size.height), getDisplayedColor4B());
}

}  // namespace eng
