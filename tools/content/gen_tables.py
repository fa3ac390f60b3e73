#!/usr/bin/env python3
"""Writes the game's text and data tables and particle files under resources/plist/.

The tables are kept here in compact Python form; the generated property lists are committed
beside them as the shipped resources. Run from the repository root:

    python3 tools/content/gen_tables.py

Texts hold the two characters backslash and "n" where the game breaks a line ("\\n" below).
Balance reasons live in resources/plist/BALANCE.md.
"""
import pathlib
import plistlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "resources" / "plist"

# --------------------------------------------------------------------------------------------
# strings

STRINGS = {
    "sns_setting_text": "異世界に召喚されたおじさん勇者、ただいまエリア%dで奮闘中！\\n女房にはまだ出張中ってことで…",
}

# --------------------------------------------------------------------------------------------
# monsters: 185 ordinary monsters, five of each kind

MONSTER_KINDS = [
    ["スライム", "ぷるぷるスライム", "溶岩スライム", "氷スライム", "残業スライム"],
    ["ゴブリン", "ゴブリン兵", "ゴブリン呪術師", "ゴブリン隊長", "窓際ゴブリン"],
    ["コボルト", "斧コボルト", "コボルト弓兵", "鉱山コボルト", "寝坊コボルト"],
    ["オーク", "オーク戦士", "太っちょオーク", "オーク親衛隊", "二日酔いオーク"],
    ["スケルトン", "骸骨剣士", "骸骨魔導士", "赤骨の騎士", "腰痛スケルトン"],
    ["ゾンビ", "腐れゾンビ", "ゾンビ犬", "ゾンビ船長", "社畜ゾンビ"],
    ["ゴースト", "さまよう亡霊", "鬼火", "嘆きの幽霊", "定時の亡霊"],
    ["大コウモリ", "吸血コウモリ", "毒コウモリ", "月夜のコウモリ", "超音波コウモリ"],
    ["ワイルドウルフ", "森の狼", "氷牙の狼", "群れの長", "人狼"],
    ["大ネズミ", "鉄歯ネズミ", "下水ネズミ", "ネズミの王様", "貯金ネズミ"],
    ["大グモ", "毒グモ", "洞窟グモ", "女王グモ", "糸まみれグモ"],
    ["サンドワーム", "岩喰いワーム", "大ミミズ", "腐食ワーム", "砂漠の主"],
    ["マンドラゴラ", "人食い花", "毒キノコ", "歩く大樹", "いばらの魔物"],
    ["ハーピー", "風のハーピー", "嵐のハーピー", "ハーピー三姉妹", "歌うハーピー"],
    ["リザードマン", "リザード剣士", "沼のトカゲ兵", "赤鱗の戦士", "リザード長老"],
    ["ガーゴイル", "石像鬼", "鉄のガーゴイル", "黒曜ガーゴイル", "門番ガーゴイル"],
    ["土ゴーレム", "岩ゴーレム", "鉄ゴーレム", "水晶ゴーレム", "粘土ゴーレム"],
    ["火の精霊", "水の精霊", "風の精霊", "土の精霊", "いたずら妖精"],
    ["ワイバーン", "毒ワイバーン", "火炎ワイバーン", "若いワイバーン", "雷ワイバーン"],
    ["キメラ", "双頭のキメラ", "毒尾のキメラ", "炎のキメラ", "失敗作キメラ"],
    ["ミノタウロス", "迷宮の牛頭", "斧の牛頭", "黒牛の戦士", "猛牛ブルドン"],
    ["サイクロプス", "一つ目巨人", "岩投げ巨人", "鍛冶場の巨人", "眠たい巨人"],
    ["地獄の番犬", "双頭の犬", "炎の猟犬", "闇の猟犬", "迷子の猟犬"],
    ["グリフォン", "雪原のグリフォン", "黄金グリフォン", "嵐のグリフォン", "子グリフォン"],
    ["バジリスク", "石化トカゲ", "毒霧の大蛇", "砂漠の大蛇", "双頭の大蛇"],
    ["コカトリス", "怒れる大鶏", "早起きコカトリス", "石化鳥", "炎の怪鳥"],
    ["マーマン", "半魚人", "大ダコ", "人食いザメ", "深海魚人"],
    ["インプ", "小悪魔", "いたずらインプ", "炎のインプ", "インプの群れ"],
    ["レッサーデーモン", "黒い悪魔", "炎の悪魔", "氷の悪魔", "借金の悪魔"],
    ["リッチ", "死霊術師", "骨の王", "呪いの魔導士", "闇の司祭"],
    ["河童", "天狗", "カラス天狗", "一つ目小僧", "ろくろ首"],
    ["赤鬼", "青鬼", "鬼武者", "金棒の鬼", "酔いどれ鬼"],
    ["大カマキリ", "鎧カブト", "毒バチ", "女王バチ", "巨大ムカデ"],
    ["雪男", "氷の魔女", "雪だるま兵", "凍てつく騎士", "吹雪の狼"],
    ["サラマンダー", "溶岩の巨人", "火吹きトカゲ", "炎の騎士", "火の鳥"],
    ["闇の新入社員", "闇の係長", "闇の課長", "闇の営業マン", "闇の派遣兵"],
    ["呪いの人形", "動く甲冑", "魔導人形", "からくり兵", "呪われた鏡"],
]

