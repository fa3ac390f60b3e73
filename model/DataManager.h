// The game model: one process-wide object that holds the whole game state, its formulas, the
// caches of those formulas, the save store and the cloud-backup text. Screens read and change the
// game only through it; it draws nothing and calls no screen. Main thread only (the background
// save works on a batch built on the main thread).
//
// Sections of this header, in order:
//   public:  array sizes; lifecycle; accessors (virtual get/set pairs); small state machines
//            (tutorial, units, level-up button flags, goddess timer); save store; cloud text;
//            achievements; notifications; stories, help flags and titles; the rules (monsters,
//            coins, hero, companions, skills, equipment, relics, restructure); balance tables.
//   private: construction and test access; rules helpers; the stored keys and their ranges; fields
//            (current run, currencies, lifetime counters, settings and timers, per-index arrays,
//            caches); achievement tables.
//
// Implementation files, one concern each: DataManager.cpp (lifecycle, accessors, state machines),
// DataManagerStoredKeys.cpp (the stored keys: names, fields, defaults, ranges), DataManagerSave.cpp
// (save store), DataManagerCloud.cpp (cloud text), DataManagerAchievement.cpp,
// DataManagerNotification.cpp, DataManagerStory.cpp, and the rules files DataManagerMonsters,
// Coins, Hero, Mercenaries, Skills, Equipment, Prestige and Tables.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Color.h"
#include "model/BigNumber.h"
#include "model/keyValue.h"

// The platform's language setting; held only.
enum class LanguageType { JAPANESE, ENGLISH };

class DataManager {
public:
    // ---- sizes of the per-index arrays ----
    static constexpr int kRelicCount = 20;
    static constexpr int kMercenaryCount = 13;
    static constexpr int kArmorCount = kMercenaryCount * 5;
    static constexpr int kSkillRows = 7;
    static constexpr int kArmorSkillSlots = 6;
    static constexpr int kAvatarKinds = 3;
    static constexpr int kAvatarItems0 = 12;
    static constexpr int kAvatarItems1 = 21;
    static constexpr int kAvatarItems2 = 24;
    static constexpr int kAchievementCount = 16;
    static constexpr int kAchievementLevels = 5;
    static constexpr int kStoryCount = 34;
    static constexpr int kHelpCount = 10;
    static constexpr int kMobLineUp = 10;
    static constexpr int kPassiveSkillTypes = 9;
    // The tutorial is over once its step counter exceeds this.
    static constexpr int kTutorialLastStep = 24;
    // Bounds of the stored values that the rules leave open, far beyond anything a game reaches
    // (the economy stalls long before); a load holds every value inside them.
    static constexpr int kMaxArea = 50000;
    static constexpr int kMaxLevel = 1000000;
    static constexpr int kMaxCount = 1000000000;
    static constexpr int kMaxBigDigits = 10000;
    // The valid range of one stored value, both ends included.
    struct StoredRange {
        int64_t lo;
        int64_t hi;
    };

    // ---- lifecycle ----
    // The model; the first call creates it: the database file is made when missing, then the
    // whole persisted state is loaded.
    static DataManager* getInstance();
    // Drops the model; the next getInstance() builds a fresh one from the database.
    static void destroyInstance();

