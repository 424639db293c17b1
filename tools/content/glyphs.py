"""The picture of every sprite: one colour glyph of the Noto Color Emoji font.

The game ships no drawn art of its own. The window draws a sprite's glyph from the font of Debian's
fonts-noto-color-emoji package (SIL Open Font License 1.1), fitted in the sprite's rectangle; a sprite
without one is drawn as its coloured shape with its name. This file is the one place the pictures are
chosen: review it as content. registries.py writes the choices into assets/registries/Config.json.

- A glyph is one emoji, with its variation selector (U+FE0F) or joiners (U+200D) when it needs them.
- PLAIN keeps a sprite a coloured shape on purpose: frames, backgrounds, gauges, plates and buttons
  that carry a text (texts that must be read stay texts).
- A player must tell apart the currencies and goods, the heroes, and the monsters met in one stage:
  those pictures are all different (the content check reports a repeat).
- Sprites of icons and cards get a plate: the sprite's colour as a rounded card behind the picture.
"""

from tables import TABLES

PLAIN = None

# Units, by barracks line (1 melee, 2 ranged, 3 tanker) and tier within it (the unit model
# "Unit/Barracks_<line>_<tier>"; tier 0 are the lines' special units, drawn as the first tier).
UNIT = {
    1: {0: "🗡️", 1: "🗡️", 2: "⚔️", 3: "🏇"},   # recruit, swordsman, cavalry
    2: {0: "🏹", 1: "🏹", 2: "🪄", 3: "🧙"},   # archer, apprentice mage, wizard
    3: {0: "🛡️", 1: "🛡️", 2: "🪖", 3: "🐘"},   # shield bearer, heavy infantry, war elephant
}
FARMER = "🧑‍🌾"

# The 27 heroes, each their own: by family (sword, archer, fighter, spear, assassin, beast, axe,
# shield, bard), then grade 1, 2, 3.
HERO = {
    10101: "🤺", 10102: "👸", 10103: "🤴",      # Rowan, Celia, Aldric the Blade
    10201: "🧝", 10202: "🧝‍♀️", 10203: "🦹‍♀️",   # Pip, Lyra, Sable Flameshot
    10301: "🥊", 10302: "🥋", 10303: "🦾",      # Brann, Kesh, Torvald Ironfist
    10401: "🔱", 10402: "🧜‍♀️", 10403: "🧚‍♀️",   # Oren, Mira, Valka Skypiercer
    10501: "🥷", 10502: "🕵️‍♀️", 10503: "👤",     # Nim, Vesper, Shade
    10601: "🐺", 10602: "🐻", 10603: "🦁",      # Fang, Grizzle, Old Greymane
    10701: "🪓", 10702: "🧔‍♀️", 10703: "🧔",     # Hob, Dagna, Ragnor Axebreaker
    10801: "💂", 10802: "🦸", 10803: "🗿",      # Tam, Brigid, Bastion
    10901: "🪕", 10902: "🎻", 10903: "🎼",      # Lark, Elowen, Maestro Quill
}

# Monsters, by model ("Monster/<kind>_<family>"): one family of creatures per group of chapters,
# five kinds in each, so the monsters of a stage always differ.
MONSTER_KINDS = ("Melee", "Ranged", "Tanker", "MiddleBoss", "Boss")
MONSTER = {
    "1": ("🐗", "🕷️", "🦬", "🦍", "👹"),   # chapters 1-3: boars, spiders, bison, the great ape, the ogre
    "2": ("🦎", "🐍", "🐊", "🦏", "🦖"),   # chapters 4-6: lizards, snakes, crocodiles, rhinos, the tyrant
    "3": ("🧟", "👻", "🦣", "🧛", "💀"),   # chapters 7-9: the dead, ghosts, mammoths, the vampire, the lich
    "4": ("👺", "🦇", "🦀", "🦈", "🐙"),   # chapters 10-12: goblins, bats, crabs, the shark, the kraken
    "5": ("👿", "🦅", "🧌", "🐲", "🐉"),   # chapters 13-14: imps, eagles, trolls, the wyrm, the dragon
    "T": ("🐀", "🐝", "🐢", "🦊", "🐃"),   # the tutorial's field
    "D": ("🦂", "🦟", "🐌", "🦑", "👾"),   # the daily dungeon
}