RARE_BOSSES = [
    "黄金スライム", "虹色ドラゴン", "漆黒の騎士", "太古の竜", "百目の魔眼", "深紅の巨獣",
    "氷帝の狼王", "雷鳴の大鷲", "千年樹の主", "大海魔", "骸骨の大王", "九尾の妖狐",
    "鋼鉄の巨神", "怒れる社長像",
]

STORY_BOSSES = [
    "闇人事部長ダンケル", "経理の魔女ソロバーナ", "ノルマ魔神ノルマーン", "徹夜竜ザンギョウ",
    "監査騎士カンサール", "鉄壁将軍ガンテツ", "深淵の門番アビサル",
]


def monster_table():
    names = [n for kind in MONSTER_KINDS for n in kind]
    assert len(names) == 185 and len(set(names)) == 185, "ordinary monster names"
    table = {}
    for i, n in enumerate(names):
        table["monster_n_%03d.png" % i] = n
    table["monster_g_00.png"] = "宝箱さん"
    table["monster_g_01.png"] = "闇堕ち女神"
    for i, n in enumerate(RARE_BOSSES):
        table["monster_c_%02d.png" % i] = n
    for i, n in enumerate(STORY_BOSSES):
        table["monster_s_%02d.png" % i] = n
    assert len(table) == 208
    return table


# --------------------------------------------------------------------------------------------
# relics: the effect of each row is fixed by the game; upnum matches it so that texts are honest.
# (name, unit, detail, cost, upnum, maxlv)

RELICS = [
    ("絆の軍旗", "+%d％", "仲間のDPSが%d％UP", 1, 10, 500),
    ("斬撃の砂時計", "-%d％", "おじさんスラッシュの\\n待ち時間が%d％短縮", 2, 1, 50),
    ("影の砂時計", "-%d％", "影武者おじさんの\\n待ち時間が%d％短縮", 2, 1, 50),
    ("眼力の砂時計", "-%d％", "見切りの眼の\\n待ち時間が%d％短縮", 2, 1, 50),
    ("号令の砂時計", "-%d％", "総員突撃の\\n待ち時間が%d％短縮", 2, 1, 50),
    ("底力の砂時計", "-%d％", "中年の底力の\\n待ち時間が%d％短縮", 2, 1, 50),
    ("へそくりの砂時計", "-%d％", "へそくりの舞の\\n待ち時間が%d％短縮", 2, 1, 50),
    ("影の燭台", "+%d秒", "影武者おじさんの\\n効果時間が%d秒延長", 2, 1, 60),
    ("眼力の燭台", "+%d秒", "見切りの眼の\\n効果時間が%d秒延長", 2, 1, 60),
    ("号令の燭台", "+%d秒", "総員突撃の\\n効果時間が%d秒延長", 2, 1, 60),
    ("底力の燭台", "+%d秒", "中年の底力の\\n効果時間が%d秒延長", 2, 1, 60),
    ("へそくりの燭台", "+%d秒", "へそくりの舞の\\n効果時間が%d秒延長", 2, 1, 60),
    ("弱体の呪符", "-%d％", "ボスのHPが%d％減少", 5, 1, 50),
    ("時の延長申請書", "+%d秒", "ボス戦の制限時間が\\n%d秒延長", 3, 1, 30),
    ("宝箱さんの鈴", "+%d％", "宝箱さんの出現率が\\n%d％UP", 5, 1, 20),
    ("闇色の羅針盤", "+%d％", "闇堕ち女神の出現率が\\n%d％UP", 10, 1, 15),
    ("安眠まくら", "+%d％", "放置中に仲間が稼ぐ\\nコインが%d％UP", 1, 1, 200),
    ("近道の地図", "+%dステージ", "各エリアの最初の\\n%dステージを飛ばす", 40, 1, 5),
    ("疾風の革靴", "-%d％", "次の敵までの移動時間が\\n%d％短縮", 10, 9, 10),
    ("女房の手作り弁当", "+%d％", "タップダメージが%d％UP", 1, 10, 500),
]

