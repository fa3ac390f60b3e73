// Review image of the whole party on the battle field: thirteen companions in their rows of
// three, mid-fight (some approaching, some leaping back), one just hired with its badge.
#include <string>

#include "screens/battle/Game.h"
#include "screens/battle/Mercenary.h"
#include "screens/common/ScreenFrame.h"
#include "tests/screens/ScreenTestSupport.h"

class MercenaryReviewTest : public ReviewImagesTest {};

TEST_F(MercenaryReviewTest, CompanionsOnTheField) {
    DataManager* model = DataManager::getInstance();
    endTutorial();
    for (int m = 0; m < DataManager::kMercenaryCount; ++m) model->setMercenaryLv(m, 10 + m);
    model->setMercenaryArmorLv(2, 0, 6);  // one in the strengthened look

    auto* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"images/avatar_m0", "images/avatar_m1", "images/avatar0", "images/players0",
                              "images/main", "images/main2", "images/bg0"})
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    app.run(Game::scene());
    auto* game = dynamic_cast<Game*>(app.scene()->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    if (!game->getBattleLayer()) game->addChild(eng::Node::create(), tag::BattleLayer, tag::BattleLayer);
    eng::Node* layer = game->getBattleLayer();
    const ScreenFrame f = ScreenFrame::current();
    if (!layer->getChildByTag(tag::Mercenary)) {
        float g = -160, h = 470;
        for (int m = 0; m + 1 < DataManager::kMercenaryCount; ++m) {
            g += m % 3 ? 30 : -120;
            h += m % 3 ? 30 : -60;
            auto companion = Mercenary::create(m);
            companion->setPosition(f.cx + g, f.top - h);
            layer->addChild(companion, static_cast<int>(3044 - h), tag::Mercenary);
            companion->startMove();
        }
    }
    app.advance(4.4);
    // The last one hired from the party panel, as the panel places it.
    auto newcomer = Mercenary::create(DataManager::kMercenaryCount - 1);
    newcomer->showNewComer();
    newcomer->setPosition(f.cx - 100, f.cy + 100);
    layer->addChild(newcomer, 3044, tag::Mercenary);
    newcomer->startMove();
    app.advance(2.8);  // nearly walked in, the badge still on
    shoot("companions.png");
}
