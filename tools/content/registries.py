"""The four registries: colours and sprite atlases, sounds, animation clips and materials.

No drawn art or audio ships: a sprite is a named, sized, coloured shape with the colour picture
glyphs.py chooses for it, and a sound a named length."""

import glyphs
from tables import TABLES

ICON = [64, 64]
BODY = [96, 128]
FACE = [64, 64]
CARD = [128, 176]
MAP = [512, 256]
NODE = [56, 56]
BUTTON = [160, 64]

PROPERTY_COLOUR = {1: "#E57373FF", 2: "#64B5F6FF", 3: "#FFD54FFF"}
BOSS_COLOUR = "#9575CDFF"
GRADE_COLOUR = {1: "#7CB342FF", 2: "#1E88E5FF", 3: "#8E24AAFF"}


def sprite(name, size, colour, label=None):
    s = {"name": name, "size": size, "color": colour}
    if label:
        s["label"] = label
    return s


def rows(name):
    return TABLES[name].rows


def dynamic_atlas():
    out = []
    fixed = [
        ("Dynamic_Icon_Barracks_Near", PROPERTY_COLOUR[1]), ("Dynamic_Icon_Barracks_Far", PROPERTY_COLOUR[2]),
        ("Dynamic_Icon_Barracks_Defense", PROPERTY_COLOUR[3]), ("Dynamic_Icon_Type_Near", PROPERTY_COLOUR[1]),
        ("Dynamic_Icon_Type_Far", PROPERTY_COLOUR[2]), ("Dynamic_Icon_Type_Defense", PROPERTY_COLOUR[3]),
        ("Dynamic_Frame_GradeB", GRADE_COLOUR[1]), ("Dynamic_Frame_GradeA", GRADE_COLOUR[2]),
        ("Dynamic_Frame_GradeS", GRADE_COLOUR[3]), ("Dynamic_Icon_Grade_B", GRADE_COLOUR[1]),
        ("Dynamic_Icon_Grade_A", GRADE_COLOUR[2]), ("Dynamic_Icon_Grade_S", GRADE_COLOUR[3]),
        ("Dynamic_Icon_Monster1", PROPERTY_COLOUR[1]), ("Dynamic_Icon_Monster2", PROPERTY_COLOUR[2]),
        ("Dynamic_Icon_Monster3", PROPERTY_COLOUR[3]), ("Dynamic_Icon_Goods_GameMoney", "#FFC107FF"),
        ("Dynamic_Icon_Goods_Material", "#8BC34AFF"), ("Dynamic_Icon_Goods_Gem", "#4FC3F7FF"),
        ("Dynamic_Icon_HeroTicket01", "#BCAAA4FF"), ("Dynamic_Icon_HeroTicket02", "#CE93D8FF"),
        ("Dynamic_Icon_SeasonalGoldCapacity", "#FFD54FFF"), ("Dynamic_Icon_GameMoneyCapacity", "#FFCA28FF"),
    ]
    fixed += [(f"Dynamic_Icon_MoneyReward0{i}", "#FFC107FF") for i in range(1, 6)]
    fixed += [("Dynamic_Icon_QuestCoin", "#FFB74DFF"), ("Dynamic_Icon_QuestComplete", "#66BB6AFF"),
              ("Dynamic_Icon_EraUp", "#FF7043FF"), ("Dynamic_Icon_Farm", "#A1887FFF"),
              ("Dynamic_Icon_Barracks_FarLock", "#9E9E9EFF"), ("Dynamic_Icon_Barracks_DefenseLock", "#9E9E9EFF")]
    # The grade badges stay shapes: their letter is the point.
    grade_letters = {"Dynamic_Icon_Grade_B": "B", "Dynamic_Icon_Grade_A": "A", "Dynamic_Icon_Grade_S": "S"}
    for name, colour in fixed:
        out.append(sprite(name, ICON, colour, grade_letters.get(name)))
    for e in range(1, 9):
        out.append(sprite(f"Dynamic_Era_Back_{e:02d}", [256, 128], ERA_BACK[e - 1]))
    for e in range(1, 9):
        out.append(sprite(f"Dynamic_Icon_ClassEmblem_{e}", ICON, ERA_BACK[e - 1]))
    for i in range(1, 5):
        out.append(sprite(f"Bottom_Hero_Stand_{i}", [128, 64], "#8D6E63FF"))
    for name, colour in (("Dynamic_HeroBack_Normal", GRADE_COLOUR[1]), ("Dynamic_HeroBack_Rare", GRADE_COLOUR[2]),
                         ("Dynamic_HeroBack_Unique", GRADE_COLOUR[3]), ("Dynamic_Upgrade_Good", "#FFB300FF"),
                         ("Dynamic_Upgrade_Normal", "#90A4AEFF"), ("Dynamic_Upgrade_Bad", "#757575FF")):
        out.append(sprite(name, CARD if "HeroBack" in name else ICON, colour))
    table_icons = [
        ("Dynamic_Icon_Goods_Rune", "#7E57C2FF"), ("Dynamic_Icon_Torch", "#FF7043FF"),
        ("Dynamic_Icon_SToken", "#AB47BCFF"), ("Dynamic_Icon_Potion_S", "#EF9A9AFF"),
        ("Dynamic_Icon_Potion_R", "#E57373FF"), ("Dynamic_Icon_Potion_L", "#C62828FF"),
        ("Dynamic_Icon_SkipTicket", "#26C6DAFF"), ("Dynamic_Icon_Piece_Rune", "#9575CDFF"),
        ("Dynamic_Icon_Piece_Potion", "#F48FB1FF"), ("Dynamic_Icon_Piece_Scroll", "#BCAAA4FF"),
        ("Dynamic_Icon_FeverCoin", "#FFEE58FF"),
    ]
    for name, colour in table_icons:
        out.append(sprite(name, ICON, colour))
    for q in rows("QuestBasic"):
        out.append(sprite(q["icon"], ICON, "#FFB74DFF"))
    for name in ("Dynamic_Icon_Achievement_1_1", "Dynamic_Icon_Achievement_1_2", "Dynamic_Icon_Achievement_1_3",
                 "Dynamic_Icon_Achievement_2_1", "Dynamic_Icon_Achievement_2_2", "Dynamic_Icon_Achievement_2_3",
                 "Dynamic_Icon_Achievement_19_0"):
        out.append(sprite(name, ICON, "#FFCA28FF"))
    return out


