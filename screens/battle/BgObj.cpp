#include "screens/battle/BgObj.h"

// STAND-IN: the tiling and scrolling come with the heads-up display work.
eng::RefPtr<BgObj> BgObj::create(const std::string& frame) {
    return eng::makeRef<BgObj>(frame);
}
bool BgObj::init(const std::string& frame) {
    return eng::Sprite::init() && !frame.empty();
}
void BgObj::move() {}
void BgObj::stop() {}