    virtual ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // ---- accessors, in the order of the virtual table ----
    virtual int getCloudLoadCount() const { return cloudLoadCount; }
    virtual void setCloudLoadCount(int v) { cloudLoadCount = v; }
    virtual int getGameCenterRank() const { return gameCenterRank; }
    virtual void setGameCenterRank(int v) { gameCenterRank = v; }
    virtual int getPrestigeMovie() const { return prestigeMovie; }
    virtual void setPrestigeMovie(int v) { prestigeMovie = v; }
    virtual int getPrestigeArmor() const { return prestigeArmor; }
    virtual void setPrestigeArmor(int v) { prestigeArmor = v; }
    virtual LanguageType getLanguageType() const { return languageType; }
    virtual void setLanguageType(LanguageType v) { languageType = v; }
    virtual int getStage() const { return stage; }
    virtual void setStage(int v) { stage = v; }
    virtual int getUnitRelic() const { return unitRelic; }
    virtual void setUnitRelic(int v) { unitRelic = v; }
    virtual int getEscape() const { return escape; }
    virtual void setEscape(int v) { escape = v; }
    virtual cpp_int getTotalTapNum() const { return totalTapNum; }
    virtual void setTotalTapNum(cpp_int v) { totalTapNum = std::move(v); }
    virtual cpp_int getTapNum() const { return tapNum; }
    virtual void setTapNum(cpp_int v) { tapNum = std::move(v); }
    virtual int getZakoKillNum() const { return zakoKillNum; }
    virtual void setZakoKillNum(int v) { zakoKillNum = v; }
    virtual int getBossKillNum() const { return bossKillNum; }
    virtual void setBossKillNum(int v) { bossKillNum = v; }
    virtual int getMaxPlayerLv() const { return maxPlayerLv; }
    virtual void setMaxPlayerLv(int v) { maxPlayerLv = v; }
    virtual int getTotalClearArea() const { return totalClearArea; }
    virtual void setTotalClearArea(int v) { totalClearArea = v; }
    virtual int getTotalUsedSkillNum() const { return totalUsedSkillNum; }
    virtual void setTotalUsedSkillNum(int v) { totalUsedSkillNum = v; }
    virtual cpp_int getTotalCoin() const { return totalCoin; }
    virtual void setTotalCoin(cpp_int v) { totalCoin = std::move(v); }
    virtual cpp_int getMaxTotalCoin() const { return maxTotalCoin; }
    virtual void setMaxTotalCoin(cpp_int v) { maxTotalCoin = std::move(v); }
    virtual cpp_int getMaxCoin() const { return maxCoin; }
    virtual void setMaxCoin(cpp_int v) { maxCoin = std::move(v); }
    virtual cpp_int getTotalCriticalNum() const { return totalCriticalNum; }
    virtual void setTotalCriticalNum(cpp_int v) { totalCriticalNum = std::move(v); }
    virtual bool getForgroundFlg() const { return forgroundFlg; }
    virtual void setForgroundFlg(bool v) { forgroundFlg = v; }
    virtual int getDailySnsGetDate() const { return dailySnsGetDate; }
    virtual void setDailySnsGetDate(int v) { dailySnsGetDate = v; }
    virtual int getTapGoddessNum() const { return tapGoddessNum; }
    virtual void setTapGoddessNum(int v) { tapGoddessNum = v; }
    virtual int getCrystal() const { return crystal; }
    virtual void setCrystal(int v) { crystal = v; }
    virtual int getCrystalSeed() const { return crystalSeed; }
    virtual void setCrystalSeed(int v) { crystalSeed = v; }
    virtual int getMaxTotalLevel() const { return maxTotalLevel; }
    virtual void setMaxTotalLevel(int v) { maxTotalLevel = v; }
    virtual float getAutoTapTime() const { return autoTapTime; }
    virtual void setAutoTapTime(float v) { autoTapTime = v; }
    virtual int getReviewFlg() const { return reviewFlg; }
    virtual void setReviewFlg(int v) { reviewFlg = v; }
    virtual cpp_int getSleepCoin() const { return sleepCoin; }
    virtual void setSleepCoin(cpp_int v) { sleepCoin = std::move(v); }
    virtual int getCloudSaveTime() const { return cloudSaveTime; }
    virtual void setCloudSaveTime(int v) { cloudSaveTime = v; }
    virtual int getMaxArea() const { return maxArea; }
    virtual int getTotalPrestigeNum() const { return totalPrestigeNum; }
    virtual int getTotalDiamond() const { return totalDiamond; }
    virtual cpp_int getMaxDmg() const { return maxDmg; }
    // Keeps the larger of the stored and the new value.
    virtual void setMaxDmg(cpp_int v);
    virtual int getDiamond() const { return diamond; }
    // A rise is also added to totalDiamond; a fall leaves it alone.
    virtual void setDiamond(int v);
    virtual int getArea() const { return area; }
    // A new highest area is reported to the host's high score (area + 1) and kept in maxArea.
    virtual void setArea(int v);
    virtual int getPlayerLv() const { return playerLv; }
    // Raises maxPlayerLv and counts the change in totalLvUpNum (a lower level subtracts).
    virtual void setPlayerLv(int v);
    virtual int getUnitPlayer() const { return unitPlayer; }
    virtual void setUnitPlayer(int v) { unitPlayer = v; }
    virtual int getUnitMercenary() const { return unitMercenary; }
    // Empties the companion cost memo and both Max memos, then stores the unit.
    virtual void setUnitMercenary(int v);