def ingame_atlas():
    names = [("Ingame_Icon_Goods_GameMoney", ICON, "#FFC107FF"), ("Ingame_Icon_Goods_Material", ICON, "#8BC34AFF"),
             ("Ingame_Icon_Goods_Gem", ICON, "#4FC3F7FF")]
    for node, colour in (("MainNormal", "#FFF8E1FF"), ("MainDisabled", "#9E9E9EFF"), ("MainClear", "#66BB6AFF"),
                         ("Boss", "#E53935FF"), ("Boss_Disabled", "#757575FF"), ("MiniBoss", "#FB8C00FF"),
                         ("MiniBoss_Disabled", "#757575FF"), ("SubNormal", "#B3E5FCFF"), ("SubClear", "#29B6F6FF")):
        names.append((f"Ingame_Node_{node}", NODE, colour))
    names += [("Ingame_Progress_FacilityUI_Gauge", [128, 16], "#66BB6AFF"),
              ("Ingame_Progress_FacilityUI_Gauge_Auto", [128, 16], "#FFB300FF")]
    names.append(("Ingame_Arrow_Focus", ICON, "#FFEB3BFF"))
    names.append(("Ingame_Icon_Plus", ICON, "#66BB6AFF"))
    names += [(n, s, c) for n, s, c, _ in glyphs.WORLD]
    return [sprite(n, s, c) for n, s, c in names]


def unit_body_atlas():
    out = []
    for u in rows("BarracksUnit"):
        out.append(sprite(u["unit_icon"], BODY, PROPERTY_COLOUR[u["barracks_idx"]], f"Unit {u['idx']}"))
    for h in rows("HeroBasic"):
        out.append(sprite(h["icon"], BODY, PROPERTY_COLOUR[h["property_type"]], f"Hero {h['idx']}"))
    for m in rows("BattleMonster"):
        colour = BOSS_COLOUR if m["grade"] > 1 else PROPERTY_COLOUR[m["property_type"]]
        out.append(sprite(m["icon"], BODY, colour, f"Monster {m['idx']}"))
    for e in range(1, 9):
        out.append(sprite(f"Unit_W_Miner_{e:02d}", BODY, "#A1887FFF", f"Farmer {e}"))
    return out


