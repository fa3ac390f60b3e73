/*
 * Makes background sprites and returns them without a parent, leaving the caller to add them to a
 * node. The tiled one takes its extent from the director and its position from ScreenFrame, while
 * the solid one is given no position.
 */
#include "screens/common/Backdrop.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "screens/common/ScreenFrame.h"

namespace backdrop {

eng::RefPtr<eng::Sprite> createTiled() {
    eng::RefPtr<eng::Texture> texture = eng::TextureCache::getInstance()->addImage("window/window_bg2.png");
    if (!texture) return nullptr;
    texture->setTexParameters({true, true});
    eng::Director* director = eng::Director::getInstance();
    const eng::Size size = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    // Each margin counts twice: a visible height of 960 with origin 88 gives 960 + 176 = 1136,
    // which centred at 568 spans 0 to 1136. Repeat wrapping fills whatever the image does not
    // cover.
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(
        texture, eng::Rect(0, 0, size.width + 2 * origin.x, size.height + 2 * origin.y));
    if (sprite) sprite->setPosition(ScreenFrame::current().centre());
    return sprite;
}

eng::RefPtr<eng::Sprite> createSolid(const eng::Size& size, const eng::Color3B& color) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create();
    if (!sprite) return nullptr;
    sprite->setTextureRect(eng::Rect(0, 0, size.width, size.height));
    sprite->setColor(color);
    return sprite;
}

}  // namespace backdrop