    // ---- tutorial, launches, popup version, coins in hand ----
    int getTutorialState() const { return tutorialState; }
    void incTutorialState() { ++tutorialState; }
    bool getTutorialEndFlg() const { return tutorialState > kTutorialLastStep; }
    int getStartNum() const { return startNum; }
    void incStartNum() { ++startNum; }
    int getPopupVersion() const { return popupVersion; }
    void setPopupVersion(int v) { popupVersion = v; }
    cpp_int getCoin() const { return coin; }
    std::string getFormatCoin() const;

    // ---- level-up units: 0..3 = "x1", "x10", "x100", "Max" (1000 = as many as coins buy) ----
    std::string getUnitString(int i) const;
    int getUnitNum(int i) const;

    // ---- level-up button refresh flags ----
    void reloadPlayerLvupBtn() { playerLvupBtnFlag = 1; }
    // True once after each reload.
    bool getReloadPlayerLvupBtn();
    void reloadMercenaryLvupBtn() { mercenaryLvupBtnSet.clear(); }
    // True once per companion after each reload.
    bool getReloadMercenaryLvupBtn(int m);
    // After every coin spend: drops the companion cost and Max memos, raises every button flag.
    void reloadLvUpBtn();

    // ---- goddess timer (90 s) ----
    void resetGoddessFlg();
    // During the tutorial: pushes the timer 90 s ahead and answers false.
    bool getGoddessFlg();

    // ---- save store ----
    // Full path of "data.sqlite" in the writable directory.
    static std::string getDbPath();
    // Creates the database from the resource script "data/data.sql" when its file is missing.
    void makeEncryptDatabase();
    // The stored text of one key; a missing row is inserted with the default and the default
    // returned; "" when the database cannot be read.
    static std::string getSqliteValue(const std::string& key, const std::string& defaultValue);
    // Fills every persisted field from the database (missing keys are added with defaults).
    void load();
    // Writes every persisted field in one transaction; nothing while the tutorial runs.
    void save();
    // Builds the batch here and writes it on a worker thread (the tenth-kill save).
    void saveInBackground();
    // Waits until every background save has finished writing (quitting, tests).
    static void waitForBackgroundSaves();
    // The rows a save writes, in order (empty while the tutorial runs). Stamps lastSaveTime.
    std::vector<keyValue> buildSaveBatch();

    // ---- cloud backup text ----
    // Base64 of the database file ("" when it cannot be read).
    std::string base64Encode();
    // Replaces the save with a backup text and reloads; `event::CloudLoadSuccess` on success, else
    // `event::SyncFailed` with the old save and model untouched.
    void cloudLoad(const std::string& text);

    // ---- achievements ----
    cpp_int getAchievementValue(int a) const;
    int getAchievementLv(int a) const;
    void setAchievementLv(int a, int lv);
    cpp_int getAchievementGoal(int a) const;
    int getAchievementReward(int a) const;
    double getAchivementPercent(int a) const;

    // ---- local notifications ----
    void setNotification();
    void resetNotification();

