// Sections: creation and listening | a hit (bonuses, coin skills, number, shake) | death (drops,
// armour skills, kill count, smoke, shrink) | escape.
#include "screens/battle/Mob.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/text/Label.h"
#include "model/DataManager.h"
#include "model/ModelClock.h"
#include "model/Utils.h"
#include "screens/battle/Coin.h"
#include "screens/battle/CrystalSeed.h"
#include "screens/battle/Game.h"
#include "screens/battle/MobDamage.h"
#include "screens/common/ScreenEvents.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScreenTags.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"

namespace {

const char* const kTreasureChest = "mob/monster_g_00.png";
const char* const kCrystalBoss = "mob/monster_g_01.png";
const char* const kNumberFont = "fonts/sf-intellivised.fnt";

constexpr float kBossScale = 1.0f;
// Breathing changes only the y scale, so showDamage() can compare the x scale with this exact
// value to tell whether an ordinary monster has begun to shrink.
constexpr float kMobScale = 0.5f;
constexpr float kBreathSeconds = 0.3f;
// Both breath values are absolute y scales, not factors: a boss dips from 1.0 to 0.95, an ordinary
// monster from 0.5 to 0.49. A changed base scale needs its breath value changed with it.
constexpr float kBossBreathY = 0.95f;
constexpr float kMobBreathY = 0.49f;

// The coins a kill drops; the coin skills pay shares of them.
constexpr int kBossCoins = 10;
constexpr int kMobCoins = 3;
// Passive and equipment bonus types.
constexpr int kBossDamagePassive = 8;
constexpr int kBossDamageEquipment = 3;
constexpr int kChestCoinPassive = 7;
constexpr int kChestCoinEquipment = 5;
constexpr int kCoinRainSkill = 5;
constexpr int kCoinArmorSkill = 5;
constexpr int kChestCoinFactor = 5;
// Every this many ordinary kills the model is saved in the background.
constexpr int kSaveEveryKills = 10;
// One crystal seed for every this many areas.
constexpr int kAreasPerSeed = 15;
// Armour types from this one on carry an on-kill armour skill (type - 5).
constexpr int kFirstOnKillArmorType = 6;
constexpr int kLastOnKillArmorType = 10;

constexpr eng::Color3B kCriticalColor{255, 36, 116};
constexpr float kNumberScale = 0.8f;
constexpr float kCriticalNumberScale = 1.0f;
constexpr float kBossNumberDrop = 50.0f;
constexpr float kNumberPopSeconds = 0.2f;
constexpr float kNumberRiseSeconds = 1.0f;
constexpr float kNumberRise = 160.0f;
constexpr float kShakeSeconds = 0.1f;
constexpr float kShake = 10.0f;
constexpr float kSmokeSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kShrinkScale = 0.1f;

// The battle scene's layer in the running scene, if the running scene is the battle scene.
Game* runningGame() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Only the scene's direct children are looked at, so a Game placed deeper in the tree would
    // not be found.
    for (const auto& child : scene->getChildren()) {
        if (auto* game = dynamic_cast<Game*>(child.get())) return game;
    }
    return nullptr;
}

void addPercent(cpp_int& value, int percent) {
    // Whole-number arithmetic, multiplied before dividing: 250 with 10 percent becomes 275, while
    // 7 with 10 percent stays 7 because 70 / 100 is 0. Zero or negative percentages change
    // nothing.
    if (percent > 0) value += value * percent / 100;
}

// A coin worth `value` hops from the drop point on `layer`.
void dropCoin(eng::Node* layer, const cpp_int& value) {
    eng::RefPtr<Coin> coin = Coin::create(value);
    if (!coin) return;
    coin->setPosition(Mob::dropPoint());
    layer->addChild(coin, tag::Drop, tag::Drop);
    coin->move();
}

}  // namespace

// ---- creation and listening ----

eng::RefPtr<Mob> Mob::create(const std::string& file, const cpp_int& hp, bool boss) {
    eng::RefPtr<Mob> mob = eng::makeRef<Mob>(file, hp, boss);
    if (!mob) eng::log("Mob: %s cannot be loaded", file.c_str());
    return mob;
}

