// Stored values from a damaged or hostile save (and so from any restored backup): each is read
// strictly and held in its key's range with one log line naming the key; the rules then run on
// the mended model without harm. A save written by a normal game loads exactly as it was written.
#include <chrono>
#include <regex>
#include <set>

#include "ModelTestSupport.h"
#include "engine/base/Base64.h"
#include "model/GrowthMath.h"
#include "tests/kit/LogCapture.h"

using A = DataManagerTestAccess;

namespace {

std::map<std::string, std::string> asMap(const std::vector<keyValue>& batch) {
    std::map<std::string, std::string> out;
    for (const keyValue& row : batch) out[row.key] = row.value;
    return out;
}

std::string quoted(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return "'" + out + "'";
}

bool mentions(const kit::LogCapture& log, const std::string& key) {
    for (const std::string& line : log.lines())
        if (line.find(key) != std::string::npos) return true;
    return false;
}

// Every operation of the rules that the damaged values fed, run once; any overflow, undefined
// conversion or runaway computation shows under the sanitizers or as a slow test.
void runTheRules(DataManager& d) {
    d.getEnemyHp(d.getArea(), false);
    d.getEnemyHp(d.getArea(), true);
    d.getEnemyCoin();
    d.addSleepCoin();
    d.getBossTime();
    d.getFirstStageNo();
    d.getMobFileNames(false);
    d.getAreaFile(d.getArea());
    d.getPlayerTdmg(0);
    d.getPlayerMaxUpLv();
    d.getCriticalPer();
    d.getCriticalDmgPer();
    for (int m = 0; m < DataManager::kMercenaryCount; ++m) {
        d.getMercenaryMaxUpLv(m);
        d.getMercenaryPassiveSkillCost(m);
        d.getShowMercenaryPassiveSkillNo(m);
    }
    d.getTotalMercenaryDps();
    for (int i = 0; i < DataManager::kSkillRows; ++i) {
        d.getSkillPer(i);
        d.getFormatSkillTime(i);
        d.getSkillLvUpCost(i);
    }
    d.getCoin2xTime();
    d.isCoin2xTime();
    d.getMovieDiamondWaitTime();
    d.getRelicPrice();
    d.getEquipAura();
    for (int a = 0; a < DataManager::kAchievementCount; ++a) d.getAchivementPercent(a);
    d.getPrestigeAreaBonus(d.getArea());
    d.getTotalLevel();
}

}  // namespace

class StoredValuesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        model();  // the file with every default
        reopen();
    }
    void store(const std::string& key, const std::string& text) {
        ASSERT_TRUE(execOn(
            dbPath(), "INSERT OR REPLACE INTO params VALUES (" + quoted(key) + ", " + quoted(text) + ");"));
    }
};

