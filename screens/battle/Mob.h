// One monster of the area's line-up on the battle layer: its hit points, the hits it takes
// through "damageMob", the floating numbers and the shake, and its death with drops, kill count
// and the periodic background save.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"
#include "model/BigNumber.h"

namespace eng {
class EventListenerCustom;
}

class Mob : public eng::Sprite {
public:
    // Null when the image cannot be loaded.
    static eng::RefPtr<Mob> create(const std::string& file, const cpp_int& hp, bool boss);
    using eng::Sprite::init;
    bool init(const std::string& file, const cpp_int& hp, bool boss);

    void onExit() override;

    virtual bool getBossFlg() const { return bossFlg; }
    virtual void setBossFlg(bool v) { bossFlg = v; }
    virtual int getStage() const { return stage; }
    virtual void setStage(int v) { stage = v; }
    virtual const std::string& getFileName() const { return fileName; }
    virtual void setFileName(const std::string& v) { fileName = v; }
    virtual const cpp_int& getHp() const { return hp; }
    virtual void setHp(const cpp_int& v) { hp = v; }
    virtual const cpp_int& getMaxHp() const { return maxHp; }
    virtual void setMaxHp(const cpp_int& v) { maxHp = v; }
    virtual eng::Vec2 getBasePos() const { return basePos; }
    virtual void setBasePos(const eng::Vec2& v) { basePos = v; }

    // Starts listening for "damageMob".
    void addEvents();
    // One hit.
    void showDamage(const cpp_int& damage, bool critical, bool show);
    // The death: drops, armour skills, kill count, smoke, shrink. Once.
    void remove();
    // A boss that won its timed fight steps back with full hit points and stops listening.
    void escape();
    bool isDead() const { return deadFlg != 0; }

    // Worth of the per-hit coin of the coin-rain skill at `skillLv` and of one stack of armour
    // skill 5: a share of the coins a kill of this kind would drop, at least 1.
    static cpp_int coinRainValue(const cpp_int& enemyCoin, bool boss, int skillLv);
    static cpp_int armorCoinValue(const cpp_int& enemyCoin, bool boss);
    // Where the drops of a monster start (crystal seeds leave out the host's UI offset).
    static eng::Vec2 dropPoint(bool withUiOffset = true);

private:
    void removeDamageListener();
    void breathe();
    float baseScale() const;
    void payCoinSkills();
    void showNumber(const cpp_int& damage, bool critical);
    void dropLoot();
    void rollArmorSkills();
    void countKill();

    bool bossFlg = false;
    int stage = 0;
    std::string fileName;
    cpp_int hp = 0;
    cpp_int maxHp = 0;
    eng::Vec2 basePos;
    int deadFlg = 0;
    eng::EventListenerCustom* damageListener = nullptr;
};