    // ---- stories, help flags, level titles ----
    static const std::vector<std::string>& getStoryFileNames();
    static int getStoryFileKey(const std::string& path);
    bool isShowStoryFile(const std::string& path) const;
    void setShowStoryFile(const std::string& path);
    int64_t getShowStoryFileDate(const std::string& path) const;
    bool isShowHelp(int i) const;
    void setShowHelp(int i);
    std::string getLvTitle() const;

    // ---- rules: line-up, hit points, coins, hero, companions, skills, equipment, relics, restructure ----
    // The state they use is in the fields below.

    // Monsters: hit points by area, the line-up of ten image names, boss time, first stage.
    cpp_int getEnemyHp(int area, bool boss);
    std::vector<std::string> getMobFileNames(bool force);
    std::vector<std::string> getPreChallengeMobFileNames();
    float getBossTime();
    int getFirstStageNo();
    // Area plate images of areas a - 1 ("" for area 0), a and a + 1.
    std::vector<std::string> getAreaFile(int a);
    int getBgNo();
    static int getBgNoOfArea(int area);
    int getPrevBgNo();

    // Coins: a monster's and an area's worth, earning and spending, boost, videos, idle pay.
    cpp_int getEnemyCoin();
    cpp_int getTotalEnemyCoin();
    int getAvatarUpCoin();
    void addCoin(cpp_int x);
    // Callers check affordability; every spend asks the level-up buttons to repaint.
    void subCoin(cpp_int x);
    void startCoin2xTime();
    int getCoin2xTime();
    bool isCoin2xTime();
    void addSleepCoin();
    void startMovieDiamondWaitTime();
    int getMovieDiamondWaitTime();
    bool isMovieDiamondWaitTime();
    void startMovieCoinWaitTime();
    int getMovieCoinWaitTime();
    bool isMovieCoinWaitTime();

    // Hero: level costs (lv 0 = current level), the Max count, tap damage, critical hits.
    cpp_int getPlayerLvUpCost(int count, int lv);
    int getPlayerMaxUpLv();
    cpp_int getPlayerTdmg(int lv);
    int getCriticalPer();
    int getCriticalDmgPer();
    int getAvatarUpTDmg();
    int getAvatarUpCriticalDmg();

    // Companions m = 0..12: levels, costs, damage, passive skills, armour.
    int getMercenaryLv(int m);
    // Returns the new total level (companions and hero).
    int setMercenaryLv(int m, int lv);
    int getCurrentMercenaryNum();
    int getTotalLevel();
    cpp_int getMercenaryLvUpCost(int m, int count);
    int getMercenaryMaxUpLv(int m);
    cpp_int getMercenaryDmg(int m, int lv);
    cpp_int getMercenaryDps(int m, int lv);
    float getMercenaryAttackSpeed(int m);
    cpp_int getTotalMercenaryDps();
    int getMercenaryPassiveSkillLv(int m);
    bool isOpenPassiveSkill(int m, int k);
    int getPassiveSkillUnlockLv(int k);
    int getNextFriendUpgradeLv(int m);
    int getShowMercenaryPassiveSkillNo(int m);
    cpp_int getMercenaryPassiveSkillCost(int m);
    void lvUpPassiveSkill(int m);
    int getMercenaryPassiveSkillUpPercent(int t);
    int getMercenaryEquipArmorNo(int m);
    void setMercenaryEquipArmorNo(int m, int k);
    int getMercenaryArmorLv(int m, int k);
    void setMercenaryArmorLv(int m, int k, int lv);
    bool hasMercenaryArmor(int m, int k);
    int getArmor0UpPercent();