TEST_F(StoredValuesTest, DamagedValuesAreMendedWithALogLineNamingTheKey) {
    const std::string hugeNumber(20001, '9');
    struct Case {
        const char* key;
        std::string stored;
        std::string kept;  // the value as the next save writes it
    };
    const Case cases[] = {
        // Big counters: from 0 up, whole decimal text only, and no more than 10000 digits.
        {"_coin", "-5", "0"},
        {"_coin", "12abc", "0"},
        {"_coin", " 12", "0"},
        {"_maxDmg", hugeNumber, (growth::pow10(DataManager::kMaxBigDigits) - 1).str()},
        {"_totalCoin", "-" + hugeNumber, "0"},
        // Ints: read whole (atoi would wrap 99999999999 to 1215752191), then held in range.
        {"_area", "-1", "0"},
        {"_area", "2147483648", std::to_string(DataManager::kMaxArea)},
        {"_area", "99999999999", std::to_string(DataManager::kMaxArea)},
        {"_area", "99999999999999999999999", std::to_string(DataManager::kMaxArea)},
        {"_area", "12.5", "0"},
        {"_area", "", "0"},
        {"_maxArea", "2147483647", std::to_string(DataManager::kMaxArea)},
        {"_stage", "10", "9"},
        {"_playerLv", "-5", "1"},
        {"_playerLv", "+7", "1"},
        {"_unitMercenary", "7", "3"},
        {"_escape", "2", "1"},
        {"_diamond", "-100", "0"},
        {"_zakoKillNum", "2147483647", std::to_string(DataManager::kMaxCount)},
        {"_coin2xTime", "-2147483648", "0"},
        {"_movieDiamondWaitTime", "-2147483648", "0"},
        // Levels within their maximum (relics by the relic table: 30 for the boss time, 5 for
        // the first stage).
        {"_mercenaryLvs_0", "-3", "0"},
        {"_mercenaryLvs_0", "2147483647", std::to_string(DataManager::kMaxLevel)},
        {"_relicLv_13", "2147483647", "30"},
        {"_relicLv_17", "100", "5"},
        {"_relicLv_0", "-1", "0"},
        {"_skillLvs_2", "31", "30"},
        {"_mercenaryPassiveSkills_4", "9", "7"},
        {"_mercenaryArmorNo_4", "5", "4"},
        {"_mercenaryArmorLv_0", "99", "6"},
        {"_mercenaryArmorLv_1", "-4", "0"},
        {"_achievementLvs_0", "6", "5"},
        {"_avatarNo_2", "24", "23"},
        {"_hasAvatarNo1_3", "2", "1"},
        {"_help_0", "-1", "0"},
        {"_skillHealTimes_0", "-2", "-1"},
        {"_showStoryFiles_0", "-7", "0"},
        // Run times: finite and no longer than the run (30 s with no relic).
        {"_skillTimes_3", "inf", "0"},
        {"_skillTimes_3", "nan", "0"},
        {"_skillTimes_3", "1e40", "30"},
        {"_skillTimes_0", "5", "0"},
        // The line-up holds only the images the game draws.
        {"_mobHistory_3", "../../../etc/passwd", "0"},
        {"_mobHistory_0", "", "0"},
        // Checkpoints: digits only, else none (the value is computed again).
        {"_zakoHps500_500", "12x", "0"},
        {"_bossHps500_500", hugeNumber, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.substr(0, 30));
        store("_tutorialState", "30");
        store("_mobHistory_0", "monster_n_001.png");
        store(c.key, c.stored);
        reopen();
        kit::LogCapture log;
        const auto started = std::chrono::steady_clock::now();
        DataManager& d = *model();
        EXPECT_TRUE(mentions(log, c.key)) << testing::PrintToString(log.lines());
        EXPECT_EQ(asMap(d.buildSaveBatch()).at(c.key), c.kept);
        runTheRules(d);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        reopen();
        ASSERT_TRUE(execOn(dbPath(), "DELETE FROM params;"));  // the next case starts from defaults
    }
}

TEST_F(StoredValuesTest, TheSavedTimeIsHeldWhereTheClockArithmeticWorks) {
    store("_lastSaveTime", "-2147483648");
    kit::LogCapture log;
    model()->addSleepCoin();
    EXPECT_TRUE(mentions(log, "_lastSaveTime"));
    EXPECT_EQ(A::lastSaveTime(), 0);
    EXPECT_EQ(model()->getSleepCoin(), 0);
}