def unit_face_atlas():
    out = []
    for u in rows("BarracksUnit"):
        out.append(sprite(u["face_icon"], FACE, PROPERTY_COLOUR[u["barracks_idx"]]))
    for h in rows("HeroBasic"):
        out.append(sprite(h["face_icon"], FACE, PROPERTY_COLOUR[h["property_type"]]))
    for m in rows("BattleMonster"):
        colour = BOSS_COLOUR if m["grade"] > 1 else PROPERTY_COLOUR[m["property_type"]]
        out.append(sprite(m["face_icon"], FACE, colour))
    return out


def skill_atlas():
    names = ["Skill_Icon_Skill_DefenseA", "Skill_Icon_Skill_DefenseB", "Skill_Icon_Skill_FarA",
             "Skill_Icon_Skill_FarB"]
    names += [f"Skill_Icon_Stat_{t}" for t in (1, 2, 3, 4, 5, 6, 7, 9)]
    names += [a["icon"] for a in rows("Ability")]
    names += [b["icon"] for b in rows("SubjugationBuffIcon")]
    return [sprite(n, ICON, "#7986CBFF") for n in names]


def shop_atlas():
    out = [sprite(c["icon"], [128, 128], "#4FC3F7FF") for c in rows("ShopCurrency")]
    for p in rows("ShopPackage"):
        out.append(sprite(p["goods_img"], [256, 192], "#FFB74DFF"))
        out.append(sprite(p["goods_img"] + "_Small", [128, 96], "#FFB74DFF"))
    out.append(sprite("Shop_PiggyBank", [128, 128], "#F48FB1FF"))
    out.append(sprite("Shop_QuestPass", [128, 128], "#FFD54FFF"))
    return out


def screen_sprites():
    """The pictures of the main screens: the pager's tabs and buttons, the loading overlay, the intro cuts."""
    out = [sprite(f"Bottom_Tab_{tab}", [128, 128], "#FFE082FF")
           for tab in ("Hero", "Farm", "Village", "Stage", "Subjugation")]
    out += [sprite("Bottom_Icon_Lock", ICON, "#9E9E9EFF"), sprite("Bottom_Btn_CreateUnit", [128, 128], "#66BB6AFF"),
            sprite("Bottom_Btn_Quest", ICON, "#FFB74DFF")]
    # The advertisement buttons' marks: a video to watch, or none for an ads-free player.
    out += [sprite("Common_Icon_Ads", ICON, "#EF5350FF"), sprite("Common_Icon_NoAds", ICON, "#66BB6AFF")]
    out += [sprite("Loading_Normal", [512, 512], "#8D6E63FF"), sprite("Loading_Event", [512, 512], "#BA68C8FF"),
            sprite("Loading_Spinner", [128, 128], "#FFFFFFFF")]
    out += [sprite(f"Intro_Cut_{i:02d}", [512, 512], "#5C6BC0FF") for i in range(1, 9)]
    return out


ERA_BACK = ["#8D6E63FF", "#A1887FFF", "#78909CFF", "#5C6BC0FF", "#7E57C2FF", "#26A69AFF", "#8D8D8DFF", "#FFB74DFF",
            "#BDBDBDFF"]

COLOURS = [
    ("SP_Plus", "#43A047"), ("ProgressFill_Max", "#FFB300"), ("ProgressFill_Normal", "#66BB6A"),
    ("MinusRed", "#E53935"), ("ItemLabBG_Disable", "#9E9E9E"), ("ItemLabBG_Active", "#FFCA28"),
    ("ItemLabBG_Normal", "#FFF8E1"), ("ItemLabCha_Disable", "#616161"), ("ItemLab_NodeState_UnLock", "#AED581"),
    ("Image_Disable", "#757575"), ("Image_CardItemBg", "#FFFFFF"), ("CardRank_Normal", "#7CB342"),
    ("CardRank_Rare", "#1E88E5"), ("CardRank_Unique", "#8E24AA"), ("BarracksType_Far", "#64B5F6"),
    ("ItemBattle_HPHero", "#43A047"), ("ItemBattle_HPBoss", "#E53935"), ("ItemBattleback_Normal", "#424242"),
    ("Default_UIBlack", "#212121"), ("Default_White", "#FFFFFF"), ("Default_Red", "#E53935"),
    ("Default_Brown", "#6D4C41"), ("Default_Blue", "#1E88E5"), ("Default_Black", "#000000"),
    ("Default_Green", "#43A047"), ("Hero_Upgrade_Max", "#FFB300"), ("Hero_Upgrade_Unique", "#AB47BC"),
    ("Hero_Upgrade_Rare", "#42A5F5"), ("BarracksType_Near", "#E57373"), ("BarracksType_Defense", "#FFD54F"),
] + [(f"EraBack{i:02d}", ERA_BACK[i - 1][:7]) for i in range(1, 10)]