# Currencies and goods (each different: a player counts them side by side).
GOODS = {
    "Dynamic_Icon_Goods_GameMoney": "💰", "Dynamic_Icon_Goods_Material": "⚡", "Dynamic_Icon_Goods_Gem": "💎",
    "Dynamic_Icon_Goods_Rune": "🔮", "Dynamic_Icon_HeroTicket01": "📜", "Dynamic_Icon_HeroTicket02": "🎫",
    "Dynamic_Icon_Torch": "🔥", "Dynamic_Icon_QuestCoin": "🪙", "Dynamic_Icon_SToken": "🏆",
    "Dynamic_Icon_Potion_S": "🧪", "Dynamic_Icon_Potion_R": "⚗️", "Dynamic_Icon_Potion_L": "🍶",
    "Dynamic_Icon_SkipTicket": "⏭️", "Dynamic_Icon_Piece_Rune": "🧿", "Dynamic_Icon_Piece_Potion": "💧",
    "Dynamic_Icon_Piece_Scroll": "📃", "Dynamic_Icon_FeverCoin": "🏅",
}

# Era emblems, eras 1 to 8: stone, bronze, iron, kingdoms, castles, sails, steam, lightning.
ERA = ["🪨", "🏺", "⚒️", "👑", "🏰", "⛵", "🚂", "💡"]

# A landscape per chapter of the stage map, and per subjugation island.
CHAPTER = ["🏞️", "🌁", "🌅", "⛰️", "🪷", "🌬️", "🏜️", "🏔️", "🌫️", "🏯", "🌃", "🌊", "🗻", "☁️"]
ISLAND = ["🌵", "🌋", "🏝️", "🌪️"]   # thorns, embers, tides, storms

# Hero skill stats (the HeroSkill icons, by stat type) and abilities (by Ability idx).
STAT = {1: "❤️", 2: "💪", 3: "💨", 4: "🔭", 5: "🎆", 6: "🌐", 7: "🛡️", 9: "☠️"}
ABILITY = {
    101: "🍄", 201: "💫", 301: "💥", 601: "🎈", 701: "😡", 801: "🩸", 901: "👁️", 1001: "❄️",
    1101: "🔨", 1201: "🎯", 2001: "☄️", 10001: "🎺", 10002: "🪬", 10011: "🎤", 10012: "🏛️",
    20103: "💢", 20203: "🔥", 20303: "👊", 20403: "🚀", 20503: "💉", 20603: "🦷", 20703: "🤬",
}
# Subjugation buff icons, by (column type, |column idx|): who, which kind, what the buff does.
SUBJUGATION = {
    (1, 1): "👥", (1, 2): "🦸",
    (2, 1): "⚔️", (2, 2): "🏹", (2, 3): "🛡️", (2, 4): "🟢", (2, 5): "🔵", (2, 6): "🟣", (2, 999): "♾️",
    (3, 1): "🗡️", (3, 2): "❤️", (3, 3): "🩹", (3, 4): "➕",
}

# Shop: currency packs by what they give (reward type, idx); packages by ShopPackage idx (hero
# packs show their hero).
SHOP_REWARD = {(1, 3): "💎", (1, 2): "⚡", (3, 401): "⏭️", (3, 301): "🧪", (3, 302): "⚗️", (3, 303): "🍶"}
PACKAGE = {100001: "🎁", 10001: "🎒", 10002: "🔋", 10003: "📚", 10004: "🧰", 10005: "⏳", 10006: "🗺️",
           40001: "💎", 40002: "🔮"}

