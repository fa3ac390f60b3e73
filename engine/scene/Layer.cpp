#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace eng {

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

RefPtr<LayerColor> LayerColor::create() { return makeRef<LayerColor>(); }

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

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize({width, height});
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

}  // namespace eng

namespace eng {

// Filled by the renderer's rectangle call once the renderer interface is on main.
void LayerColor::draw(Renderer&, const Affine&) {}

}  // namespace eng
