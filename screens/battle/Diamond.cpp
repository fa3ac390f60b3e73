/*
 * Holds a diamond still until remove() sends it off in one sequence, whose last part is the coin's
 * shared flight. The end of that flight takes the node out of the scene, and onExit() then credits
 * the model and asks the battle scene to refresh its counters.
 */
#include "screens/battle/Diamond.h"

#include "engine/action/Actions.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "model/DataManager.h"
#include "screens/battle/Coin.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenFrame.h"

eng::RefPtr<Diamond> Diamond::create(int amount) {
    return eng::makeRef<Diamond>(amount);
}

bool Diamond::init(int a) {
    amount = a;
    eng::RefPtr<eng::SpriteFrame> frame =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("tab_main_button_d.png");
    return frame && eng::Sprite::initWithSpriteFrame(frame);
}

void Diamond::remove() {
    // A second call would run two sequences on the same node.
    if (removing) return;
    removing = true;
    const ScreenFrame screen = ScreenFrame::current();
    // Up to the middle of the screen, one jump in place, then off to the diamond counter.
    runAction(eng::Sequence::create(eng::MoveTo::create(0.1f, eng::Vec2(getPositionX(), screen.cy + 120)),
                                    eng::JumpBy::create(0.5f, eng::Vec2(0, 0), 100, 1),
                                    Coin::flightTo(eng::Vec2(screen.W + screen.ox - 105, screen.cy + 399))));
}

void Diamond::onExit() {
    if (!paid) {
        paid = true;
        DataManager* model = DataManager::getInstance();
        // The credit comes before animationDiamond(), so a counter that reads the model there
        // finds the new total.
        model->setDiamond(model->getDiamond() + amount);
        eng::Node* parent = getParent();
        if (auto* game = parent ? dynamic_cast<Game*>(parent->getParent()) : nullptr)
            game->animationDiamond();
    }
    eng::Sprite::onExit();
}