// A stored number is decimal whatever its leading zeros (Boost alone would read "010" as octal
// and throw on "09"); a text that is no number takes the key's default with a line naming the
// key, and no exception leaves the load.
TEST_F(StoredValuesTest, StoredNumbersAreDecimalAndATextThatIsNoNumberTakesTheDefault) {
    const std::string huge(25000, '9');
    const std::string largestBig = (growth::pow10(DataManager::kMaxBigDigits) - 1).str();
    struct Case {
        const char* key;
        std::string stored;
        std::string read;  // as the next save writes it
        bool logged;
    };
    const Case cases[] = {
        {"_coin", "09", "9", false},
        {"_coin", "08", "8", false},
        {"_coin", "010", "10", false},
        {"_coin", "0099999", "99999", false},
        {"_coin", "000", "0", false},
        {"_coin", "-09", "0", true},
        {"_coin", "1e5", "0", true},
        {"_coin", "", "0", true},
        {"_coin", "0x1F", "0", true},
        {"_coin", huge, largestBig, true},
        {"_totalCriticalNum", "-0", "0", false},
        {"_playerLv", "09", "9", false},
        {"_playerLv", "0099999", "99999", false},
        {"_playerLv", "-09", "1", true},
        {"_playerLv", "1e5", "1", true},
        {"_playerLv", "", "1", true},
        {"_playerLv", huge, std::to_string(DataManager::kMaxLevel), true},
        {"_maxPlayerLv", "abc", "1", true},
        {"_skillTimes_1", "09", "9", false},
        {"_skillTimes_1", "", "0", true},
        {"_bossHps500_500", "0500", "500", false},
        {"_bossHps500_500", "09", "9", false},
        {"_bossHps500_500", "00", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.substr(0, 30));
        store("_tutorialState", "30");
        store(c.key, c.stored);
        reopen();
        kit::LogCapture log;
        DataManager* d = nullptr;
        EXPECT_NO_THROW(d = model());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(mentions(log, c.key), c.logged) << testing::PrintToString(log.lines());
        EXPECT_EQ(asMap(d->buildSaveBatch()).at(c.key), c.read);
        runTheRules(*d);
        reopen();
        ASSERT_TRUE(execOn(dbPath(), "DELETE FROM params;"));
    }
}

// Past 2038-01-19 03:14:07 the clock runs on: the boost, the video wait, the goddess and the
// skills count down, idle coins are paid, and the times go into the save and come back whole.
TEST_F(StoredValuesTest, TimersRunPastThe32BitLimit) {
    const int64_t start = 2208988800;  // 2040-01-01 00:00:00 UTC
    now = start;
    DataManager& d = *model();
    endTutorial();
    d.startCoin2xTime();
    d.startMovieDiamondWaitTime();
    d.resetGoddessFlg();
    d.useSkill(5);
    A::skillTimes()[5] = 0;
    d.setSkillHealTime(5);
    EXPECT_EQ(d.getCoin2xTime(), 14400);
    EXPECT_EQ(d.getSkillHealTime(5), 3600);
    d.save();
    const auto rows = readAllRows(dbPath());
    EXPECT_EQ(rows.at("_lastSaveTime"), std::to_string(start));
    EXPECT_EQ(rows.at("_coin2xTime"), std::to_string(start + 14400));
    EXPECT_EQ(rows.at("_skillHealTimes_5"), std::to_string(start + 3600));

    now = start + 100;
    EXPECT_TRUE(d.getGoddessFlg());
    EXPECT_FALSE(d.isMovieDiamondWaitTime());
    EXPECT_TRUE(d.isCoin2xTime());
    EXPECT_EQ(d.getSkillHealTime(5), 3500);

    reopen();
    now = start + 3 * 3600;
    DataManager& later = *model();
    EXPECT_EQ(A::lastSaveTime(), start);
    later.addSleepCoin();
    EXPECT_EQ(later.getSleepCoin(), later.getTotalEnemyCoin() * 10);
    EXPECT_EQ(later.getCoin2xTime(), 14400 - 3 * 3600);
    EXPECT_TRUE(later.availableSkill(5));
    EXPECT_FALSE(later.getGoddessFlg());
    now += 91;
    EXPECT_TRUE(later.getGoddessFlg());
}

