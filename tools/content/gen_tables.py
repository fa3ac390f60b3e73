#!/usr/bin/env python3
"""Writes the game's text and data tables and particle files under resources/plist/.

The numbers are kept here in compact Python form; every name of a monster, weapon, slash, costume,
companion and armour comes from the description files in resources/recipes, which the art is
drawn from. The generated property lists are committed beside them as the shipped resources. Run from the repository root:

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
# descriptions: every monster, weapon, slash, costume, companion and armour name comes from the
# description files that the art is drawn from (resources/recipes), so a name cannot say something
# else than its picture shows.

RECIPES = ROOT / "resources" / "recipes"


def records(file, kind):
    """The records of one kind in a description file, as dictionaries (the format of
    tools/resgen/RecordFile.h: `kind key=value ...`, '#' at the start of a word begins a comment)."""
    out = []
    for line in (RECIPES / file).read_text(encoding="utf-8").splitlines():
        words = []
        for tok in line.split():
            if tok.startswith("#"):
                break
            words.append(tok)
        if not words or words[0] != kind:
            continue
        out.append(dict(tok.split("=", 1) for tok in words[1:]))
    return out


def monster_table():
    table = {r["file"] + ".png": r["name"] for r in records("monsters.txt", "monster")}
    assert len(table) == 208 and len(set(table.values())) == 208, "208 monsters, each with its own name"
    return table


def names_by_id(file, kind, count):
    rows = {r["id"]: r.get("name") for r in records(file, kind)}
    return [rows["%02d" % i] for i in range(count)]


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
# companions: the armour types of the five armours and seven passives (type, percent).
# Armour 0 is worn from the start and has type 0; armours 1..4 trigger armour skills.

COMPANIONS = [  # (armour types 0..4, passives), in companion order; names in people.txt
    ([0, 4, 1, 9, 5],
     [(0, 50), (0, 100), (2, 10), (1, 10), (4, 1), (0, 150), (1, 15)]),
    ([0, 1, 6, 3, 10],
     [(0, 50), (0, 100), (1, 10), (8, 10), (0, 150), (5, 20), (1, 15)]),
    ([0, 5, 10, 2, 7],
     [(6, 5), (2, 10), (0, 100), (7, 20), (1, 10), (6, 10), (0, 200)]),
    ([0, 2, 7, 5, 8],
     [(7, 20), (6, 5), (0, 100), (4, 1), (7, 30), (6, 10), (0, 200)]),
    ([0, 3, 8, 4, 9],
     [(0, 100), (5, 20), (4, 1), (0, 150), (1, 10), (5, 30), (2, 15)]),
    ([0, 6, 1, 10, 3],
     [(0, 100), (8, 10), (0, 150), (1, 10), (3, 1), (8, 15), (0, 200)]),
    ([0, 2, 4, 7, 9],
     [(2, 10), (3, 1), (0, 100), (5, 25), (2, 15), (1, 15), (0, 250)]),
    ([0, 1, 6, 4, 8],
     [(0, 100), (1, 10), (8, 10), (0, 150), (1, 15), (2, 20), (0, 250)]),
    ([0, 5, 10, 3, 6],
     [(6, 10), (7, 30), (0, 100), (6, 10), (7, 40), (1, 10), (0, 250)]),
    ([0, 2, 7, 3, 9],
     [(0, 100), (4, 1), (5, 30), (0, 200), (3, 2), (4, 2), (1, 20)]),
    ([0, 4, 9, 1, 6],
     [(0, 150), (1, 15), (2, 20), (8, 15), (0, 200), (1, 20), (2, 25)]),
    ([0, 5, 10, 2, 8],
     [(2, 15), (6, 10), (3, 2), (0, 200), (1, 20), (6, 15), (3, 3)]),
    ([0, 1, 3, 7, 4],
     [(0, 200), (1, 20), (8, 20), (0, 300), (1, 25), (3, 3), (0, 400)]),
]

# --------------------------------------------------------------------------------------------
# equipment: (num, rarity, special type, special percent) by item number; the names are in
# people.txt (costumes) and weapons.txt (weapons and slashes)

FORMS = [  # kind 0, "num" adds to tap damage
    (0, 1, 0, 0),
    (10, 1, 6, 5),
    (15, 2, 2, 3),
    (20, 2, 3, 10),
    (30, 2, 5, 20),
    (40, 3, 6, 10),
    (50, 3, 4, 5),
    (60, 3, 1, 3),
    (80, 4, 3, 20),
    (100, 4, 2, 5),
    (120, 5, 4, 10),
    (150, 5, 1, 5),
]

WEAPONS = [  # kind 1, "num" adds to critical damage
    (0, 1, 0, 0),
    (10, 1, 3, 5),
    (15, 1, 6, 5),
    (20, 2, 0, 0),
    (25, 2, 3, 10),
    (30, 2, 2, 2),
    (35, 2, 6, 10),
    (40, 3, 4, 3),
    (50, 3, 5, 20),
    (60, 3, 3, 15),
    (70, 3, 1, 2),
    (80, 3, 6, 15),
    (90, 4, 4, 5),
    (100, 4, 3, 20),
    (120, 4, 2, 3),
    (140, 4, 5, 40),
    (160, 4, 1, 3),
    (180, 5, 4, 8),
    (200, 5, 3, 30),
    (250, 5, 6, 20),
    (300, 5, 4, 10),
]

# kind 2, "num" adds to coins. The slash colour is fixed by item mod 12: yellow, blue, green,
# lime, red, purple, cyan, gold, violet, pink, orange, brown; items 12..23 are the stronger tier.
AURAS = [
    (0, 1, 0, 0),
    (5, 1, 6, 5),
    (5, 1, 5, 10),
    (10, 2, 2, 2),
    (10, 2, 3, 5),
    (15, 2, 6, 10),
    (15, 2, 1, 2),
    (20, 3, 5, 20),
    (20, 3, 3, 10),
    (25, 3, 2, 3),
    (25, 3, 6, 15),
    (30, 3, 4, 3),
    (40, 3, 6, 20),
    (45, 4, 1, 3),
    (50, 4, 5, 30),
    (55, 4, 3, 15),
    (60, 4, 2, 4),
    (65, 4, 4, 5),
    (70, 5, 6, 25),
    (75, 5, 5, 40),
    (80, 5, 1, 5),
    (90, 5, 3, 20),
    (100, 5, 2, 5),
    (120, 5, 4, 10),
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

def equipment(names, rows):
    return [{"name": n, "num": num, "rarity": r, "type": t, "percent": p}
            for n, (num, r, t, p) in zip(names, rows)]


def companion_table():
    companions = {r["id"]: r["name"] for r in records("people.txt", "companion")}
    armours = {(r["of"], int(r["k"])): r["name"] for r in records("people.txt", "armour")}
    table = []
    for m, (types, passives) in enumerate(COMPANIONS):
        of = "%02d" % m
        table.append({"name": companions[of],
                      "armor": [{"name": armours[(of, k)], "type": t} for k, t in enumerate(types)],
                      "passive": [{"type": pt, "percent": pp} for pt, pp in passives]})
    return table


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
    write("mercenary_ja.plist", companion_table())
    write("player_c_ja.plist", equipment(names_by_id("people.txt", "hero_form", 12), FORMS))
    write("player_w_ja.plist", equipment(names_by_id("weapons.txt", "weapon", 21), WEAPONS))
    write("player_a_ja.plist", equipment(names_by_id("weapons.txt", "slash", 24), AURAS))
    write("skill_ja.plist", [{"name": n, "unit": u, "detail": d} for n, u, d in SKILLS])
    for name, value in PARTICLES.items():
        write(name, value)
    return 0


if __name__ == "__main__":
    sys.exit(main())