    // Active skill rows i = 0..6 (6 = the restructure row) and armour skills i = 1..5.
    int getSkillLv(int i);
    void setSkillLv(int i, int lv);
    int getSkillUnlockLv(int i);
    cpp_int getSkillLvUpCost(int i);
    void useSkill(int i);
    void usePresentSkill(int i);
    // Starts the cooldown of a row whose run has ended.
    void setSkillHealTime(int i);
    void resetSkillTime();
    float getSkillTime(int i);
    void setSkillTime(int i, float t);
    float getPresentSkillTime(int i);
    void setPresentSkillTime(int i, float t);
    float getSkillUsingTime(int i);
    int getSkillHealTime(int i);
    bool isUsingSkill(int i);
    bool isUsingPresentSkill(int i);
    bool isEndSkill(int i);
    bool availableSkill(int i);
    std::string getFormatSkillTime(int i);
    eng::Color3B getSkillPrgressColor(int i);
    int getSkillPer(int i);
    void useArmorSkill(int i);
    float getArmorSkillTime(int i);
    void setArmorSkillTime(int i, float t);
    bool isUsingArmorSkill(int i);
    int getUseArmorSkillNum(int i);
    // Also clears the stacks of an expired armour skill.
    int getArmorSkillPer(int i);

    // Equipment: kinds 0 form, 1 weapon, 2 aura; item 0 of each kind is always owned.
    struct EquipAura {
        int tier = 0;     // 1 for aura items 12..23
        int colorNo = 0;  // item mod 12
        eng::Color3B color;
    };
    bool hasAvatar(int item, int kind);
    int getEquipAvatar(int kind);
    void setEquipAvatar(int item, int kind);
    int getGachaRestNum();
    // Grants a random unowned item and returns {kind, item}; {-1, -1} when all are owned.
    std::pair<int, int> getAvatarGacha();
    int getSpAvatarUpPercent(int type);
    EquipAura getEquipAura();

    // Relics r = 0..19 (level 0 = not owned) and the treasure chest.
    int getRelicLv(int r);
    void setRelicLv(int r, int lv);
    std::vector<int> getOpenRelic();
    int getRelicGachaRestNum();
    int getRelicPrice();
    // Grants a random unowned relic at level 1 and returns it; -1 when all are owned.
    int getRelicGacha();

    // Restructure.
    int getPrestigeLevelBonus();
    int getPrestigeAreaBonus(int area);
    void seedToCrystal();
    void newMercenaryArmor();
    std::string getNextOpenMercenaryArmorName();
    void prestige();

    // ---- balance tables (the big values are built from decimal texts at program start) ----
    static const cpp_int PLAYER_INIT_DPS;
    static const cpp_int PLAYER_INIT_COST;
    static const std::array<cpp_int, kSkillRows> SKILL_INIT_COST;
    static const std::array<int, kSkillRows> SKILL_UNLOCK_LV;
    static const std::array<cpp_int, kMercenaryCount> MERCENARY_INIT_DMG;
    static const std::array<cpp_int, kMercenaryCount> MERCENARY_INIT_COST;
    static const std::array<cpp_int, kMercenaryCount> MERCENARY_INIT_PASSIVE_SKILL_COST;
    static const std::array<float, kMercenaryCount> MERCENARY_ATTACK_SPEEDS;

private:
    DataManager();
    friend struct DataManagerTestAccess;  // tests reach fields that have no public setter
    friend struct RulesTestAccess;        // rules tests set up ownership, checkpoints and save times

    static DataManager* m_mySingleton;

    // ---- rules helpers ----
    std::string drawOrdinaryMob();
    std::string drawBoss();
    // Empties the companion cost memo and both Max memos.
    void clearMercenaryCostMemos();
    int getMercenaryDpsDivisor(int m);
    float getSkillCooldown(int i);
    // The ownership array of an avatar kind and its size; {nullptr, 0} for no kind.
    std::pair<int*, int> avatarOwnership(int kind);
    // The summed bonus percent of every owned item of an avatar kind.
    int ownedAvatarUpPercent(int kind);
    // The first companion lacking one of armours 1..4 and that armour; {-1, -1} when none.
    std::pair<int, int> nextMissingMercenaryArmor();