# --------------------------------------------------------------------------------------------
# companions: name, five armours (name, type) and seven passives (type, percent).
# Armour 0 is worn from the start and has type 0; armours 1..4 trigger armour skills.

COMPANIONS = [
    ("見習い剣士リナ",
     [("【村娘の旅装】", 0), ("【若葉の胸当て】", 4), ("【疾風の剣士服】", 1), ("【月光の軽鎧】", 9), ("【黄金の勇者鎧】", 5)],
     [(0, 50), (0, 100), (2, 10), (1, 10), (4, 1), (0, 150), (1, 15)]),
    ("見習い魔導士ミルフィ",
     [("【魔法学院の制服】", 0), ("【星のとんがり帽子】", 1), ("【紫紺の魔導衣】", 6), ("【月光のティアラ】", 3), ("【大魔導士の正装】", 10)],
     [(0, 50), (0, 100), (1, 10), (8, 10), (0, 150), (5, 20), (1, 15)]),
    ("森の射手セレス",
     [("【狩人の緑衣】", 0), ("【風読みの外套】", 5), ("【樹海の軽装】", 10), ("【銀弦の狩装束】", 2), ("【世界樹の衣】", 7)],
     [(6, 5), (2, 10), (0, 100), (7, 20), (1, 10), (6, 10), (0, 200)]),
    ("僧侶ノエル",
     [("【修道見習いの服】", 0), ("【白百合のローブ】", 2), ("【祈りの法衣】", 7), ("【星詠みの衣】", 5), ("【聖花の礼装】", 8)],
     [(7, 20), (6, 5), (0, 100), (4, 1), (7, 30), (6, 10), (0, 200)]),
    ("盗賊トト",
     [("【つぎはぎの外套】", 0), ("【夜走りの装束】", 3), ("【影縫いの外套】", 8), ("【金庫破りの服】", 4), ("【怪盗の燕尾服】", 9)],
     [(0, 100), (5, 20), (4, 1), (0, 150), (1, 10), (5, 30), (2, 15)]),
    ("荒くれ者ガンツ",
     [("【鍛冶屋の前掛け】", 0), ("【鉄鋲の革鎧】", 6), ("【荒くれの毛皮】", 1), ("【赤銅の胴着】", 10), ("【豪炎の闘衣】", 3)],
     [(0, 100), (8, 10), (0, 150), (1, 10), (3, 1), (8, 15), (0, 200)]),
    ("女侍シズカ",
     [("【浪人の着流し】", 0), ("【紅の胴丸】", 2), ("【鉄兜の武者鎧】", 4), ("【鬼角の大鎧】", 7), ("【将軍の金鎧】", 9)],
     [(2, 10), (3, 1), (0, 100), (5, 25), (2, 15), (1, 15), (0, 250)]),
    ("黒魔女クロエ",
     [("【見習い魔女の服】", 0), ("【夜霧のドレス】", 1), ("【紫炎のローブ】", 6), ("【魔女王の外套】", 4), ("【深淵のドレス】", 8)],
     [(0, 100), (1, 10), (8, 10), (0, 150), (1, 15), (2, 20), (0, 250)]),
    ("踊り子ルル",
     [("【旅芸人の衣装】", 0), ("【桜色の舞衣】", 5), ("【砂漠の踊り子服】", 10), ("【月下の舞姫衣】", 3), ("【女王の舞踏衣】", 6)],
     [(6, 10), (7, 30), (0, 100), (6, 10), (7, 40), (1, 10), (0, 250)]),
    ("元騎士団長ジーク",
     [("【くたびれた鎧】", 0), ("【古参の騎士鎧】", 2), ("【誓いの白銀鎧】", 7), ("【団長の外套】", 3), ("【不屈の聖騎士鎧】", 9)],
     [(0, 100), (4, 1), (5, 30), (0, 200), (3, 2), (4, 2), (1, 20)]),
    ("拳法家メイリン",
     [("【修行者の胴着】", 0), ("【山吹の武道着】", 4), ("【昇竜の道着】", 9), ("【仙人の道衣】", 1), ("【拳聖の金衣】", 6)],
     [(0, 150), (1, 15), (2, 20), (8, 15), (0, 200), (1, 20), (2, 25)]),
    ("冒険家ベル",
     [("【見習い冒険者の服】", 0), ("【砂漠の探検服】", 5), ("【開拓者の旅装】", 10), ("【嵐の航海服】", 2), ("【伝説の冒険服】", 8)],
     [(2, 15), (6, 10), (3, 2), (0, 200), (1, 20), (6, 15), (3, 3)]),
    ("元魔王ギル",
     [("【隠居のどてら】", 0), ("【黒炎の魔装】", 1), ("【覇王の外套】", 3), ("【冥府の鎧】", 7), ("【真・魔王の鎧】", 4)],
     [(0, 200), (1, 20), (8, 20), (0, 300), (1, 25), (3, 3), (0, 400)]),
]