def config():
    colours = [{"key_string": k, "color": c + "FF"} for k, c in COLOURS]
    atlases = {
        "managerAtlas": [],
        "DynamicAtlas": dynamic_atlas(),
        "DynamicShopAtlas": shop_atlas(),
        "CommonAtlas": [sprite("Common_Btn_Default_Cash", BUTTON, "#4FC3F7FF"),
                        sprite("Common_Btn_Default_Yes", BUTTON, "#66BB6AFF")] + screen_sprites(),
        "UnitBodyAtlas": unit_body_atlas(),
        "UnitFaceAtlas": unit_face_atlas(),
        "EmblemAtlas": [sprite("23", ICON, "#FF7043FF", "Era"), sprite("Emblem_Game", [256, 256], "#FFB74DFF")] + [
            sprite(e["icon"], ICON, ERA_BACK[e["idx"] - 1]) for e in rows("Era")],
        "FarmAtlas": [],
        "TotemAtlas": [],
        "IngamePopupBgAtlas": [],
        "HeroCardAtlas": [sprite(h["shop_icon"], CARD, GRADE_COLOUR[h["grade"]]) for h in rows("HeroBasic")],
        "IngameAtlas": ingame_atlas(),
        "SkillAtlas": skill_atlas(),
        "MapAtlas": [sprite(c["prefab_chapeter_map"], MAP, "#81C784FF") for c in rows("BattleChapter")] + [
            sprite(s["island_img"], MAP, "#4DB6ACFF") for s in rows("SubjugationChapter")],
    }
    for atlas, sprites in atlases.items():
        for s in sprites:
            s.update(glyphs.look(atlas, s["name"]))
    return {"TextColorDefines": colours, "EventTextColorDefines": [], "ImageColorDefines": colours,
            "EventImageColorDefines": [], "atlases": atlases}


MUSIC = ["bgm_vorel_main", "bgm_vorel_stage", "bgm_boss", "bgm_hidden", "bgm_subjugation_main",
         "bgm_subjugation_stage"]
# key: (length in seconds, tone in Hz)
EFFECTS = {
    "ui_vorel_basic_btn": (0.2, 880), "ui_vorel_reward_btn": (0.5, 988),
    "effect_vorel_open": (0.8, 659), "effect_vorel_product": (0.3, 784), "effect_vorel_boom": (1.0, 110),
    "effect_vorel_big_clear": (1.5, 523), "effect_vorel_get_reward": (0.8, 1047), "effect_vorel_get_gold": (0.5, 1175),
    "effect_vorel_healing": (1.0, 698), "effect_vorel_impact_1": (0.4, 147), "effect_vorel_lodge": (0.6, 392),
    "effect_vorel_mining": (0.4, 330), "effect_vorel_slot_start": (2.0, 440), "effect_vorel_slot_result_1": (0.8, 1319),
    "effect_vorel_slot_result_2": (0.8, 1047), "effect_vorel_slot_result_3": (0.8, 784),
    "effect_facility_work": (0.5, 294),
    "effect_vorel_battle_axe_1": (0.4, 196), "effect_vorel_battle_basic_attack": (0.15, 262),
    "effect_vorel_battle_basic_death": (0.4, 175), "effect_vorel_battle_big_death": (0.8, 98),
    "effect_vorel_battle_bow_1": (0.3, 523), "effect_vorel_battle_bow_2": (0.3, 587),
    "effect_vorel_battle_explosion_1": (0.6, 82), "effect_vorel_battle_explosion_2": (0.6, 87),
    "effect_vorel_battle_explosion_3": (0.7, 73), "effect_vorel_battle_explosion_5": (0.8, 65),
    "effect_vorel_battle_hero_death": (0.8, 147), "effect_vorel_battle_mob_boss_death": (0.8, 110),
    "effect_vorel_battle_music_1": (0.5, 659), "effect_vorel_battle_music_2": (0.5, 740),
    "effect_vorel_battle_music_3": (0.5, 831), "effect_vorel_battle_poison": (0.5, 233),
    "effect_vorel_battle_punch_1": (0.3, 165), "effect_vorel_battle_punch_2": (0.3, 156),
    "effect_vorel_battle_shield_1": (0.4, 208), "effect_vorel_battle_spear_1": (0.4, 370),
    "effect_vorel_battle_spear_2": (0.4, 349), "effect_vorel_battle_sword_1": (0.3, 440),
    "effect_vorel_battle_thunder_1": (0.8, 55), "effct_vorel_battle_claw_1": (0.3, 311),
}


