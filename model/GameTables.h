// Compiled-in balance tables of the hero, the active skills and the companions, and the
// small constant tables of the monster, equipment and relic formulas. Plain values only:
// the big-number forms are built from the decimal texts once at program start
// (DataManager's static tables).
#pragma once

#include <array>

namespace tables {

inline constexpr int kMercenaryCount = 13;
inline constexpr int kSkillRows = 7;  // six active skills and the restructure row
inline constexpr int kRelicCount = 20;

// The "Max" level-up unit buys at most this many levels at once.
inline constexpr int kMaxUnitLevels = 1000;
// Length of the coin boost; a stored end further ahead than this is dropped on save.
inline constexpr int kCoinBoostSeconds = 14400;
// Wait between two offers of the same rewarded video.
inline constexpr int kVideoWaitSeconds = 60;

// Hero.
inline constexpr const char* kPlayerInitDps = "2";
inline constexpr const char* kPlayerInitCost = "5";
inline constexpr float kPlayerCostRate = 1.03f;  // raised to a power in double precision

// Active skills, by row of the hero skill list.
inline constexpr std::array<int, kSkillRows> kSkillUnlockLv = {25, 50, 100, 200, 300, 400, 450};
inline constexpr std::array<const char*, kSkillRows> kSkillInitCost = {"150",    "350",     "1500", "10000",
                                                                       "150000", "2700000", "0"};
inline constexpr std::array<int, 6> kSkillBaseCooldown = {600, 600, 600, 1800, 1800, 3600};
inline constexpr std::array<int, 6> kSkillCooldownStep = {-6, -6, -6, -18, -18, -36};
inline constexpr int kOtherSkillCooldown = 600;
inline constexpr int kSkillRunTime = 30;

// Companions.
inline constexpr std::array<const char*, kMercenaryCount> kMercenaryInitDmg = {
    "5",     "22",     "74",     "245",     "976",      "3725",        "10859",
    "47143", "186000", "782000", "3721000", "17010000", "694800000000"};
inline constexpr std::array<const char*, kMercenaryCount> kMercenaryInitCost = {
    "50",      "250",      "1000",      "4000",      "20000",      "100000",         "400000",
    "2500000", "15000000", "100000000", "800000000", "6500000000", "500000000000000"};
inline constexpr std::array<const char*, kMercenaryCount> kMercenaryInitPassiveSkillCost = {
    "515",      "2575",      "10300",      "41200",      "206000",      "1030000",         "4120000",
    "25750000", "154500000", "1030000000", "8240000000", "66950000000", "5150000000000000"};
inline constexpr std::array<float, kMercenaryCount> kMercenaryAttackSpeeds = {
    1.5f, 2.2f, 1.4f, 1.1f, 1.2f, 1.4f, 1.7f, 1.9f, 2.5f, 2.3f, 2.1f, 2.0f, 2.4f};
inline constexpr float kMercenaryCostRate = 1.07f;  // raised to a power in double precision
// Levels at which passive skills 0..6 open; the eighth entry means "no further skill".
inline constexpr std::array<int, 8> kPassiveSkillUnlockLv = {10, 25, 50, 100, 200, 500, 800, 10000000};
inline constexpr int kPassiveSkillCount = 7;
inline constexpr int kPassiveSkillTypes = 9;
inline constexpr int kArmorPerMercenary = 5;

// Monsters: hit-point bases by area mod 5.
inline constexpr std::array<int, 5> kZakoHpBase = {10, 25, 30, 40, 60};
inline constexpr std::array<int, 5> kBossHpBase = {100, 50, 50, 100, 150};
inline constexpr int kHpCheckpointStep = 500;
inline constexpr int kNormalMobImages = 185;
inline constexpr int kRareBossImages = 14;
inline constexpr int kStoryBossImages = 7;

// Equipment: items per avatar kind (0 form, 1 weapon, 2 aura).
inline constexpr std::array<int, 3> kAvatarItems = {12, 21, 24};
struct Rgb {
    unsigned char r, g, b;
};
inline constexpr std::array<Rgb, 12> kAuraColors = {{{255, 241, 86},
                                                     {113, 183, 255},
                                                     {154, 243, 105},
                                                     {222, 255, 0},
                                                     {255, 89, 109},
                                                     {154, 106, 234},
                                                     {105, 225, 221},
                                                     {255, 231, 69},
                                                     {208, 116, 255},
                                                     {255, 102, 142},
                                                     {255, 182, 42},
                                                     {142, 82, 82}}};

}  // namespace tables