# Quest icons by QuestBasic idx.
QUEST = {1: "👥", 2: "🚩", 3: "⬆️", 11: "💰", 12: "⚡", 13: "💎", 14: "🛒", 15: "🪫", 16: "💸", 17: "📺",
         101: "🌀", 102: "🆙", 1001: "🏺", 1002: "⚒️", 1003: "👑", 1004: "🏰"}

# Sprites named by the screens.
FIXED = {
    "Dynamic_Icon_Barracks_Near": "⚔️", "Dynamic_Icon_Barracks_Far": "🏹", "Dynamic_Icon_Barracks_Defense": "🛡️",
    "Dynamic_Icon_Type_Near": "⚔️", "Dynamic_Icon_Type_Far": "🏹", "Dynamic_Icon_Type_Defense": "🛡️",
    "Dynamic_Icon_Barracks_FarLock": "🔒", "Dynamic_Icon_Barracks_DefenseLock": "🔒",
    "Dynamic_Frame_GradeB": PLAIN, "Dynamic_Frame_GradeA": PLAIN, "Dynamic_Frame_GradeS": PLAIN,
    "Dynamic_Icon_Grade_B": PLAIN, "Dynamic_Icon_Grade_A": PLAIN, "Dynamic_Icon_Grade_S": PLAIN,
    "Dynamic_Icon_Monster1": "🐗", "Dynamic_Icon_Monster2": "🕷️", "Dynamic_Icon_Monster3": "🦬",
    "Dynamic_Icon_SeasonalGoldCapacity": "🎪", "Dynamic_Icon_GameMoneyCapacity": "🏦",
    "Dynamic_Icon_QuestComplete": "✅", "Dynamic_Icon_EraUp": "⏫", "Dynamic_Icon_Farm": "🌾",
    "Dynamic_HeroBack_Normal": PLAIN, "Dynamic_HeroBack_Rare": PLAIN, "Dynamic_HeroBack_Unique": PLAIN,
    "Dynamic_Upgrade_Good": "🌟", "Dynamic_Upgrade_Normal": "⭐", "Dynamic_Upgrade_Bad": "🔸",
    "Dynamic_Icon_Achievement_1_1": "💰", "Dynamic_Icon_Achievement_1_2": "⚡", "Dynamic_Icon_Achievement_1_3": "💎",
    "Dynamic_Icon_Achievement_2_1": "🛒", "Dynamic_Icon_Achievement_2_2": "🪫", "Dynamic_Icon_Achievement_2_3": "💸",
    "Dynamic_Icon_Achievement_19_0": "📆",
    "Ingame_Icon_Goods_GameMoney": "💰", "Ingame_Icon_Goods_Material": "⚡", "Ingame_Icon_Goods_Gem": "💎",
    # Stage nodes: the plain ones carry the stage number.
    "Ingame_Node_MainNormal": PLAIN, "Ingame_Node_MainDisabled": PLAIN, "Ingame_Node_MainClear": "✅",
    "Ingame_Node_Boss": "💀", "Ingame_Node_Boss_Disabled": "🔒", "Ingame_Node_MiniBoss": "😈",
    "Ingame_Node_MiniBoss_Disabled": "🔒", "Ingame_Node_SubNormal": "❓", "Ingame_Node_SubClear": "✅",
    "Ingame_Progress_FacilityUI_Gauge": PLAIN, "Ingame_Progress_FacilityUI_Gauge_Auto": PLAIN,
    # The arrows the screens pin on a target in the village.
    "Ingame_Arrow_Focus": "👇",
    # The button that opens the next hero foothold.
    "Ingame_Icon_Plus": "➕",
    "Common_Btn_Default_Cash": PLAIN, "Common_Btn_Default_Yes": PLAIN,
    "23": "🎉", "Emblem_Game": "⚜️",
    "Skill_Icon_Skill_DefenseA": "🔰", "Skill_Icon_Skill_DefenseB": "🧱",
    "Skill_Icon_Skill_FarA": "🎶", "Skill_Icon_Skill_FarB": "🎵",
    "Shop_PiggyBank": "🐷", "Shop_QuestPass": "🎖️",
}
# The main screens: the pager's tabs and buttons, the loading overlay and the intro's cuts (a camp in
# the wilds, the beasts that come, the camp burning, the road out, a new village; then the second
# intro: the first hut, the first barracks, the first fight ahead).
FIXED.update({
    "Bottom_Tab_Hero": "🦸", "Bottom_Tab_Farm": "🌾", "Bottom_Tab_Village": "🏘️", "Bottom_Tab_Stage": "🗺️",
    "Bottom_Tab_Subjugation": "🏴", "Bottom_Icon_Lock": "🔒", "Bottom_Btn_CreateUnit": "🪖", "Bottom_Btn_Quest": "📜",
    "Common_Icon_Ads": "📺", "Common_Icon_NoAds": "🆓",
    "Loading_Normal": "🏰", "Loading_Event": "🎪", "Loading_Spinner": "⏳",
    "Intro_Cut_01": "🏕️", "Intro_Cut_02": "🐺", "Intro_Cut_03": "🔥", "Intro_Cut_04": "🧭", "Intro_Cut_05": "🌄",
    "Intro_Cut_06": "🛖", "Intro_Cut_07": "⛺", "Intro_Cut_08": "⚔️",
})
FIXED.update({f"Dynamic_Icon_MoneyReward0{i}": "💰" for i in range(1, 6)})
FIXED.update({f"Dynamic_Era_Back_{e:02d}": PLAIN for e in range(1, 9)})
FIXED.update({f"Bottom_Hero_Stand_{i}": PLAIN for i in range(1, 5)})