# --------------------------------------------------------------------------------------------
# equipment: (name, num, rarity, special type, special percent)

FORMS = [  # kind 0, "num" adds to tap damage
    ("くたびれた\\nスーツ", 0, 1, 0, 0),
    ("旅人の服", 10, 1, 6, 5),
    ("革の胸当て", 15, 2, 2, 3),
    ("鎖かたびら", 20, 2, 3, 10),
    ("鋼の鎧", 30, 2, 5, 20),
    ("勝負ジャージ", 40, 3, 6, 10),
    ("王国騎士の鎧", 50, 3, 4, 5),
    ("賢者のローブ", 60, 3, 1, 3),
    ("勇者の鎧", 80, 4, 3, 20),
    ("女房の編んだ\\nセーター", 100, 4, 2, 5),
    ("竜鱗の鎧", 120, 5, 4, 10),
    ("天界の礼装", 150, 5, 1, 5),
]

WEAPONS = [  # kind 1, "num" adds to critical damage
    ("ビニール傘", 0, 1, 0, 0),
    ("木の剣", 10, 1, 3, 5),
    ("銅の剣", 15, 1, 6, 5),
    ("ゴルフクラブ", 20, 2, 0, 0),
    ("鉄の剣", 25, 2, 3, 10),
    ("物干し竿", 30, 2, 2, 2),
    ("騎士の長剣", 35, 2, 6, 10),
    ("炎の剣", 40, 3, 4, 3),
    ("氷の剣", 50, 3, 5, 20),
    ("雷の剣", 60, 3, 3, 15),
    ("ミスリルの剣", 70, 3, 1, 2),
    ("黄金の剣", 80, 3, 6, 15),
    ("大地の大剣", 90, 4, 4, 5),
    ("風切りの刀", 100, 4, 3, 20),
    ("定時退社の剣", 120, 4, 2, 3),
    ("竜殺しの大剣", 140, 4, 5, 40),
    ("魔導剣", 160, 4, 1, 3),
    ("星屑の剣", 180, 5, 4, 8),
    ("天空の剣", 200, 5, 3, 30),
    ("女神の聖剣", 250, 5, 6, 20),
    ("伝説の\\nビニール傘", 300, 5, 4, 10),
]