    // ---- the stored keys (DataManagerStoredKeys.cpp) ----
    // Every persisted key has one row: its name (an indexed family's printf format), the field it
    // fills, the text a missing or refused value reads as, and its valid range. The load (and so
    // every restore) and the save walk these rows, so they never disagree on a key, its order,
    // its default or its range.
    using IntArray = std::span<int> (*)(DataManager&);
    using TimeArray = std::span<int64_t> (*)(DataManager&);
    using SecondsArray = std::span<float> (*)(DataManager&);
    using TextArray = std::span<std::string> (*)(DataManager&);
    using StoredField =
        std::variant<cpp_int DataManager::*, int DataManager::*, int64_t DataManager::*, IntArray, TimeArray,
                     SecondsArray, TextArray, std::map<int, std::string> DataManager::*>;
    struct StoredKey {
        const char* name;
        StoredField field;
        const char* defaultValue;
        // Numbers: the values, both ends included. Big numbers and hit-point checkpoints: 0 up
        // to hi digits. The line-up's names are checked by isLineUpName.
        StoredRange range;
        // Families walked side by side, index by index (a companion's or a skill row's keys
        // together); 0 walks alone.
        int group = 0;
        // A deadline: the longest it can lie ahead of now at an index (a clock set back between
        // two runs leaves it further); null for no deadline.
        int64_t (*longestSpan)(int index) = nullptr;
        // The range at an index, where it depends on the index or on a value loaded before.
        StoredRange (*rangeAt)(DataManager&, int index) = nullptr;
    };
    static const std::vector<StoredKey>& storedKeys();
    // The row of a stored key ("_relicLv_3" finds "_relicLv_%d"); null for a key without one.
    static const StoredKey* findStoredKey(const std::string& key);
    // Hands every stored key to visit(row, key, field, index) in file order; the field is the
    // member or array element the row names (index -1 for a scalar).
    template <typename Visit>
    void forEachStoredKey(Visit&& visit);
    // Fills every persisted field through one reader; the caller may hold the database lock.
    void loadFrom(const std::string& path);

    // ---- valid ranges of the stored values ----
    // The range of a stored key (its row's, refined at its index); reads the values loaded
    // before it: the relic levels bound the skill run times.
    StoredRange storedRange(const std::string& key);
    StoredRange storedRange(const StoredKey& row, int index);
    // The value held inside its key's range (logged with the key when it was outside).
    int64_t keepInRange(const std::string& key, const StoredKey& row, int index, int64_t value);
    // A deadline further ahead than its row's longest span is brought back to now + that span.
    int64_t keepDeadline(const std::string& key, const StoredKey& row, int index, int64_t value);
    // A name the line-up draws, or "0" (none drawn).
    static bool isLineUpName(const std::string& name);

    // ---- current run ----
    int area = 0;
    int stage = 0;
    int playerLv = 0;
    cpp_int coin = 0;
    cpp_int maxCoin = 0;
    cpp_int tapNum = 0;
    int crystalSeed = 0;
    int escape = 0;
    float autoTapTime = 0.0f;                        // memory only
    cpp_int sleepCoin = 0;                           // memory only
    std::array<std::string, kMobLineUp> mobHistory;  // "0" first = none drawn
    int prestigeMovie = 0;                           // memory only
    int prestigeArmor = 0;                           // memory only

    // ---- currencies ----
    int diamond = 0;
    int totalDiamond = 0;
    int crystal = 0;

    // ---- lifetime counters and records ----
    cpp_int totalCoin = 0;
    cpp_int maxTotalCoin = 0;
    cpp_int maxDmg = 0;
    cpp_int totalTapNum = 0;
    cpp_int totalLvUpNum = 0;
    cpp_int totalCrystalGetNum = 0;
    cpp_int maxTotalMercenaryDps = 0;
    cpp_int totalCriticalNum = 0;
    int zakoKillNum = 0;
    int bossKillNum = 0;
    int maxPlayerLv = 0;
    int totalClearArea = 0;
    int totalUsedSkillNum = 0;
    int totalUseSkillNum = 0;
    int totalSkillLvUpNum = 0;
    int totalPassiveSkillOpenNum = 0;
    int maxTotalLevel = 0;
    int maxArea = 0;
    int totalPrestigeNum = 0;
    int tapGoddessNum = 0;