# The village's buildings and world objects: (name, size, colour, glyph).
WORLD = [
    ("World_Barracks_Near", [256, 192], "#E57373FF", "⛺"),
    ("World_Barracks_Far", [256, 192], "#64B5F6FF", "🛖"),
    ("World_Barracks_Defense", [256, 192], "#FFD54FFF", "🏠"),
    ("World_Laboratory", [256, 256], "#9575CDFF", "🔬"),
    ("World_UpgradeHall", [256, 256], "#90A4AEFF", "🏗️"),
    ("World_Farm", [256, 256], "#A1887FFF", "🏡"),
    ("World_Bonfire", [192, 192], "#FF7043FF", "🔥"),
    ("World_GatheringGround", [384, 256], "#AED581FF", "🏟️"),
    ("World_Stone", [96, 96], "#9E9E9EFF", "🪨"),
    ("World_Forest", [160, 192], "#66BB6AFF", "🌲"),
    # The farm's buried treasure and the glow that marks one ready to dig.
    ("World_Treasure", [96, 96], "#FFCA28FF", "🏺"),
    ("World_Treasure_Focus", [128, 128], "#FFF59DFF", PLAIN),
    # The era-up dim over the whole village: a plain white plate that the stage tints.
    ("World_Dim", [256, 256], "#FFFFFFFF", PLAIN),
    # The hero footholds: the ring of an open one, the lock of the next, the glow under a hero, the
    # sparkle of an opening, the red dot and the bonfire's heal.
    ("World_HeroSlot_Open", [128, 64], "#FFE082FF", PLAIN),
    ("World_HeroSlot_Next", [96, 96], "#B0BEC5FF", "🔓"),
    ("World_HeroSlot_Glow", [128, 64], "#FFF59DFF", PLAIN),
    ("World_HeroSlot_Sparkle", [96, 96], "#FFF176FF", "✨"),
    ("World_RedDot", [32, 32], "#F44336FF", "🔴"),
    ("World_HeroHeal", [96, 96], "#81C784FF", "💚"),
    # The gem rabbit and the gems it drops.
    ("World_Rabbit", [128, 128], "#F5F5F5FF", "🐇"),
    ("World_RabbitGem", [64, 64], "#4FC3F7FF", "💠"),
]