# kind 2, "num" adds to coins. The slash colour is fixed by item mod 12: yellow, blue, green,
# lime, red, purple, cyan, gold, violet, pink, orange, brown; items 12..23 are the stronger tier.
AURAS = [
    ("黄光の斬撃", 0, 1, 0, 0),
    ("蒼の斬撃", 5, 1, 6, 5),
    ("翠の斬撃", 5, 1, 5, 10),
    ("若葉の斬撃", 10, 2, 2, 2),
    ("紅の斬撃", 10, 2, 3, 5),
    ("紫電の斬撃", 15, 2, 6, 10),
    ("水鏡の斬撃", 15, 2, 1, 2),
    ("黄金の斬撃", 20, 3, 5, 20),
    ("菫色の斬撃", 20, 3, 3, 10),
    ("桜色の斬撃", 25, 3, 2, 3),
    ("夕焼けの斬撃", 25, 3, 6, 15),
    ("大地の斬撃", 30, 3, 4, 3),
    ("極・雷光斬", 40, 3, 6, 20),
    ("極・蒼天斬", 45, 4, 1, 3),
    ("極・翠嵐斬", 50, 4, 5, 30),
    ("極・新緑斬", 55, 4, 3, 15),
    ("極・紅蓮斬", 60, 4, 2, 4),
    ("極・紫電斬", 65, 4, 4, 5),
    ("極・氷晶斬", 70, 5, 6, 25),
    ("極・黄金斬", 75, 5, 5, 40),
    ("極・菫花斬", 80, 5, 1, 5),
    ("極・桜花斬", 90, 5, 3, 20),
    ("極・夕陽斬", 100, 5, 2, 5),
    ("極・大地斬", 120, 5, 4, 10),
]

# --------------------------------------------------------------------------------------------
# active skills: rows 0..5 and the restructure row 6. (name, unit, detail)

SKILLS = [
    ("おじさんスラッシュ", "威力UP", "タップダメージの%s倍の\\n渾身の一撃を放つ"),
    ("影武者おじさん", "分身強化", "分身が現れ、タップダメージ\\n+%s％の威力で連続攻撃"),
    ("見切りの眼", "会心率UP", "クリティカル発生率が\\n%s％になる"),
    ("総員突撃", "号令強化", "仲間の攻撃速度が2倍、\\n仲間の攻撃力が%s％になる"),
    ("中年の底力", "底力UP", "タップダメージが\\n%s％UPする"),
    ("へそくりの舞", "コインUP", "タップの度に、敵撃破時の\\nコインの%s％がこぼれ落ちる"),
    ("リストラ", "再出発", "全てをやり直し、クリスタル\\nシードをクリスタルに変える"),
]

# --------------------------------------------------------------------------------------------
# particles (particle-designer dictionaries)


def colour(prefix, r, g, b, a):
    return {prefix + "Red": float(r), prefix + "Green": float(g), prefix + "Blue": float(b),
            prefix + "Alpha": float(a)}


# A particle dictionary: the defaults below with `over` applied. A keyword whose value is a
# dictionary (the colour groups, passed as sc=, scv=, fc=) is merged in, so its own name never
# becomes a key; a number replacing a float default is written as a float.
def particle(**over):
    base = {
        "maxParticles": 20, "angle": 90.0, "angleVariance": 0.0, "duration": -1.0,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        **colour("startColor", 1, 1, 1, 1), **colour("startColorVariance", 0, 0, 0, 0),
        **colour("finishColor", 1, 1, 1, 0), **colour("finishColorVariance", 0, 0, 0, 0),
        "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
        "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "emitterType": 0, "gravityx": 0.0, "gravityy": 0.0, "speed": 0.0, "speedVariance": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
        "textureFileName": "particle_spark.png",
    }
    for k, v in over.items():
        if isinstance(v, dict):
            base.update(v)
        else:
            base[k] = float(v) if isinstance(base.get(k), float) else v
    return base


