// Node tags of the battle scene: the one place the numbers by which screens find each other's
// parts are written. Children of the `Game` layer unless the comment says battle layer, stage
// plate or status panel; an element's z-order equals its tag unless its creator says otherwise.
//
// Sections: battle layer and its children, Game layer children, stage plate, status panel,
// heads-up display, children of a character, relic panel, shop, skill buttons and armour-skill
// icons, party panel, the party panel's windows.
#pragma once

namespace tag {

// ---- the battle layer and what stands on it

constexpr int BattleLayer = 5;  // the battle layer: backgrounds, monsters, hero, companions, drops
constexpr int Sky = 0;          // battle layer: the sky texture
constexpr int StripB = 1;       // battle layer: background strip b
constexpr int StripC = 2;       // battle layer: background strip c
constexpr int StripD = 3;       // battle layer: background strip d
constexpr int StripE = 6036;    // battle layer: background strip e, in front of the monsters
constexpr int Ground = 2019;    // battle layer: the plain ground under the fighters

constexpr int MobBase = 7;      // battle layer: the monster waiting at stage s is MobBase + s
constexpr int mob(int stage) {  // battle layer: the monster of stage 0..9 (z-order = tag)
    return MobBase + stage;
}
constexpr int BossMob = mob(9);          // battle layer: the boss (stage 9), found after a lost fight
constexpr int FarmMob = 15;              // battle layer: the farm monster after a lost boss fight
constexpr int DamageNumber = 18;         // battle layer: floating damage numbers
constexpr int Mercenary = 2020;          // battle layer: every companion (z-order from its row)
constexpr int Player = 4021;             // battle layer: the hero
constexpr int ShadowClone = 4022;        // battle layer: the hero's shadow clone
constexpr int MercenaryHitFlash = 4023;  // battle layer: a companion's hit flash
constexpr int Drop = 4035;               // battle layer: coins, diamonds and crystal seeds in the air
constexpr int Skill0Particle = 7105;     // battle layer: active skill 0's particle

// ---- children of the Game layer

constexpr int FooterBg = 6;  // the footer background

constexpr int SkillButtonBase = 6037;   // the active-skill buttons 6037..6042
constexpr int skillButton(int skill) {  // the button of active skill 0..5
    return SkillButtonBase + skill;
}

constexpr int MainStatus = 6048;  // the main status panel, holding the labels below

constexpr int ArmorSkillBase = 6054;  // the armour-skill icons 6055..6059
constexpr int armorSkill(int type) {  // the icon of armour skill 1..5
    return ArmorSkillBase + type;
}

constexpr int NoticeBase = 6065;  // the notice banners: 6065 + notice id
constexpr int notice(int id) {    // the banner of notice id 0..5, 10..15, 20, 100..102
    return NoticeBase + id;
}

constexpr int CoinBoostCat = 7066;      // the coin-boost cat
constexpr int SkillHint = 7067;         // pointing hint after the story of active skill 0's first use
constexpr int PlayerUpgrade = 7068;     // the hero panel
constexpr int MercenaryUpgrade = 7069;  // the party panel
constexpr int Relic = 7070;             // the relic panel
constexpr int Shop = 7071;              // the shop panel
constexpr int HeaderBg = 7072;          // the header background
constexpr int Hud = 7073;               // the heads-up display (`UI`, named "ui")
constexpr int MercenaryNewMark = 7074;  // the party panel's new-item mark
constexpr int PlayerNewMark = 7075;     // the hero panel's new-item mark
constexpr int VaruButton = 7077;        // the cross-promotion button
constexpr int ReviewButton = 7078;      // the review button
constexpr int TrophyButton = 7079;      // the trophy (achievements) button
constexpr int SettingButton = 7080;     // the settings button
constexpr int StagePlate = 7081;        // the stage plate, holding the bars and labels below
constexpr int AreaPlate = 7088;         // the area plate
constexpr int EscapeButton = 7089;      // the escape button of a boss fight
constexpr int IdleCoinPig = 7090;       // the idle-coin pig
constexpr int StageCounter = 7091;      // the stage counter
constexpr int StageOfTen = 7092;        // the "/10" beside the stage counter
constexpr int AreaIconPrev = 7093;      // the previous area's icon
constexpr int AreaIcon = 7094;          // the current area's icon
constexpr int AreaIconNext = 7095;      // the next area's icon
constexpr int AreaNumberPrev = 7096;    // the previous area's number
constexpr int AreaNumber = 7097;        // the current area's number
constexpr int AreaNumberNext = 7098;    // the next area's number
constexpr int ChallengeButton = 7099;   // the boss challenge button while farming
constexpr int TapSpark = 7103;          // the spark where a tap lands
constexpr int TapParticle = 7104;       // the particles where a tap lands

constexpr int SkillParticleBase = 7105;   // particles of active skills 1..5 in use: 7106..7110
constexpr int skillParticle(int skill) {  // the particle of active skill 1..5 while in use
    return SkillParticleBase + skill;
}

constexpr int Goddess = 7116;         // the goddess
constexpr int Hint = 7117;            // the pointing hint of the tutorial and the help stories
constexpr int DialogSlot = 7118;      // the dialog slot: the one open dialog or window
constexpr int StorySlot = 7119;       // the story slot: the running story
constexpr int AreaDarkFlash = 7120;   // the dark flash of a change of area
constexpr int AreaWhiteFlash = 7121;  // the white flash of a change of area
constexpr int BossCutIn = 7122;       // the letters of the boss cut-in
constexpr int AreaCutIn = 7123;       // the letters of the new-area cut-in
constexpr int DevTestWindow = 7124;   // the developer test window over the settings overlay
constexpr int PrestigeIris = 7125;    // the restructure window's iris wipe

// ---- children of the stage plate (StagePlate)

constexpr int HpBar = 7082;          // stage plate: the monster's health bar
constexpr int BossTimeBar = 7083;    // stage plate: the boss fight's time bar
constexpr int HpLabel = 7085;        // stage plate: the monster's hit points
constexpr int MobName = 7086;        // stage plate: the monster's name
constexpr int BossTimeLabel = 7087;  // stage plate: the boss fight's seconds left

// ---- labels on the main status panel (MainStatus)

constexpr int StatusTapDamage = 6049;   // status panel: the hero's tap damage (hero panel)
constexpr int StatusPartyDps = 6050;    // status panel: the party's damage per second (party panel)
constexpr int StatusPartyLevel = 6051;  // status panel: the party's total level (party panel)
constexpr int StatusCritChance = 6052;  // status panel: the critical chance (hero panel)
constexpr int StatusCritDamage = 6053;  // status panel: the critical damage (hero panel)

// ---- children of the heads-up display (Hud)

constexpr int HudCoinBoostBar = 0;   // heads-up display: the coin-boost bar, while the boost runs
constexpr int HudCoinBoostTime = 1;  // coin-boost bar: the time left
constexpr int HudCoinAmount = 2;     // heads-up display: the coin amount
constexpr int HudPlayerTab = 3;      // heads-up display: the hero tab
constexpr int HudMercenaryTab = 4;   // heads-up display: the party tab
constexpr int HudRelicTab = 5;       // heads-up display: the relic tab
constexpr int HudShopTab = 6;        // heads-up display: the shop tab
constexpr int HudCoinIcon = 7;       // heads-up display: the coin icon that pulses
constexpr int HudDiamondPanel = 8;   // heads-up display: the pop-out diamond counter
constexpr int HudDiamondAmount = 9;  // diamond panel: the amount
constexpr int HudDiamondIcon = 10;   // diamond panel: the icon that pulses
constexpr int HudSeedPanel = 11;     // heads-up display: the pop-out crystal-seed counter
constexpr int HudSeedAmount = 12;    // seed panel: the amount
constexpr int HudSeedIcon = 13;      // seed panel: the icon that pulses

// ---- children of a character (the hero, a companion)

constexpr int DropShadow = 1;  // character: the drop shadow under its feet (z-order -1)

// ---- children of the relic panel (Relic)

constexpr int RelicScrollView = 214;    // relic panel: the scroll view with the owned relics' rows
constexpr int RelicHeaderBg = 215;      // relic panel: the header background
constexpr int RelicHelpMenu = 216;      // relic panel: the help button's menu
constexpr int RelicUnitMenu = 219;      // relic panel: the level-up unit button's menu
constexpr int RelicChestMenu = 220;     // relic panel: the treasure chest button's menu
constexpr int RelicUnitDropDown = 221;  // relic panel: the open unit drop-down
constexpr int RelicCloseMenu = 222;     // relic panel: the close control's menu
constexpr int RelicCrystalCount = 223;  // relic panel: the crystal count
constexpr int RelicSeedCount = 224;     // relic panel: the crystal-seed count
constexpr int RelicCrystalIcon = 225;   // relic panel: the crystal icon beside its count
constexpr int RelicSeedIcon = 226;      // relic panel: the seed icon beside its count

constexpr int RelicRowBgBase = 1;    // scroll view: row backgrounds 1..20
constexpr int relicRowBg(int row) {  // scroll view: the background of the row-th owned relic
    return RelicRowBgBase + row;
}
constexpr int RelicRowButtonBase = 102;  // scroll view: level-up buttons 102..121
constexpr int relicRowButton(int row) {  // scroll view: the level-up button (`CButton`) of a row
    return RelicRowButtonBase + row;
}

constexpr int RelicNumberPlate = 205;  // level-up button: the price plate
constexpr int RelicCost = 206;         // level-up button: the cost in crystals
constexpr int RelicLowerText = 207;    // level-up button: the effect a tap adds
constexpr int RelicUpperText = 208;    // level-up button: "レベルアップ"
constexpr int RelicCrystalMark = 210;  // level-up button: the crystal icon
constexpr int RelicRowLv = 211;        // row background: the level
constexpr int RelicRowDetail = 212;    // row background: the effect at the current level

// ---- children of the shop (Shop)

constexpr int ShopScrollView = 326;        // shop: the scroll view with the four item rows
constexpr int ShopHeaderBg = 327;          // shop: the header background
constexpr int ShopTitle = 328;             // shop: the title image
constexpr int ShopCoinMovieMenu = 331;     // shop: the coin video button's menu
constexpr int ShopDiamondMovieMenu = 332;  // shop: the diamond video button's menu
constexpr int ShopCloseMenu = 334;         // shop: the close control's menu
constexpr int ShopDiamondCount = 335;      // shop: the diamond balance
constexpr int ShopDiamondIcon = 336;       // shop: the diamond icon beside the balance

constexpr int ShopRowBgBase = 1;     // scroll view: item rows 1..4
constexpr int shopRowBg(int item) {  // scroll view: the row of item 0..3
    return ShopRowBgBase + item;
}
constexpr int ShopRowButtonBase = 102;   // scroll view: buy buttons 102..105
constexpr int shopRowButton(int item) {  // scroll view: the buy button (`CButton`) of item 0..3
    return ShopRowButtonBase + item;
}

constexpr int ShopNumberPlate = 317;  // buy button: the price plate
constexpr int ShopPrice = 318;        // buy button: the price in diamonds
constexpr int ShopUseText = 320;      // buy button: "使用する"
constexpr int ShopDiamondMark = 322;  // buy button: the diamond icon
constexpr int ShopRowDetail = 324;    // item row: what the item gives

// ---- children of a skill button (Skill) and an armour-skill icon (ArmorSkill)

constexpr int SkillButtonRing = 0;   // skill button: the radial progress ring
constexpr int SkillButtonIcon = 1;   // skill button: the skill's icon
constexpr int SkillButtonTime = 2;   // skill button: the running or cooldown time
constexpr int ArmorSkillBar = 1;     // armour-skill icon: the fill bar of the time left
constexpr int ArmorSkillStacks = 2;  // armour-skill icon: the stack count

// ---- children of the party panel (MercenaryUpgrade)

constexpr int PartyScrollView = 312;    // party panel: the scroll view with the companion rows
constexpr int PartyHeaderBg = 313;      // party panel: the header background
constexpr int PartyBookMenu = 314;      // party panel: the catalogue button's menu
constexpr int PartyUnitMenu = 315;      // party panel: the level-up unit button's menu
constexpr int PartyHelpMenu = 316;      // party panel: the help button's menu
constexpr int PartyUnitDropDown = 318;  // party panel: the open unit drop-down
constexpr int PartyCloseMenu = 319;     // party panel: the close control's menu
constexpr int PartyDps = 320;           // party panel: the party DPS value and its caption

constexpr int PartyRowBgBase = 1;  // scroll view: row backgrounds 1..13
constexpr int partyRowBg(int m) {  // scroll view: the row background of companion 0..12
    return PartyRowBgBase + m;
}
constexpr int PartyRowButtonBase = 102;  // scroll view: row buttons 102..114
constexpr int partyRowButton(int m) {    // scroll view: the row button (`CButton`) of companion 0..12
    return PartyRowButtonBase + m;
}
constexpr int PartyPortraitBase = 204;  // scroll view: portraits 204..216
constexpr int partyPortrait(int m) {    // scroll view: the portrait button of companion 0..12
    return PartyPortraitBase + m;
}

constexpr int PartyTierFrame = 203;    // row background: the level-tier frame
constexpr int PartyRowLv = 310;        // row background: the level
constexpr int PartyRowDps = 311;       // row background: the companion's DPS
constexpr int PartyNumberPlate = 305;  // row button: the price plate
constexpr int PartyCost = 306;         // row button: the cost
constexpr int PartyUpperText = 307;    // row button: the upper text
constexpr int PartyLowerText = 308;    // row button: the lower text
constexpr int PartyCoinIcon = 309;     // row button: the coin icon

// ---- the party panel's windows (the catalogue and the status window)

constexpr int DiamondPlate = 317;   // dialog content layer: the diamond plate at the top right
constexpr int ArmorArt = 322;       // armour button: the clipped armour art
constexpr int ArmorLvMark = 323;    // armour button: the "+n" level mark (named "lv")
constexpr int ArmorWornMark = 324;  // armour button: the worn mark (named "emark")
constexpr int ArmorTypeIcon = 325;  // armour button: the armour type's icon

}  // namespace tag