// A clock set back between two runs leaves deadlines years ahead; each comes back to now plus
// its longest span (the boost's four hours, the video's minute, a skill row's base cooldown),
// with a line naming the key. A deadline within its span loads as it was.
TEST_F(StoredValuesTest, DeadlinesBeyondTheirLongestSpanComeBackToNowPlusTheSpan) {
    const int64_t threeYears = int64_t{3} * 365 * 86400;
    struct Case {
        const char* key;
        int64_t ahead;  // stored: now + ahead
        int64_t kept;   // read: now + kept
    };
    const Case cases[] = {
        {"_coin2xTime", threeYears, 14400},      {"_coin2xTime", 14401, 14400},
        {"_coin2xTime", 14400, 14400},           {"_coin2xTime", 200, 200},
        {"_movieDiamondWaitTime", 94000000, 60}, {"_movieDiamondWaitTime", 30, 30},
        {"_skillHealTimes_0", threeYears, 600},  {"_skillHealTimes_0", 599, 599},
        {"_skillHealTimes_3", threeYears, 1800}, {"_skillHealTimes_5", 3601, 3600},
        {"_skillHealTimes_6", threeYears, 600},  {"_coin2xTime", -100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " + " + std::to_string(c.ahead));
        store("_tutorialState", "30");
        store(c.key, std::to_string(now + c.ahead));
        reopen();
        kit::LogCapture log;
        DataManager& d = *model();
        EXPECT_EQ(mentions(log, c.key), c.kept != c.ahead) << testing::PrintToString(log.lines());
        EXPECT_EQ(asMap(d.buildSaveBatch()).at(c.key), std::to_string(now + c.kept));
        reopen();
        ASSERT_TRUE(execOn(dbPath(), "DELETE FROM params;"));
    }
    // What the player sees: skill 0 ready within its cooldown, the video after a minute.
    store("_skillHealTimes_0", std::to_string(now + threeYears));
    store("_movieDiamondWaitTime", std::to_string(now + 94000000));
    reopen();
    EXPECT_EQ(model()->getSkillHealTime(0), 600);
    EXPECT_EQ(model()->getMovieDiamondWaitTime(), 60);
}