PARTICLES = {
    # A sparkle burst over a prize (new armour, equipment draw, new relic): about 40 stars.
    "particle_texture.plist": particle(
        maxParticles=80, duration=0.5, angleVariance=180, speed=220, speedVariance=80,
        gravityy=-160, particleLifespan=1.2, particleLifespanVariance=0.3,
        startParticleSize=40, startParticleSizeVariance=16, finishParticleSize=8,
        rotationStartVariance=180, rotationEnd=360, rotationEndVariance=180,
        sourcePositionVariancex=20, sourcePositionVariancey=20,
        sc=colour("startColor", 1.0, 0.92, 0.45, 1.0), scv=colour("startColorVariance", 0.0, 0.08, 0.3, 0.0),
        fc=colour("finishColor", 1.0, 1.0, 1.0, 0.0), textureFileName="particle_star.png"),
    # Every tap, up to 30 a second: a handful of sparks that die within a third of a second.
    "particle_texture_tap.plist": particle(
        maxParticles=20, duration=0.1, angleVariance=180, speed=320, speedVariance=120,
        particleLifespan=0.3, particleLifespanVariance=0.05,
        startParticleSize=28, startParticleSizeVariance=8, finishParticleSize=4,
        sc=colour("startColor", 1.0, 0.95, 0.7, 1.0), scv=colour("startColorVariance", 0.0, 0.05, 0.2, 0.0),
        fc=colour("finishColor", 1.0, 0.6, 0.2, 0.0), textureFileName="particle_spark.png"),
    # While a skill runs: soft lights rising over the whole field, endless.
    "skill_on_texture.plist": particle(
        maxParticles=40, duration=-1, angleVariance=15, speed=60, speedVariance=20,
        sourcePositionVariancex=300, sourcePositionVariancey=260,
        particleLifespan=2.0, particleLifespanVariance=0.5,
        startParticleSize=48, startParticleSizeVariance=16, finishParticleSize=16,
        sc=colour("startColor", 0.35, 0.9, 1.0, 0.55), scv=colour("startColorVariance", 0.1, 0.1, 0.0, 0.15),
        fc=colour("finishColor", 0.6, 1.0, 1.0, 0.0), textureFileName="particle_glow.png"),
    # The strike of the first skill: a short explosion of sparks; finite, so that it ends.
    "skill_0_texture.plist": particle(
        maxParticles=100, duration=0.25, angleVariance=180, speed=420, speedVariance=140,
        radialAcceleration=-300, particleLifespan=0.5, particleLifespanVariance=0.15,
        startParticleSize=56, startParticleSizeVariance=20, finishParticleSize=6,
        sourcePositionVariancex=10, sourcePositionVariancey=10,
        sc=colour("startColor", 1.0, 0.55, 0.15, 1.0), scv=colour("startColorVariance", 0.0, 0.25, 0.1, 0.0),
        fc=colour("finishColor", 1.0, 0.15, 0.05, 0.0), textureFileName="particle_spark.png"),
    # The goddess's trail: petals drifting down behind her, endless.
    "goddess_particle_texture.plist": particle(
        maxParticles=30, duration=-1, angle=270, angleVariance=30, speed=40, speedVariance=20,
        gravityy=-30, particleLifespan=1.2, particleLifespanVariance=0.3,
        sourcePositionVariancex=20, sourcePositionVariancey=12,
        startParticleSize=26, startParticleSizeVariance=8, finishParticleSize=14,
        rotationStartVariance=180, rotationEnd=180, rotationEndVariance=90,
        sc=colour("startColor", 1.0, 0.8, 0.9, 1.0), scv=colour("startColorVariance", 0.0, 0.15, 0.1, 0.0),
        fc=colour("finishColor", 1.0, 1.0, 1.0, 0.0), textureFileName="particle_petal.png"),
}


# --------------------------------------------------------------------------------------------

def equipment(rows):
    return [{"name": n, "num": num, "rarity": r, "type": t, "percent": p} for n, num, r, t, p in rows]


def write(name, value):
    data = plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=False)
    (OUT / name).write_bytes(data)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    assert len(RELICS) == 20 and len(COMPANIONS) == 13 and len(SKILLS) == 7
    assert (len(FORMS), len(WEAPONS), len(AURAS)) == (12, 21, 24)
    write("strings_ja.plist", STRINGS)
    write("mob_ja.plist", monster_table())
    write("relic_ja.plist", [
        {"name": n, "unit": u, "detail": d, "cost": c, "upnum": up, "maxlv": m}
        for n, u, d, c, up, m in RELICS])
    write("mercenary_ja.plist", [
        {"name": n,
         "armor": [{"name": an, "type": at} for an, at in armors],
         "passive": [{"type": pt, "percent": pp} for pt, pp in passives]}
        for n, armors, passives in COMPANIONS])
    write("player_c_ja.plist", equipment(FORMS))
    write("player_w_ja.plist", equipment(WEAPONS))
    write("player_a_ja.plist", equipment(AURAS))
    write("skill_ja.plist", [{"name": n, "unit": u, "detail": d} for n, u, d in SKILLS])
    for name, value in PARTICLES.items():
        write(name, value)
    return 0


if __name__ == "__main__":
    sys.exit(main())