bool Mob::init(const std::string& file, const cpp_int& hp_, bool boss) {
    if (!eng::Sprite::initWithFile(file)) return false;
    // Kept as the exact path, because dropLoot() recognises the treasure chest and the crystal
    // boss by comparing it.
    fileName = file;
    hp = maxHp = hp_;
    // Must be set before the next two calls, since baseScale() and breathe() choose their values
    // by it.
    bossFlg = boss;
    setScale(baseScale());
    breathe();
    return true;
}

float Mob::baseScale() const {
    return bossFlg ? kBossScale : kMobScale;
}

void Mob::breathe() {
    const float s = baseScale();
    runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(kBreathSeconds, s, bossFlg ? kBossBreathY : kMobBreathY),
                              eng::ScaleTo::create(kBreathSeconds, s, s))));
}

void Mob::onExit() {
    // The listener's lambda holds a bare `this`, so it must not outlive the monster's stay in the
    // scene.
    removeDamageListener();
    eng::Sprite::onExit();
}

void Mob::addEvents() {
    removeDamageListener();  // a second listener would take every hit twice
    damageListener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        event::DamageMob, [this](eng::EventCustom* event) {
            const auto* hit = static_cast<const MobDamage*>(event->getUserData());
            if (!hit) {
                eng::log("Mob: a damageMob event without its hit was ignored");
                return;
            }
            const MobDamage copy = *hit;
            showDamage(copy.damage, copy.critical, copy.show);
        });
}

void Mob::removeDamageListener() {
    if (damageListener)
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(damageListener);
    // Cleared so that a second call, such as onExit() after escape(), does not pass the dispatcher
    // a listener that was already removed.
    damageListener = nullptr;
}

eng::Vec2 Mob::dropPoint(bool withUiOffset) {
    const ScreenFrame f = ScreenFrame::current();
    // A fixed spot relative to the screen frame, not to any monster, which is why this can be
    // static and why drops start at the same place whatever the monster's size or shake.
    return {f.cx + 150, f.H + f.oy - 450 + (withUiOffset ? f.u : 0.0f)};
}

cpp_int Mob::coinRainValue(const cpp_int& enemyCoin, bool boss, int skillLv) {
    // Levels 0 and 1 both give 15 percent, and each further level adds 2, so level 5 gives 23.
    const int percent = skillLv == 0 ? 15 : 2 * skillLv + 13;
    // The division by 100 comes before the percentage. With an enemy coin of 1000 a boss hit at
    // level 5 pays 10000 / 100 * 23 = 2300; with 50, an ordinary hit at level 1 pays 150 / 100 =
    // 1, times 15 = 15.
    cpp_int value = enemyCoin * (boss ? kBossCoins : kMobCoins) / 100 * percent;
    return value < 1 ? cpp_int(1) : value;
}

cpp_int Mob::armorCoinValue(const cpp_int& enemyCoin, bool boss) {
    // Five percent of the whole drop: an enemy coin of 100 gives 300 * 5 / 100 = 15 for an
    // ordinary monster and 50 for a boss.
    cpp_int value = enemyCoin * (boss ? kBossCoins : kMobCoins) * 5 / 100;
    return value < 1 ? cpp_int(1) : value;
}

// ---- a hit ----

void Mob::showDamage(const cpp_int& received, bool critical, bool show) {
    eng::RefPtr<Mob> self(this);  // the health-bar redraw may take this monster out of the queue
    DataManager* model = DataManager::getInstance();
    // Records the hit as it was sent, before the boss bonuses below raise it.
    model->setMaxDmg(received);
    cpp_int damage = received;
    // This bonus also counts for companions' hits, while the equipment bonus needs a displayed
    // one. The two compound: 1000 with 10 and then 20 percent becomes 1100, then 1320.
    if (bossFlg) addPercent(damage, model->getMercenaryPassiveSkillUpPercent(kBossDamagePassive));
    if (show) {
        if (bossFlg) addPercent(damage, model->getSpAvatarUpPercent(kBossDamageEquipment));
        // Runs ahead of the dead check, so a displayed hit during the shrink still pays coins and
        // shakes the monster; only its hit points are left alone.
        payCoinSkills();
        // A shrinking ordinary monster shows no number; a boss always does.
        if (bossFlg || getScaleX() == kMobScale) showNumber(damage, critical);
        // Both ends are absolute and built on basePos, so shakes that overlap cannot make the
        // monster drift. basePos therefore has to match its resting place before the first
        // displayed hit.
        runAction(eng::Sequence::create(eng::MoveTo::create(kShakeSeconds, {basePos.x + kShake, basePos.y}),
                                        eng::Place::create(basePos)));
    }
    // A dying monster takes no more damage, whoever hits it.
    if (deadFlg == 1) return;
    // The result may be negative after an overkill hit. Death is not decided here; the battle
    // layer receives the remaining value through showHp().
    hp -= damage;
    if (Game* game = runningGame()) {
        game->showHp(hp, maxHp);
        if (critical) game->queke();
    }
}