// Every stored key has its one row with a range: the keys the database script names, the keys a
// save writes and the keys a load leaves in the file. A key without a row would be read with no
// bounds at all.
TEST_F(StoredValuesTest, EveryStoredKeyHasARowWithARange) {
    std::set<std::string> keys;
    const std::string script = eng::FileUtils::getInstance()->getStringFromFile(
        eng::FileUtils::getInstance()->fullPathForFilename("data/data.sql"));
    ASSERT_FALSE(script.empty());
    const std::regex quotedKey("'(_[A-Za-z0-9_]+)'");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), quotedKey);
         it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1]);
    DataManager& d = *model();
    endTutorial();
    for (const keyValue& row : d.buildSaveBatch()) keys.insert(row.key);
    for (const auto& [key, value] : readAllRows(dbPath())) keys.insert(key);
    EXPECT_GE(keys.size(), 319u);
    for (const std::string& key : keys) {
        const auto* row = A::findStoredKey(key);
        ASSERT_NE(row, nullptr) << key << " has no row";
        const DataManager::StoredRange range = A::storedRange(key);
        EXPECT_LE(range.lo, range.hi) << key;
        // A number's default lies in its range (big numbers and checkpoints count digits).
        const int64_t fallback = std::stoll(row->defaultValue);
        EXPECT_TRUE(fallback >= range.lo && fallback <= range.hi) << key;
    }
    // Each row is its own: no two rows share a name.
    std::set<std::string> names;
    for (const auto& row : A::storedKeys()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

TEST_F(StoredValuesTest, ARestoredBackupGoesThroughTheSameRanges) {
    store("_tutorialState", "30");
    store("_area", "99999999999");
    store("_skillTimes_3", "inf");
    store("_relicLv_17", "100");
    store("_coin", "09");
    store("_skillHealTimes_0", std::to_string(now + int64_t{3} * 365 * 86400));
    const auto bytes = [this] {
        std::vector<unsigned char> out;
        SaveStore::readFile(dbPath(), out);
        return out;
    }();
    const std::string text = eng::base64Encode(bytes.data(), bytes.size());
    ASSERT_TRUE(execOn(dbPath(), "DELETE FROM params;"));
    model();
    kit::LogCapture log;
    model()->cloudLoad(text);
    EXPECT_TRUE(mentions(log, "_area"));
    EXPECT_TRUE(mentions(log, "_skillTimes_3"));
    EXPECT_TRUE(mentions(log, "_relicLv_17"));
    EXPECT_EQ(model()->getArea(), DataManager::kMaxArea);
    EXPECT_EQ(model()->getSkillTime(3), 0.0f);
    EXPECT_EQ(model()->getFirstStageNo(), 5);
    EXPECT_EQ(model()->getCoin(), 9);
    EXPECT_EQ(model()->getSkillHealTime(0), 600);
}

// A whole session of ordinary play, with values at the ends a game can reach: the file it
// writes loads without a single mend and saves back byte for byte the same rows.
TEST_F(StoredValuesTest, ASaveWrittenByANormalGameLoadsExactlyAsWritten) {
    DataManager& d = *model();
    endTutorial();
    d.setArea(1234);
    d.setStage(9);
    d.setEscape(1);
    d.setPlayerLv(4321);
    d.addCoin(growth::pow10(288) + 17);  // the developer tools' coin gift
    d.subCoin(5);
    d.getEnemyHp(1234, false);  // makes the checkpoints of 500 and 1000
    d.getEnemyHp(1234, true);
    for (int m = 0; m < DataManager::kMercenaryCount; ++m) d.setMercenaryLv(m, 1000 * m + 1);
    for (int k = 0; k < 7; ++k) d.lvUpPassiveSkill(0);
    d.setMercenaryArmorLv(0, 0, 6);
    d.setMercenaryEquipArmorNo(0, 4);
    d.setMercenaryArmorLv(0, 4, 1);
    d.setSkillLv(2, 30);
    d.useSkill(1);             // running: heal time -1, full run time
    d.setSkillTime(3, -1.5f);  // a run counted past its end by a long frame
    d.useSkill(0);             // ended at once
    d.setSkillHealTime(4);     // cooling
    for (int r = 0; r < DataManager::kRelicCount; ++r) d.getRelicGacha();
    d.setRelicLv(17, 5);
    d.setRelicLv(13, 30);
    for (int i = 0; i < 54; ++i) d.getAvatarGacha();
    d.setEquipAvatar(23, 2);
    d.setEquipAvatar(11, 0);
    d.setAchievementLv(3, 5);
    d.setDiamond(123456);
    d.setCrystal(999);
    d.startCoin2xTime();
    d.startMovieDiamondWaitTime();
    d.setShowStoryFile("story/_story_1001.plist");
    d.setShowHelp(9);
    d.setUnitPlayer(3);
    d.setUnitMercenary(3);
    d.setUnitRelic(2);
    d.setReviewFlg(1);
    d.setPopupVersion(2147483647);
    d.getMobFileNames(true);
    d.getTotalLevel();
    d.getTotalMercenaryDps();
    d.save();
    const auto written = readAllRows(dbPath());

    reopen();
    kit::LogCapture log;
    const auto reloaded = asMap(model()->buildSaveBatch());  // same clock: the same save time
    for (const std::string& line : log.lines()) EXPECT_EQ(line, "db file exists");
    for (const auto& [key, value] : written) EXPECT_EQ(reloaded.at(key), value) << key;
    // The only rows the load adds are the next missing hit-point checkpoints.
    for (const auto& [key, value] : reloaded) {
        if (written.count(key)) continue;
        EXPECT_TRUE(key.rfind("_zakoHps500_", 0) == 0 || key.rfind("_bossHps500_", 0) == 0) << key;
        EXPECT_EQ(value, "0") << key;
    }
    EXPECT_EQ(written.at("_skillTimes_3"), "-1");
    EXPECT_EQ(written.at("_coin"), (growth::pow10(288) + 12).str());
}