    // ---- settings, timers and flags ----
    int tutorialState = 0;
    int startNum = 0;
    int popupVersion = 0;
    int reviewFlg = 0;
    int dailySnsGetDate = 0;
    int unitPlayer = 0;
    int unitMercenary = 0;
    int unitRelic = 0;
    // Times are 64-bit epochs; the cloud save time stays int, as the host reports it.
    int64_t lastSaveTime = 0;
    int64_t coin2xTime = 0;
    int64_t movieDiamondWaitTime = 0;
    int64_t movieCoinWaitTime = 0;  // memory only
    int64_t goddessTime = 0;        // memory only; now + 90 after every load
    bool forgroundFlg = false;      // memory only
    int cloudSaveTime = 0;          // memory only
    int cloudLoadCount = 0;         // memory only
    int gameCenterRank = 0;         // memory only
    LanguageType languageType = LanguageType::JAPANESE;

    // ---- per-index arrays ----
    std::array<int, kRelicCount> relicLv{};
    std::array<int, kMercenaryCount> mercenaryLvs{};
    std::array<int, kMercenaryCount> mercenaryArmorNo{};
    std::array<int, kMercenaryCount> mercenaryPassiveSkills{};
    std::array<int, kArmorCount> mercenaryArmorLv{};  // m*5+k; armour 0 never below 1
    std::array<int, kSkillRows> skillLvs{};
    std::array<int64_t, kSkillRows> skillHealTimes{};  // -1 while running or ended
    std::array<float, kSkillRows> skillTimes{};
    std::array<float, kSkillRows> presentSkillTimes{};      // memory only
    std::array<float, kArmorSkillSlots> armorSkillTimes{};  // memory only
    std::array<int, kArmorSkillSlots> armorSkillStacks{};   // memory only
    std::array<int, kAvatarKinds> avatarNo{};
    std::array<int, kAvatarItems0> hasAvatarNo0{};
    std::array<int, kAvatarItems1> hasAvatarNo1{};
    std::array<int, kAvatarItems2> hasAvatarNo2{};
    std::array<int, kAchievementCount> achievementLvs{};
    std::array<int64_t, kStoryCount> showStoryFiles{};
    std::array<int, kHelpCount> help{};

    // ---- caches (memory only) ----
    // Hero cost memo: "count_level" -> cost.
    std::map<std::string, cpp_int> playerLvUpCostMemo;
    // Companion cost memo: "m_count" -> cost; Max memos by the companion's decimal text.
    std::map<std::string, cpp_int> mercenaryLvUpCostMemo;
    std::map<std::string, int> mercenaryMaxUpLvMemo;
    std::map<std::string, cpp_int> mercenaryMaxUpCostMemo;
    // Hit points by area; the checkpoints hold nonzero multiples of 500 and are persisted as
    // decimal texts, "0" meaning none stored.
    std::map<int, cpp_int> zakoHps;
    std::map<int, cpp_int> bossHps;
    std::map<int, std::string> zakoHps500;
    std::map<int, std::string> bossHps500;
    std::array<int, kPassiveSkillTypes> passivePercentCache{};  // -1 = stale
    int armor0PercentCache = -1;                                // -1 = stale
    int playerLvupBtnFlag = 0;
    std::map<std::string, int> mercenaryLvupBtnSet;

    // ---- static tables of the achievements ----
    static const std::array<std::array<cpp_int, kAchievementLevels>, kAchievementCount> ACHIEVEMENT_GOALS;
    static const std::array<std::array<int, kAchievementLevels>, kAchievementCount> ACHIEVEMENT_REWARDS;
};