void Mob::payCoinSkills() {
    eng::Node* layer = getParent();
    DataManager* model = DataManager::getInstance();
    const bool rain = model->isUsingSkill(kCoinRainSkill) || model->isUsingPresentSkill(kCoinRainSkill);
    const bool armor = model->isUsingArmorSkill(kCoinArmorSkill);
    if (!layer || (!rain && !armor)) return;
    const cpp_int enemyCoin = model->getEnemyCoin();
    if (rain) dropCoin(layer, coinRainValue(enemyCoin, bossFlg, model->getSkillLv(kCoinRainSkill)));
    if (armor) {
        const cpp_int value = armorCoinValue(enemyCoin, bossFlg);
        // One coin for each active stack of the skill, all of the same value.
        for (int i = 0; i < model->getUseArmorSkillNum(kCoinArmorSkill); ++i) dropCoin(layer, value);
    }
}

void Mob::showNumber(const cpp_int& damage, bool critical) {
    eng::Node* layer = getParent();
    if (!layer) return;
    auto label = eng::Label::createWithBMFont(kNumberFont, Utils::formatNumberK(damage));
    if (!label) return;
    float target = kNumberScale;
    if (critical) {
        label->setColor(kCriticalColor);
        DataManager* model = DataManager::getInstance();
        // Criticals are counted together with their number, so companions' hits and hits on a
        // shrinking ordinary monster add nothing to the total.
        model->setTotalCriticalNum(model->getTotalCriticalNum() + 1);
        target = kCriticalNumberScale;
    }
    // Above the middle of the monster's top edge, wherever its anchor is.
    const eng::Size size = getContentSize();
    const float width = size.width * getScaleX();
    // Takes the anchor's share of the drawn width out of the position. An image 200 wide at scale
    // 0.5 is drawn 100 wide; at x 300 with a centred anchor its left edge is 250, and the label
    // lands at 300.
    const float left = getPositionX() - getAnchorPoint().x * width;
    const float y = getPositionY() + size.height * getScaleY() - (bossFlg ? kBossNumberDrop : 0.0f);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(left + width / 2, y);
    label->setScale(0);
    label->runAction(
        eng::Sequence::create(eng::ScaleTo::create(kNumberPopSeconds, target),
                              eng::Spawn::create(eng::MoveBy::create(kNumberRiseSeconds, {0, kNumberRise}),
                                                 eng::FadeOut::create(kNumberRiseSeconds)),
                              eng::RemoveSelf::create()));
    // Added to the layer instead of the monster, so the number is not squashed by the breathing
    // and can finish rising after the monster is gone.
    layer->addChild(label, tag::DamageNumber, tag::DamageNumber);
}

// ---- death ----

void Mob::remove() {
    if (deadFlg == 1) return;
    eng::RefPtr<Mob> self(this);
    dropLoot();
    rollArmorSkills();
    AudioManager::getInstance()->playSE("se/enemy.mp3");

    // The endless breathing keeps setting the scale and would fight the shrink started below.
    stopAllActions();
    deadFlg = 1;
    // Anchored at the middle of its feet for the shrink, without moving on screen; the shake of
    // a hit during the shrink returns it there.
    const eng::Size size = getContentSize();
    // Half the drawn width, 50 for an image 200 wide at scale 0.5. Adding it to x balances moving
    // the anchor from the left edge to the middle.
    const float halfWidth = size.width * getScaleX() / 2;
    setAnchorPoint({0.5f, 0.0f});
    setPositionX(getPositionX() + halfWidth);
    basePos.x += halfWidth;

    countKill();

    const float s = baseScale();
    eng::Node* layer = getParent();
    if (layer) {
        if (auto smoke = eng::Sprite::createWithSpriteFrameName("smoke.png")) {
            // Slightly below the middle of the body, measured from the feet: an ordinary monster
            // with an image 300 high gets its smoke 75 - 10 = 65 above them.
            smoke->setPosition(getPositionX(), getPositionY() + s * size.height * 0.5f - s * 20);
            smoke->setScale(s);
            smoke->runAction(
                eng::Sequence::create(eng::FadeOut::create(kSmokeSeconds), eng::RemoveSelf::create()));
            layer->addChild(smoke, tag::Drop, tag::Drop);
        }
    }
    setTag(tag::MobBase);
    // Hits are still heard while the shrink runs. Removing the node at its end leads to onExit(),
    // which stops the listening.
    runAction(
        eng::Sequence::create(eng::ScaleTo::create(kShrinkSeconds, kShrinkScale), eng::RemoveSelf::create()));
}

