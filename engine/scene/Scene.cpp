/*
 * Builds a root node sized to the design window, with a centred anchor point that positioning is
 * told to ignore.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace eng {

RefPtr<Scene> Scene::create() {
    return makeRef<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