# Atlases whose sprites are icons or cards: their colour becomes a plate behind the picture.
PLATE_ATLASES = {"UnitFaceAtlas", "HeroCardAtlas", "SkillAtlas", "DynamicShopAtlas"}
PLATE_SPRITES = {n for n in FIXED if n.startswith("Ingame_Node_")}


def _index():
    """Sprite name -> glyph (or PLAIN), for every sprite the registry lists."""
    out = {}

    def put(name, glyph):
        if name in out and out[name] != glyph:
            raise SystemExit(f"glyphs: {name} is given two pictures: {out[name]} and {glyph}")
        out[name] = glyph

    rows = lambda t: TABLES[t].rows  # noqa: E731
    for name, glyph in list(FIXED.items()) + list(GOODS.items()):
        put(name, glyph)
    for u in rows("BarracksUnit"):
        glyph = UNIT[u["barracks_idx"]][u["unit_horizontal"]]
        put(u["unit_icon"], glyph)
        put(u["face_icon"], glyph)
    for h in rows("HeroBasic"):
        for column in ("icon", "prefab", "face_icon", "shop_icon"):
            put(h[column], HERO[h["idx"]])
    for m in rows("BattleMonster"):
        kind, family = m["prefab"].split("/", 1)[1].rsplit("_", 1)
        glyph = MONSTER[family][MONSTER_KINDS.index(kind)]
        put(m["icon"], glyph)
        put(m["face_icon"], glyph)
    for e in range(1, len(ERA) + 1):
        put(f"Unit_W_Miner_{e:02d}", FARMER)
        put(f"Dynamic_Icon_ClassEmblem_{e}", ERA[e - 1])
    for e in rows("Era"):
        put(e["icon"], ERA[e["idx"] - 1])
    for c in rows("BattleChapter"):
        put(c["prefab_chapeter_map"], CHAPTER[c["idx"] - 1])
    for s in rows("SubjugationChapter"):
        put(s["island_img"], ISLAND[s["chapter"] - 1])
    for s in rows("HeroSkill"):
        put(s["icon"], STAT[s["skill_type"]])
    for t in (1, 2, 3, 4, 5, 6, 7, 9):
        put(f"Skill_Icon_Stat_{t}", STAT[t])
    for a in rows("Ability"):
        put(a["icon"], ABILITY[a["idx"]])
    for b in rows("SubjugationBuffIcon"):
        put(b["icon"], SUBJUGATION[(b["column_type"], abs(b["column_idx"]))])
    for c in rows("ShopCurrency"):
        put(c["icon"], SHOP_REWARD[(c["reward_type"], c["reward_idx"])])
    for p in rows("ShopPackage"):
        if p["type"] == 3:
            glyph = HERO[next(i for t, i in zip(p["reward_type"], p["reward_idx"]) if t == 2)]
        else:
            glyph = PACKAGE[p["idx"]]
        put(p["goods_img"], glyph)
        put(p["goods_img"] + "_Small", glyph)
    for q in rows("QuestBasic"):
        put(q["icon"], QUEST[q["idx"]])
    for name, _, _, glyph in WORLD:
        put(name, glyph)
    return out


_GLYPHS = None


def look(atlas, name):
    """The registry members that give a sprite its picture: glyph and plate, or plain."""
    global _GLYPHS
    if _GLYPHS is None:
        _GLYPHS = _index()
    if name not in _GLYPHS:
        raise SystemExit(f"glyphs: no picture chosen for the sprite {name} of {atlas} (add it to tools/content/glyphs.py)")
    glyph = _GLYPHS[name]
    if glyph is PLAIN:
        return {"plain": True}
    out = {"glyph": glyph}
    if atlas in PLATE_ATLASES or name in PLATE_SPRITES:
        out["plate"] = True
    return out