def sounds():
    out = [{"soundKey": k, "length": 90.0, "tone": 220, "music": True} for k in MUSIC]
    out += [{"soundKey": k, "length": length, "tone": tone} for k, (length, tone) in EFFECTS.items()]
    return {"SoundDataList": out}


def clip(key, length, loop=False, attack_at=None):
    events = [] if attack_at is None else [{"name": "Attack", "time": attack_at}]
    return {"animationKey": key, "length": length, "loop": loop, "events": events}


def animations():
    out = []
    lasting = {"Effect_Stun", "Effect_Poisning", "Effect_Burns", "Effect_Berserk", "Effect_Defense_Up",
               "Effect_Power_Up", "Effect_Power_Buff", "Effect_HP_Buff", "Effect_Energy_Shield", "Effect_Hidden"}
    for key in ("Effect_Heal", "Effect_Stun", "Effect_Poisning", "Effect_Burns", "Effect_Berserk",
                "Effect_Defense_Up", "Effect_Power_Up", "Effect_Power_Buff", "Effect_HP_Buff",
                "Effect_Energy_Shield", "Effect_Hidden", "Effect_Summons"):
        out.append(clip(key, 1.0, key in lasting))
    for key in ("Unit_Death_Effect", "Mon_Death_Effect", "Unit_Death_Hero"):
        out.append(clip(key, 0.8))
    # The attack motions take the place of the attack state's looping clip: a fighter stays in that state
    # while its target is in reach and strikes once a loop, so they loop too (a clip that ran once would
    # leave every fighter swinging at the air after its first blow).
    for key in ("Unit_Attack_Sword", "Unit_Attack_Bow", "Unit_Attack_Shield"):
        out.append(clip(key, 0.6, True, attack_at=0.35))
    for family in ("Sword", "Archer", "Fighter", "Spear", "Assassin", "Beast", "Axe", "Shield", "Bard"):
        out.append(clip(f"Hero_Attack_{family}", 0.8, True, attack_at=0.45))
    for kind in ("Melee", "Ranged", "Tanker", "MiddleBoss", "Boss"):
        big = kind in ("MiddleBoss", "Boss")
        out.append(clip(f"Mon_Attack_{kind}", 1.0 if big else 0.7, True, attack_at=0.6 if big else 0.4))
    for key in ("Effect_Hit_Slash", "Effect_Hit_Blunt", "Effect_Hit_Heavy"):
        out.append(clip(key, 0.4))
    for kind in ("Bow", "Dart", "Magic"):
        out.append(clip(f"Proj_{kind}Arrow", 0.4))
        out.append(clip(f"Proj_{kind}Hit", 0.4))
    return {"AnimationDataList": out}


def materials():
    return {"MaterialDataList": [
        {"materialKey": "effectLevelUp", "tint": "#FFF59DFF", "mode": "add"},
        {"materialKey": "effectGetCash", "tint": "#80DEEAFF", "mode": "add"},
        {"materialKey": "effectGetCashEvent", "tint": "#F48FB1FF", "mode": "add"},
        {"materialKey": "hitMaterial", "tint": "#FFFFFFFF", "mode": "flash"},
        {"materialKey": "GrayScaleFacility", "tint": "#FFFFFFFF", "mode": "grayscale"},
        {"materialKey": "Ice", "tint": "#81D4FAFF", "mode": "multiply"},
        {"materialKey": "Poisoning", "tint": "#9CCC65FF", "mode": "multiply"},
        {"materialKey": "Burn", "tint": "#FF7043FF", "mode": "multiply"},
    ]}


def documents():
    return {"Config": config(), "SoundPlayer": sounds(), "Animations": animations(), "Materials": materials()}