void Mob::dropLoot() {
    eng::Node* layer = getParent();
    if (!layer) return;
    DataManager* model = DataManager::getInstance();
    if (fileName == kCrystalBoss) {
        // Whole steps only: area 14 gives no seed, 15 gives one, 44 gives two and 45 gives three.
        // This boss drops seeds in place of coins.
        const int seeds = model->getArea() >= kAreasPerSeed ? model->getArea() / kAreasPerSeed : 0;
        for (int i = 0; i < seeds; ++i) {
            eng::RefPtr<CrystalSeed> seed = CrystalSeed::create(1);
            if (!seed) return;
            seed->setPosition(dropPoint(false));
            layer->addChild(seed, tag::Drop, tag::Drop);
            seed->move();
        }
        return;
    }
    cpp_int value = model->getEnemyCoin();
    if (model->isCoin2xTime()) value *= 2;
    if (fileName == kTreasureChest) {
        value *= kChestCoinFactor;
        // The two chest bonuses are summed before they are applied, not compounded. An enemy coin
        // of 10 in double-coin time becomes 20, then 100 for the chest, and 7 + 8 percent makes
        // each coin worth 115.
        addPercent(value, model->getMercenaryPassiveSkillUpPercent(kChestCoinPassive) +
                              model->getSpAvatarUpPercent(kChestCoinEquipment));
    }
    for (int i = 0; i < (bossFlg ? kBossCoins : kMobCoins); ++i) dropCoin(layer, value);
}

void Mob::rollArmorSkills() {
    DataManager* model = DataManager::getInstance();
    const TranslateManager* texts = TranslateManager::getInstance();
    // Companions are hired in order; the first one missing ends the party.
    for (int m = 0; m < DataManager::kMercenaryCount && model->getMercenaryLv(m) >= 1; ++m) {
        const int armor = model->getMercenaryEquipArmorNo(m);
        const int type = texts->getMercenaryArmorType(m, armor);
        if (type < kFirstOnKillArmorType || type > kLastOnKillArmorType) continue;
        const int chance =
            model->getMercenaryArmorLv(m, armor) * texts->getMercenaryArmorTypeDetail(type).second + 3;
        // Each companion rolls separately, 0 to 99 against its chance: armour level 4 with a
        // detail value of 2 gives 4 * 2 + 3 = 11 percent. Types 6 to 10 map to skills 1 to 5, the
        // last being the one payCoinSkills() pays for.
        if (static_cast<int>(ModelRandom::next() % 100) < chance) model->useArmorSkill(type - 5);
    }
}

void Mob::countKill() {
    DataManager* model = DataManager::getInstance();
    if (bossFlg) {
        model->setBossKillNum(model->getBossKillNum() + 1);
        return;
    }
    const int kills = model->getZakoKillNum() + 1;
    // Stored before the save below, so that the saved model includes this kill.
    model->setZakoKillNum(kills);
    if (kills % kSaveEveryKills == 0) model->saveInBackground();
}

// ---- escape ----

void Mob::escape() {
    // A boss already dying must not be given its hit points back.
    if (deadFlg == 1) return;
    stopAllActions();
    // The breathing may have been stopped in the middle of a dip, so the scale is reset before it
    // starts again.
    setScale(baseScale());
    breathe();
    hp = maxHp;
    // Hits no longer reach the monster until addEvents() is called again.
    removeDamageListener();
    const ScreenFrame f = ScreenFrame::current();
    setPosition(f.cx + 20, f.top - 470);
}
