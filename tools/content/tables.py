"""The 69 design tables: columns, keys and rows."""

from formulas import (
    CHAPTERS, ERAS, FARM_BONUS, REFERENCE_LEVEL, STAGES_PER_CHAPTER, UNIT_MAX, UNIT_RANGE, UNIT_SPEED,
    UPGRADE_MAX_LEVEL, R, Weights, best_unit, era_of_chapter, family_of_chapter, monster_sp, product_cost,
    research_cost, sig3, split_counts, stage_energy, stage_money, stage_total, unit_atk, unit_hp, unit_id,
    upgrade_cost,
)

I, F, S, IL, SL, B = "int", "float", "string", "int[]", "string[]", "big"


class Table:
    def __init__(self, name, key, columns, rows=None):
        self.name = name
        self.key = key
        self.columns = columns          # [(name, type)] in declaration order
        self.rows = rows or []


TABLES = {}


def table(name, key, columns, rows=None):
    t = Table(name, key, columns, rows)
    TABLES[name] = t
    return t


def cols(spec):
    """'a:int b:big c' -> [(a, int), (b, big), (c, int)]"""
    out = []
    for item in spec.split():
        name, _, kind = item.partition(":")
        out.append((name, kind or I))
    return out


# ---------------------------------------------------------------------------------------------
# Village, economy and shared lookups
# ---------------------------------------------------------------------------------------------

table("BarracksBasic", ["idx"], cols("idx property_type order open_cost barracks_prefab:string barracks_icon:string"), [
    dict(idx=1, property_type=1, order=0, open_cost=0, barracks_prefab="Barracks_Melee",
         barracks_icon="Dynamic_Icon_Barracks_Near"),
    dict(idx=2, property_type=2, order=1, open_cost=500, barracks_prefab="Barracks_Ranged",
         barracks_icon="Dynamic_Icon_Barracks_Far"),
    dict(idx=3, property_type=3, order=2, open_cost=3000, barracks_prefab="Barracks_Tanker",
         barracks_icon="Dynamic_Icon_Barracks_Defense"),
])

UNIT_COLUMNS = cols(
    "idx barracks_idx unit_horizontal open_era_idx open_cost:big product_cost barracks_upgrade_max_level "
    "unit_atk unit_hp atk_speed unit_ingame_speed unit_speed unit_atk_range unit_prefab:string unit_icon:string "
    "face_icon:string attack_motion:string effect_prefab:string effect_motion:string effect_projectile:string "
    "effect_projectile_motion:string")

UNIT_LOOK = {
    1: dict(attack_motion="Unit_Attack_Sword", effect_prefab="Effect/Hit/Slash", effect_motion="Effect_Hit_Slash",
            effect_projectile="", effect_projectile_motion=""),
    2: dict(attack_motion="Unit_Attack_Bow", effect_prefab="", effect_motion="",
            effect_projectile="Effect/Proj/Bow{0}", effect_projectile_motion="Proj_Bow{0}"),
    3: dict(attack_motion="Unit_Attack_Shield", effect_prefab="Effect/Hit/Blunt", effect_motion="Effect_Hit_Blunt",
            effect_projectile="", effect_projectile_motion=""),
}


def unit_row(idx, b, l, horizontal, era, open_cost, cost, max_level, atk, hp):
    row = dict(idx=idx, barracks_idx=b, unit_horizontal=horizontal, open_era_idx=era, open_cost=str(open_cost),
               product_cost=cost, barracks_upgrade_max_level=max_level, unit_atk=atk, unit_hp=hp, atk_speed=1000,
               unit_ingame_speed=400, unit_speed=UNIT_SPEED[b], unit_atk_range=UNIT_RANGE[b],
               unit_prefab=f"Unit/Barracks_{b}_{l}", unit_icon=f"Unit_Body_{idx}", face_icon=f"Unit_Face_{idx}")
    row.update(UNIT_LOOK[b])
    return row


units = []
for b in (1, 2, 3):
    for l in (1, 2, 3):
        for t in range(l, 9):
            units.append(unit_row(unit_id(b, l, t), b, l, l, t, research_cost(b, l, t), product_cost(b, l, t),
                                  UPGRADE_MAX_LEVEL[t - 1], unit_atk(b, l, t), unit_hp(b, l, t)))
# The tutorial army: never researchable and outside the laboratory.
for idx, b, hp, atk in ((9101, 1, 300000, 30000), (9201, 2, 180000, 45000), (9301, 3, 600000, 15000)):
    units.append(unit_row(idx, b, 1, 0, 99, 0, 0, 1, atk, hp))
table("BarracksUnit", ["idx"], UNIT_COLUMNS, units)
UNITS = {u["idx"]: u for u in units}

table("BarracksUpgrade", ["level"], cols("level atk_incre hp_incre cost:big"), [
    dict(level=L, atk_incre=0 if L == 1 else 40, hp_incre=0 if L == 1 else 40, cost=str(upgrade_cost(L)))
    for L in range(1, 101)])

table("Farm", ["order"], cols("order era_gourp cost_currency_idx cost_value"), [
    dict(order=k, era_gourp=e, cost_currency_idx=2, cost_value=0 if k == 1 else 20 * k * k)
    for k, e in zip(range(1, 11), (1, 1, 1, 2, 2, 3, 4, 5, 6, 7))])

table("FarmUpgrade", ["level"], cols("level era_gourp product_gold cost_currency_idx cost_value"), [
    dict(level=L, era_gourp=min(8, 1 + (L - 1) // 10), product_gold=R(10 * 1.16 ** (L - 1)), cost_currency_idx=2,
         cost_value=0 if L == 1 else R(30 * 1.14 ** (L - 2)))
    for L in range(1, 81)])


def fire_torches(e):
    """Torches the fire stages of era e's chapters give (two fire stages per chapter, c torches each)."""
    return sum(2 * c for c in range(1, CHAPTERS + 1) if era_of_chapter(c) == e)


table("Era", ["idx"], cols("idx name:string short_name:string item_idx item_value unit_max farm_bonus "
                           "start_img:string icon:string fire_deco:string"), [
    dict(idx=e, name=f"str_era_name_{e}", short_name=f"str_era_short_name_{e}", item_idx=1,
         item_value=0 if e == 1 else fire_torches(e - 1), unit_max=UNIT_MAX[e - 1], farm_bonus=FARM_BONUS[e - 1],
         start_img=f"Era_Start_{e}", icon=f"Emblem_Era_{e}", fire_deco=f"Fire_Deco_{e}")
    for e in range(1, ERAS + 1)])

table("EraItem", ["idx"], cols("idx name:string icon:string"),
      [dict(idx=1, name="str_item_name_1", icon="Dynamic_Icon_Torch")])

table("ContentsOpen", ["idx"], cols("idx stage value"), [
    dict(idx=i, stage=s, value=v) for i, s, v in (
        (2, 2, 1), (3, 4, 1), (101, 12, 1), (104, 30, 1), (1001, 4, 1), (1002, 3, 1), (1004, 2, 1), (1005, 6, 1),
        (1006, 8, 1), (1007, 5, 1), (1008, 3, 1), (1009, 10, 1), (1010, 7, 1), (10001, -1, 3))])

CURRENCY_ICONS = {1: "Dynamic_Icon_Goods_GameMoney", 2: "Dynamic_Icon_Goods_Material", 3: "Dynamic_Icon_Goods_Gem",
                  4: "Dynamic_Icon_Goods_Rune", 101: "Dynamic_Icon_HeroTicket01", 102: "Dynamic_Icon_HeroTicket02"}
CURRENCY_GEMS = {1: 0, 2: 0, 3: 1, 4: 0, 101: 100, 102: 300}
table("Currency", ["idx"], cols("idx name:string desc:string gem_value icon:string"), [
    dict(idx=i, name=f"str_currency_name_{i}", desc=f"str_currency_desc_{i}", gem_value=CURRENCY_GEMS[i], icon=icon)
    for i, icon in CURRENCY_ICONS.items()])

ITEM_ICONS = {1: "Dynamic_Icon_Torch", 2: "Dynamic_Icon_QuestCoin", 101: "Dynamic_Icon_HeroTicket01",
              102: "Dynamic_Icon_HeroTicket02", 201: "Dynamic_Icon_SToken", 301: "Dynamic_Icon_Potion_S",
              302: "Dynamic_Icon_Potion_R", 303: "Dynamic_Icon_Potion_L", 401: "Dynamic_Icon_SkipTicket",
              501: "Dynamic_Icon_Piece_Rune", 502: "Dynamic_Icon_Piece_Potion", 503: "Dynamic_Icon_Piece_Scroll",
              40001: "Dynamic_Icon_FeverCoin"}
table("Item", ["idx"], cols("idx name:string desc:string gem_value icon:string"), [
    dict(idx=i, name=f"str_item_name_{i}", desc=f"str_item_desc_{i}", gem_value={101: 100, 102: 300}.get(i, 0),
         icon=icon) for i, icon in ITEM_ICONS.items()])

table("Potion", ["idx"], cols("idx recovery_time"),
      [dict(idx=i, recovery_time=t) for i, t in ((301, 120), (302, 300), (303, 900))])

SP_WEIGHTS = {0: (1000, 1000, 1000, 100, 1000, 2000), 100: (1000, 1000, 500, 1000, 1000, 500),
              1000: (1000, 1000, 1000, 100, 1000, 2000), 1100: (1000, 1000, 500, 1000, 1000, 500)}
table("Sp", ["idx"], cols("idx value"), [
    dict(idx=base + k + 1, value=v) for base, values in SP_WEIGHTS.items() for k, v in enumerate(values)])

table("LocalPush", ["idx"], cols("idx title:string desc:string"), [
    dict(idx=i, title=f"str_push_title_{i}", desc=f"str_push_desc_{i}") for i in (1, 2, 4, 5, 7)])

table("Push", ["idx"], cols("idx name:string desc:string"))

DEFINES = [
    ("barracks_production_cost_divide", 100), ("sp_correction_value", 100), ("melee_unit_sp_value", 10),
    ("offline_max_time", 28800), ("offline_min_time", 600), ("force_update_version", 0),
    ("upgrade_default_value", 29), ("hero_hp_recovery_defult_time", 600),
    ("hero_gacha_normal_free_cooltime", 14400), ("hero_gacha_special_free_cooltime", 86400),
    ("farm_treasure_time", 600), ("daily_dungeon_admission_time", 600),
    ("daily_dungeon_additional_admission_time", 300), ("subjugation_produce_unit_max_vlaue", 60),
    ("dialog_time", 15), ("farm_gathering_time", 10), ("farm_moving_time", 5),
    ("speed_booster_increment_value", 200), ("profit_booster_increment_value", 200),
    ("farm_finding_noraml_gem_value", 5), ("farm_finding_ad_gem_value", 20),
    ("farm_finding_noraml_delay_time", 300), ("farm_finding_ad_delay_time", 900), ("farm_finding_ad_hold_time", 60),
    ("farm_treasure_unit_value", 3), ("farm_treasure_min_value", 20), ("farm_treasure_max_value", 51),
    ("farm_treasure_currency_idx", 3), ("last_era_torches_max_value", 28), ("rabit_cooltime", 600),
    ("rabit_gem_min_value", 5), ("rabit_gem_max_value", 11), ("rabit_gem_maintain_time", 30),
    ("default_gold", 500), ("default_energe", 100), ("default_gem", 100), ("booster_max_limit_time", 14400),
    ("booster_increment_time", 1800), ("damage_decre", 5), ("damage_decre_cooltime", 100),
    ("damage_decre_maintain_time", 300), ("stage_continue_start_hp", 50), ("daily_dungeon_hero_regen_time", 10),
    ("battle_stage_warning_value", 10), ("stage_continue_gem_value", 30), ("auto_battle_count_down", 5),
    ("subjugation_clearing_sp_rate", 50), ("subjugation_revival_a_hero_gem_cost", 30),
    ("subjugation_revival_s_hero_gem_cost", 60), ("first_normal_draw_hero_idx", 10101),
    ("first_special_draw_hero_idx", 10202), ("second_special_draw_hero_idx", 10103), ("hero_gem_value_b", 20),
    ("hero_gem_value_a", 60), ("hero_gem_value_s", 200), ("hero_hp_recovery_gem_max_cost", 100),
    ("hero_hp_time_recovery_gem_min_cost", 5), ("hero_upgrade_reset_gem_value", 10),
    ("hero_upgrade_reset_gem_value_a", 20), ("hero_upgrade_reset_gem_value_s", 50),
    ("skill_reset_gem_min_value", 50), ("skill_reset_gem_max_value", 500), ("b_grade_skill_rune_max_value", 1210),
    ("a_grade_skill_rune_max_value", 2420), ("s_grade_skill_rune_max_value", 7150),
    ("shop_daily_goods_ad_views", 3), ("shop_daily_goods_ad_cooltime", 300), ("adfly_apear_condition", 50),
    ("showup_time", 120), ("flying_time", 30), ("reward_gold_value", 300), ("tutorial_mask", 1),
    ("event_gacha_tutorial_machine_time", 3),
]
table("Define", ["idx"], cols("idx:string value"), [dict(idx=k, value=v) for k, v in DEFINES])

# ---------------------------------------------------------------------------------------------
# Heroes, battle, subjugation and dungeon
# ---------------------------------------------------------------------------------------------

# family: (name, property, attack motion suffix, projectile kind, HeroUpgrade column word)
HERO_FAMILIES = {
    1: ("Sword", 1, None, "sword"), 2: ("Archer", 2, "Bow", "archer"), 3: ("Fighter", 1, None, "fighter"),
    4: ("Spear", 1, None, "spear"), 5: ("Assassin", 2, "Dart", "assassin"), 6: ("Beast", 1, None, "animal"),
    7: ("Axe", 3, None, "ax"), 8: ("Shield", 3, None, "shield"), 9: ("Bard", 2, "Magic", "music"),
}
HERO_ATK = {1: (120, 300, 700), 2: (156, 390, 910), 3: (72, 180, 420)}
HERO_HP = {1: (1500, 3600, 8000), 2: (1050, 2520, 5600), 3: (2400, 5760, 12800)}
HERO_SPEED = {1: 1000, 2: 900, 3: 800}
HERO_RANGE = {1: 1500, 2: 6500, 3: 1500}
HERO_AURA = {2: 10001, 3: 10002}            # grade 1-2 ranged and tanker heroes
HERO_SIGNATURE = {8: 10012, 9: 10011}      # grade-3 shield and bard heroes carry the stronger aura


def hero_skill_count(grade):
    return 5 if grade == 3 else 3


heroes = []
for f, (family, prop, proj, _) in HERO_FAMILIES.items():
    for g in (1, 2, 3):
        idx = 10000 + 100 * f + g
        atk, hp = HERO_ATK[prop][g - 1], HERO_HP[prop][g - 1]
        if g == 3:
            ability = HERO_SIGNATURE.get(f, 20000 + 100 * f + 3)
        else:
            ability = HERO_AURA.get(prop, -1)
        row = dict(idx=idx, grade=g, ability_idx=ability, ability_sp=0, name=f"str_hero_name_{idx}",
                   dialog=[f"str_hero_dialog_{f}_{i}" for i in (1, 2, 3)], scale=(1300, 1500, 1700)[g - 1],
                   atk=atk, hp=hp, speed=HERO_SPEED[prop], atk_range=HERO_RANGE[prop], property_type=prop,
                   atk_speed=1000, sp=100 * R((hp + 3 * atk) / 100), icon=f"Hero_{idx}", face_icon=f"Hero_Face_{idx}",
                   shop_icon=f"HeroCard_{idx}", prefab=f"Hero_{idx}", attack_motion=f"Hero_Attack_{family}")
        if proj is None:
            row.update(effect_prefab="Effect/Hit/Heavy", effect_motion="Effect_Hit_Heavy", effect_projectile="",
                       effect_projectile_motion="")
        else:
            row.update(effect_prefab="", effect_motion="", effect_projectile=f"Effect/Proj/{proj}{{0}}",
                       effect_projectile_motion=f"Proj_{proj}{{0}}")
        row["hero_skill_idx"] = [10 * idx + o for o in range(1, hero_skill_count(g) + 1)]
        row["hero_info_atk_speed"] = 1000
        heroes.append(row)
table("HeroBasic", ["idx"], cols(
    "idx grade ability_idx ability_sp name:string dialog:string[] scale atk hp speed atk_range property_type "
    "atk_speed sp icon:string face_icon:string shop_icon:string prefab:string attack_motion:string "
    "effect_prefab:string effect_motion:string effect_projectile:string effect_projectile_motion:string "
    "hero_skill_idx:int[] hero_info_atk_speed"), heroes)
HEROES = {h["idx"]: h for h in heroes}

# HeroUpgrade stat columns and the base they grow from.
HERO_UPGRADE_STATS = []
for prefix, g in (("b", 1), ("a", 2)):
    for word, prop in (("melee", 1), ("ranged", 2), ("defense", 3)):
        HERO_UPGRADE_STATS.append((f"{prefix}_{word}_atk_upgrade_value", HERO_ATK[prop][g - 1]))
        HERO_UPGRADE_STATS.append((f"{prefix}_{word}_hp_upgrade_value", HERO_HP[prop][g - 1]))
for f, (_, prop, _, word) in HERO_FAMILIES.items():
    HERO_UPGRADE_STATS.append((f"s_{word}_atk_upgrade_value", HERO_ATK[prop][2]))
    HERO_UPGRADE_STATS.append((f"s_{word}_hp_upgrade_value", HERO_HP[prop][2]))
ROLL_FACTORS = (1.5, 1.0, 0.6)  # good, normal, bad


def stat_roll(base, level, share):
    return [max(1, R(base * share * 1.17 ** (level - 1) * m)) for m in ROLL_FACTORS]


hero_upgrades = []
for L in range(1, 31):
    row = dict(level=L)
    for column, base in HERO_UPGRADE_STATS:
        row[column] = stat_roll(base, L, 0.25)
    row["hpr_value"] = [15, 8, 3]
    row["rate"] = [15, 35, 50]
    row["need_card"] = 0 if L == 1 else -(-L // 2)
    for prefix, s in (("b", 1900), ("a", 4500), ("s", 10100)):
        row[f"{prefix}_sp_upgrade_value"] = stat_roll(s, L, 0.125)
    hero_upgrades.append(row)
table("HeroUpgrade", ["level"], [("level", I)] + [(c, IL) for c, _ in HERO_UPGRADE_STATS] + [
    ("hpr_value", IL), ("rate", IL), ("need_card", I), ("b_sp_upgrade_value", IL), ("a_sp_upgrade_value", IL),
    ("s_sp_upgrade_value", IL)], hero_upgrades)

SKILL_TYPES = {1: (2, 1, 3, 4, 9), 2: (2, 3, 1, 5, 6), 3: (1, 7, 2, 3, 5)}
UNLOCKS = {1: (-1, 0, -1), 2: (1, 3, -1), 3: (2, 3, 100), 4: (3, 3, 300), 5: (4, 5, 500)}


def skill_value(skill_type, grade):
    by_grade = {2: (5000, 12000, 30000), 1: (60000, 150000, 350000)}
    if skill_type in by_grade:
        return by_grade[skill_type][grade - 1]
    return {3: 20000, 4: 50, 5: 200, 6: 100, 7: 10, 9: 2000}[skill_type]


skills = []
for h in heroes:
    for o in range(1, hero_skill_count(h["grade"]) + 1):
        st = SKILL_TYPES[h["property_type"]][o - 1]
        prev, need_level, gems = UNLOCKS[o]
        skills.append(dict(idx=10 * h["idx"] + o, order=o, title=f"str_hero_skill_title_{st}",
                           desc=f"str_hero_skill_desc_{st}", icon=f"Skill_Icon_Stat_{st}", skill_type=st,
                           upgrade_value=skill_value(st, h["grade"]), max_level=10, need_currency_idx=4,
                           unlock_need_skill_idx=-1 if prev < 0 else 10 * h["idx"] + prev,
                           unlock_need_skill_level=need_level, unlock_need_gem_value=gems,
                           add_sp=(30, 80, 200)[h["grade"] - 1]))
table("HeroSkill", ["idx"], cols(
    "idx order title:string desc:string icon:string skill_type upgrade_value max_level need_currency_idx "
    "unlock_need_skill_idx unlock_need_skill_level unlock_need_gem_value add_sp"), skills)

SKILL_PRICE = {"b": (5, 7, 10), "a": (10, 14, 20), "s": (15, 20, 25, 30, 40)}
SKILL_PRICE_COLUMNS = [f"{g}_need_currency_value_skill_{i + 1}" for g, v in SKILL_PRICE.items() for i in range(len(v))]
skill_upgrades = []
for L in range(1, 11):
    row = dict(level=L)
    for g, factors in SKILL_PRICE.items():
        for i, k in enumerate(factors):
            row[f"{g}_need_currency_value_skill_{i + 1}"] = k * L
    skill_upgrades.append(row)
table("HeroSkillUpgrade", ["level"], [("level", I)] + [(c, I) for c in SKILL_PRICE_COLUMNS], skill_upgrades)

table("HeroRuneUpgrade", ["level"], cols("level atk_incre hp_incre need_rune"))

table("HeroFoothold", ["idx"], cols("idx open_type open_value"),
      [dict(idx=k, open_type=3, open_value=k) for k in range(1, 6)])

table("RandomHero", ["idx"], cols("idx grade:int[] rate:int[]"), [
    dict(idx=1, grade=[1, 2], rate=[85, 15]), dict(idx=2, grade=[1, 2, 3], rate=[50, 42, 8])])

MONSTER_TARGETS = [1, 2, 3, 4]
ALL_TARGETS = [1, 2, 3, 4, 5, 6]
# idx: ability_type, desc key id, attack_type, range, target_value, value_1, value_2, immune, attack_value
ABILITIES = [
    (101, 1, 101, 1, 1.5, 1, 30000, 3000, 0, 1), (201, 2, 201, 1, 2.0, 2, 1500, 0, 1, 1),
    (301, 3, 301, 1, 2.0, 2, 500, 2000, 1, 1), (601, 4, 601, 1, 2.0, 2, 1000, 0, 1, 1),
    (701, 6, 701, 1, 1.5, 1, 30000, 3000, 0, 1), (801, 5, 801, 1, 2.0, 2, 5000, 0, 0, 1),
    (901, 8, 901, 1, 1.5, 1, 1500, 0, 1, 1), (1001, 10, 1001, 1, 2.5, 3, 2000, 0, 1, 1),
    (1101, 7, 1101, 2, 3.0, 1, 0, 0, 0, 1), (1201, 9, 1201, 1, 1.5, 1, 0, 0, 0, 1),
    (2001, 11, 2001, 1, 2.5, 3, 20000, 4000, 0, 1), (10001, 101, 10001, 0, 4.0, 1, 10000, 0, 0, 10),
    (10002, 102, 10002, 0, 4.0, 1, 10000, 0, 0, 10), (10011, 101, 10001, 0, 5.0, 1, 20000, 0, 0, 20),
    (10012, 102, 10002, 0, 5.0, 1, 20000, 0, 0, 20), (20103, 2, 201, 1, 2.0, 2, 1500, 0, 1, 1),
    (20203, 11, 2001, 1, 2.5, 3, 25000, 3000, 0, 1), (20303, 4, 601, 1, 2.5, 3, 1000, 0, 1, 1),
    (20403, 3, 301, 1, 2.5, 3, 500, 3000, 1, 1), (20503, 1, 101, 3, 3.0, 2, 40000, 3000, 0, 1),
    (20603, 5, 801, 1, 2.0, 2, 8000, 0, 0, 1), (20703, 6, 701, 1, 2.0, 2, 40000, 2000, 0, 1),
]
abilities = [
    dict(idx=idx, ability_type=kind, name=f"str_ability_name_{idx}", desc=f"str_ability_desc_{desc}",
         icon=f"Skill_Icon_Ability_{idx}", effect="", attack_type=attack, range=rng, target_value=targets,
         target_type=MONSTER_TARGETS if idx < 10000 else ALL_TARGETS, value_1=v1, value_2=v2, immune=immune,
         attack_value=attack_value)
    for idx, kind, desc, attack, rng, targets, v1, v2, immune, attack_value in ABILITIES]
table("Ability", ["idx"], cols(
    "idx ability_type name:string desc:string icon:string effect:string attack_type range:float target_value "
    "target_type:int[] value_1 value_2 immune attack_value"), abilities)
ABILITY_TARGETS = {a["idx"]: a["target_value"] for a in abilities}

table("Buff", ["buff_idx"], cols(
    "buff_idx buff_name:string buff_icon:string buff_type target_type target_idx buff_value"))

# ---- monsters ----
MONSTER_KINDS = {1: "Melee", 2: "Ranged", 3: "Tanker", 8: "MiddleBoss", 9: "Boss"}
BOSS_ABILITY = {1: 201, 2: 801, 3: 2001, 4: 701, 5: 1001}
ORDINARY_LOOK = {
    1: dict(effect_prefab="Effect/Hit/Slash", effect_motion="Effect_Hit_Slash", effect_projectile="",
            effect_projectile_motion=""),
    2: dict(effect_prefab="", effect_motion="", effect_projectile="Effect/Proj/Magic{0}",
            effect_projectile_motion="Proj_Magic{0}"),
    3: dict(effect_prefab="Effect/Hit/Blunt", effect_motion="Effect_Hit_Blunt", effect_projectile="",
            effect_projectile_motion=""),
}
HEAVY_LOOK = dict(effect_prefab="Effect/Hit/Heavy", effect_motion="Effect_Hit_Heavy", effect_projectile="",
                  effect_projectile_motion="")
MONSTER_COLUMNS = cols(
    "idx property_type grade enforce_grade ability_idx atk hp speed atk_range scale atk_speed icon:string "
    "face_icon:string prefab:string attack_motion:string effect_prefab:string effect_motion:string "
    "effect_projectile:string effect_projectile_motion:string sp")


def monster_row(idx, kind, family, enforce, ability, hp, atk):
    if kind in (1, 2, 3):
        row = dict(idx=idx, property_type=kind, grade=1, enforce_grade=enforce, ability_idx=ability, atk=atk, hp=hp,
                   speed=UNIT_SPEED[kind], atk_range=UNIT_RANGE[kind], scale=1000)
    elif kind == 8:
        row = dict(idx=idx, property_type=1, grade=2, enforce_grade=enforce, ability_idx=ability, atk=atk, hp=hp,
                   speed=800, atk_range=1800, scale=1600)
    else:
        row = dict(idx=idx, property_type=1, grade=3, enforce_grade=enforce, ability_idx=ability, atk=atk, hp=hp,
                   speed=700, atk_range=2000, scale=2000)
    row.update(atk_speed=1000, icon=f"Mon_Body_{idx}", face_icon=f"Mon_Face_{idx}",
               prefab=f"Monster/{MONSTER_KINDS[kind]}_{family}", attack_motion=f"Mon_Attack_{MONSTER_KINDS[kind]}")
    row.update(ORDINARY_LOOK[kind] if kind in (1, 2, 3) else HEAVY_LOOK)
    row["sp"] = -1
    return row


def enforce_grade(f):
    return 1 if f <= 2 else (2 if f <= 4 else 3)


WEIGHTS = Weights(TABLES["Sp"].rows)
MONSTERS = {}


def add_monster(row):
    MONSTERS[row["idx"]] = row
    return row


def sp_of(idx, count):
    row = MONSTERS[idx]
    target = ABILITY_TARGETS[row["ability_idx"]] if row["ability_idx"] > 0 else -999
    return monster_sp(row, target, WEIGHTS, count)


def ordinary_ids(c):
    f = family_of_chapter(c)
    return [10000 * f + 1000 * k + c for k in (1, 2, 3)]


def stage_counts(c, p, factor=1.0):
    return split_counts(stage_total(c, p) * factor)


def ordinary_power(c, counts):
    return sum(sp_of(m, n) for m, n in zip(ordinary_ids(c), counts))


monsters = []
for c in range(1, CHAPTERS + 1):
    f, e = family_of_chapter(c), era_of_chapter(c)
    level_factor = 0.9 * 1.04 ** (REFERENCE_LEVEL[c - 1] - 1)
    for k in (1, 2, 3):
        unit = UNITS[best_unit(k, e)]
        ability = 1201 if k == 2 and c >= 4 else -1
        monsters.append(add_monster(monster_row(
            10000 * f + 1000 * k + c, k, f, enforce_grade(f), ability,
            int(sig3(unit["unit_hp"] * level_factor)), int(sig3(unit["unit_atk"] * level_factor)))))
    # Big monsters add about 10 % (middle boss) and 20 % (boss) to the power of their stage.
    # Of its share the middle boss has 60 % in hit points; the boss only 30 %, the rest in attack: a
    # boss with most of its power in hit points outlasted an army of equal power in the real battle,
    # so that the chapter-end bosses of the fourth era on were lost again and again at the planned
    # power ratio of 1.0 to 1.1.
    for k, position, share, hp_part, ability in ((8, 10, 0.1, 0.6, 301), (9, 20, 0.2, 0.3, BOSS_ABILITY[f])):
        p_power = ordinary_power(c, stage_counts(c, position))
        # Stored in whole units (the fraction of a small attack is dropped), then as thousandths.
        hp = min(int(sig3(share * hp_part * p_power)) * 1000, 2000000000)
        atk = int(sig3((share * p_power - hp / 1000) / ABILITY_TARGETS[ability])) * 1000
        monsters.append(add_monster(monster_row(10000 * f + 1000 * k + c, k, f, enforce_grade(f), ability, hp, atk)))
for family, base, rows in (
        ("T", 100, ((1, -1, 200000, 15000), (2, -1, 120000, 20000), (3, -1, 400000, 8000),
                    (8, 301, 6000000, 150000), (9, 201, 20000000, 300000))),
        ("D", 200, ((1, -1, 3000000, 150000), (2, 1201, 1800000, 220000), (3, -1, 6000000, 80000),
                    (8, 301, 40000000, 600000), (9, 201, 150000000, 1200000)))):
    for k, ability, hp, atk in rows:
        monsters.append(add_monster(monster_row(10000 + 1000 * k + base, k, family, 0, ability, hp, atk)))
table("BattleMonster", ["idx"], MONSTER_COLUMNS, monsters)

table("BattleChapter", ["idx"], cols(
    "idx name:string unlock_chapter_stage clear_reward_type clear_reward_idx clear_reward_value "
    "prefab_stage:string prefab_ingame:string prefab_chapeter_map:string"), [
    dict(idx=c, name=f"str_chapter_{c}", unlock_chapter_stage=20 * (c - 1) + 1, clear_reward_type=1,
         clear_reward_idx=3, clear_reward_value=50 + 50 * c, prefab_stage=f"Stage_Chapter_{c:02d}",
         prefab_ingame=f"Ingame_Chapter_{c:02d}", prefab_chapeter_map=f"Map_Chapter_{c:02d}")
    for c in range(1, CHAPTERS + 1)])


def stage_row(c, n, sub, boss, monster_idx, appear_value, rewards):
    return dict(chapter_group=c, stage_num=n, stage_sub=sub, boss=boss, monster_idx=monster_idx,
                appear_value=appear_value, clear_reward_type=[r[0] for r in rewards],
                clear_reward_idx=[r[1] for r in rewards], clear_reward_value=[r[2] for r in rewards])


def big_monster(c, k):
    return 10000 * family_of_chapter(c) + 1000 * k + c


stages = []
for n in range(1, CHAPTERS * STAGES_PER_CHAPTER + 1):
    c = -(-n // STAGES_PER_CHAPTER)
    p = n - STAGES_PER_CHAPTER * (c - 1)
    money, energy = stage_money(c), stage_energy(n)
    ids, counts = list(ordinary_ids(c)), stage_counts(c, p)
    rewards = [(1, 1, money), (1, 2, energy)]
    boss = -1
    if p in (5, 15):
        rewards.append((3, 1, c))
    if p == 10:
        boss = 2
        ids.append(big_monster(c, 8))
        counts.append(1)
        rewards += [(1, 3, 10), (3, 101, 1)]
    if p == 20:
        boss = 1
        ids.append(big_monster(c, 9))
        counts.append(1)
        rewards += [(1, 3, 30), (3, 102, 1)]
    stages.append(stage_row(c, n, -1, boss, ids, counts, rewards))
    if p in (8, 18):
        stages.append(stage_row(c, n, 1, -1, ordinary_ids(c), stage_counts(c, p, 1.3),
                                [(1, 1, money), (1, 2, 2 * energy), (1, 3, 20), (3, 301, 1)]))
    if p == 18:
        stages.append(stage_row(c, n, 2, -1, ordinary_ids(c) + [big_monster(c, 8)],
                                stage_counts(c, p, 1.5) + [1],
                                [(1, 1, money), (1, 2, 2 * energy), (1, 3, 40), (3, 101, 2)]))
stages.append(stage_row(0, 10001, -1, -1, [11100, 12100, 13100], [15, 10, 15], []))
stages.append(stage_row(0, 10002, -1, 1, [11100, 12100, 13100, 18100, 19100], [25, 20, 25, 2, 1], []))
table("BattleStage", ["stage_num", "stage_sub"], cols(
    "chapter_group stage_num stage_sub boss monster_idx:int[] appear_value:int[] clear_reward_type:int[] "
    "clear_reward_idx:int[] clear_reward_value:int[]"), stages)

table("SubjugationChapter", ["chapter"], cols("chapter increase_value unlock_era_idx name:string island_img:string"), [
    dict(chapter=i, increase_value=v, unlock_era_idx=e, name=f"str_subjugation_island_{i}",
         island_img=f"Map_Island_{i}") for i, v, e in ((1, 1000, 3), (2, 2500, 5), (3, 6000, 7), (4, 12000, 8))])


def subjugation_chapter(theme):
    return 1 if theme == 1 else min(14, 2 * theme - 1)


subjugation = []
for k in range(1, 41):
    theme = -(-k // 5)
    j = k - 5 * (theme - 1)
    c = subjugation_chapter(theme)
    ids, counts = list(ordinary_ids(c)), split_counts(60 * (0.5 + 0.1 * j))
    rewards = [(1, 1, stage_money(c) // 2), (1, 4, 10 * theme)]
    boss, ad_choice = -1, 0
    if j == 3:
        ids.append(big_monster(c, 8))
        counts.append(1)
        rewards.append((3, 101, 1))
        boss, ad_choice = 2, 1
    if j == 5:
        ids.append(big_monster(c, 9))
        counts.append(1)
        rewards += [(1, 3, 20), (3, 401, 1)]
        boss, ad_choice = 1, 1
    subjugation.append(dict(order=k, subjugation_chapter=theme, ad_choice=ad_choice, boss=boss, monster_idx=ids,
                            appear_value=counts, clear_reward_type=[r[0] for r in rewards],
                            clear_reward_idx=[r[1] for r in rewards], clear_reward_value=[r[2] for r in rewards]))
table("SubjugationStage", ["order"], cols(
    "order subjugation_chapter ad_choice boss monster_idx:int[] appear_value:int[] clear_reward_type:int[] "
    "clear_reward_idx:int[] clear_reward_value:int[]"), subjugation)

SUBJUGATION_BUFFS = [
    (101, "1_1", 1, -999, 1, 10, 1, 30), (102, "1_2", 1, -999, 2, 10, 1, 30), (103, "1_1", 1, 1, 1, 20, 1, 15),
    (104, "1_1", 1, 2, 1, 20, 1, 15), (105, "1_2", 1, 3, 2, 20, 1, 10), (201, "2_1", 2, -999, 1, 15, 2, 30),
    (202, "2_2", 2, -999, 2, 15, 2, 30), (203, "2_3", 2, -999, 3, 30, 2, 25), (204, "2_1", 2, 6, 1, 30, 2, 15),
    (301, "1_4", 1, 1, 4, 5, 3, 20), (302, "1_4", 1, 2, 4, 5, 3, 20), (303, "1_4", 1, 3, 4, 5, 3, 20),
    (304, "1_1", 1, -999, 1, 5, 3, 20), (305, "2_4", 2, -999, 4, 1, 3, 20), (401, "1_1", 1, -999, 1, 30, 4, 50),
    (402, "2_3", 2, -999, 3, 100, 4, 50),
]
table("SubjugationBuff", ["idx"], cols(
    "idx desc:string character_type property_type buff_type buff_value buff_choice_location rate"), [
    dict(idx=i, desc=f"str_subjugation_buff_desc_{d}", character_type=ct, property_type=pt, buff_type=bt,
         buff_value=bv, buff_choice_location=loc, rate=rate) for i, d, ct, pt, bt, bv, loc, rate in SUBJUGATION_BUFFS])

BUFF_ICONS = [(1, 1), (1, 2), (2, 1), (2, 2), (2, 3), (2, 4), (2, 5), (2, 6), (2, -999), (3, 1), (3, 2), (3, 3), (3, 4)]
table("SubjugationBuffIcon", ["column_type", "column_idx"], cols("idx column_type column_idx icon:string"), [
    dict(idx=i + 1, column_type=t, column_idx=c, icon=f"Skill_Icon_Subj_{t}_{abs(c)}")
    for i, (t, c) in enumerate(BUFF_ICONS)])

table("DailyDungeonMonster", ["idx"], cols("idx monster_idx point"), [
    dict(idx=i, monster_idx=m, point=p)
    for i, m, p in ((1, 11200, 1), (2, 12200, 1), (3, 13200, 1), (4, 18200, 10), (5, 19200, 50))])

waves = []
for w in range(1, 31):
    entries, needs = [1, 2, 3], [8, 6, 6]
    if w % 5 == 0:
        entries.append(4)
        needs.append(1)
    if w % 10 == 0:
        entries.append(5)
        needs.append(1)
    waves.append(dict(wave=w, next_wave=min(w + 1, 30), appear_monster_idx=entries, need_monster_value=needs,
                      hp_multiple=R(100 * 1.12 ** (w - 1)), bonus_point=0))
table("DailyDungeonWave", ["wave"], cols(
    "wave next_wave appear_monster_idx:int[] need_monster_value:int[] hp_multiple bonus_point"), waves)

table("DailyDungeonReward", ["idx"], cols(
    "idx reward_type reward_idx need_point exchange_reward_type exchange_reward_idx exchange_need_piece"), [
    dict(idx=1, reward_type=3, reward_idx=501, need_point=5, exchange_reward_type=1, exchange_reward_idx=4,
         exchange_need_piece=2),
    dict(idx=2, reward_type=3, reward_idx=502, need_point=10, exchange_reward_type=3, exchange_reward_idx=301,
         exchange_need_piece=3),
    dict(idx=3, reward_type=3, reward_idx=503, need_point=20, exchange_reward_type=3, exchange_reward_idx=101,
         exchange_need_piece=3)])

table("ScoutingPartyRune", ["level"], cols("level b_rune_value a_rune_value s_rune_value"))
table("ScoutingPartySlot", ["order"], cols("order gem_value"))

# ---------------------------------------------------------------------------------------------
# Quests, attendance, shop, events and the rest
# ---------------------------------------------------------------------------------------------

QUEST_TARGETS = {
    1: (1, (20, 30, 40, 50, 60, 70, 80, 90)),
    2: (2, (3, 22, 62, 102, 142, 182, 222, 262)),
    3: (3, (5, 80, 120, 150, 170, 185, 205, 220)),
    4: (11, (2700, 130000, 540000, 1400000, 3300000, 6800000, 13000000, 25000000)),
    5: (101, (1, 2, 3, 5, 5, 5, 10, 10)),
    6: (2, (8, 35, 75, 115, 155, 195, 235, 270)),
    7: (15, (30, 100, 200, 400, 600, 1000, 1500, 2000)),
    8: (17, (1, 1, 2, 2, 2, 3, 3, 3)),
    9: (3, (30, 100, 135, 160, 175, 195, 210, 225)),
    10: (102, (1, 4, 10, 18, 28, 40, 55, 70)),
    11: (2, (13, 50, 90, 130, 170, 210, 250, 280)),
    12: (None, (1, 1, 1, 1, 100, 150, 200, 300)),
}
quests = []
for e in range(1, ERAS + 1):
    for k in range(1, 13):
        qtype, targets = QUEST_TARGETS[k]
        if qtype is None:
            qtype = 1000 + e if e <= 4 else 16
        rewards = [(1, 3, 10 + 5 * e), (1, 2, 20 * e)]
        if k in (5, 10):
            rewards.append((3, 101, 1))
        if k == 12:
            rewards.append((3, 102, 1))
        quests.append(dict(quest_order=12 * (e - 1) + k, era_gourp=e, quest_type=qtype,
                           quest_value=str(targets[e - 1]), reward_type=[r[0] for r in rewards],
                           reward_idx=[r[1] for r in rewards], reward_value=[r[2] for r in rewards]))
table("Quest", ["quest_order"], cols(
    "quest_order era_gourp quest_type quest_value:big reward_type:int[] reward_idx:int[] reward_value:int[]"), quests)

QUEST_BASIC = [(1, 1, 1), (2, 2, 1), (3, 2, 1), (11, 1, 1), (12, 1, 0), (13, 1, 0), (14, 1, 0), (15, 1, 1),
               (16, 1, 0), (17, 1, 0), (101, 1, 1), (102, 2, 1), (1001, 2, 0), (1002, 2, 0), (1003, 2, 0),
               (1004, 2, 0)]
table("QuestBasic", ["idx"], cols("idx type shortcut title:string desc:string icon:string"), [
    dict(idx=i, type=t, shortcut=s, title=f"str_quest_basic_title_{i}", desc=f"str_quest_basic_desc_{i}",
         icon=f"Dynamic_Icon_Quest_{i}") for i, t, s in QUEST_BASIC])

QUEST_DAILY = [(1, 1, 3, (1, 3, 30), 1), (2, 1, 5, (1, 3, 50), 1), (3, 1, 1, (3, 101, 1), 1),
               (4, 1, 1, (1, 2, 100), 1), (5, 1, 100, (1, 3, 30), 1), (101, 1, 200, (1, 2, 50), 0),
               (102, 1, 1, (1, 3, 20), 0), (103, 1, 50, (1, 2, 50), 0), (104, 1, 100, (1, 3, 10), 0),
               (105, 1, 500, (3, 301, 1), 0), (106, 1, 5, (1, 3, 20), 0), (107, 1, 50, (1, 2, 50), 0),
               (108, 1, 2, (3, 301, 1), 0), (109, 3, 3, (1, 4, 30), 0), (110, 3, 20, (1, 3, 30), 0)]
table("QuestDaily", ["idx"], cols(
    "idx era_idx quest_value reward_type reward_idx reward_value reward_ad title:string"), [
    dict(idx=i, era_idx=e, quest_value=v, reward_type=r[0], reward_idx=r[1], reward_value=r[2], reward_ad=ad,
         title=f"str_quest_daily_title_{i}") for i, e, v, r, ad in QUEST_DAILY])

passes = []
for L in range(1, 33):
    free = [(1, 3, 20 + 5 * ((L - 1) // 4))]
    premium = [(1, 3, 50 + 10 * ((L - 1) // 4))]
    if L % 4 == 0:
        free.append((3, 101, 2))
        premium.append((3, 102, 1))
    if L % 8 == 0:
        premium.append((3, 201, 1))
    passes.append(dict(level=L, quest_count=3, reward_type=[r[0] for r in free], reward_idx=[r[1] for r in free],
                       reward_value=[r[2] for r in free], p_reward_type=[r[0] for r in premium],
                       p_reward_idx=[r[1] for r in premium], p_reward_value=[r[2] for r in premium]))
table("QuestPass", ["level"], cols(
    "level quest_count reward_type:int[] reward_idx:int[] reward_value:int[] p_reward_type:int[] "
    "p_reward_idx:int[] p_reward_value:int[]"), passes)

GOLD_TIERS = ["10000", "100000", "1000000", "10000000", "100000000", "1000000000"]
GOLD_REWARDS = [(1, 3, v) for v in (20, 30, 40, 60, 80, 100)]
GEM_TIERS = ["100", "500", "2000", "5000", "10000"]
GEM_REWARDS = [(3, 101, v) for v in (1, 1, 2, 2, 3)]
ENERGY_TIERS = ["500", "2000", "10000", "50000"]
ENERGY_REWARDS = [(1, 3, v) for v in (20, 30, 50, 80)]
achievements = []


def achievement(idx, group, kind, target, tiers, rewards):
    for order, (count, reward) in enumerate(zip(tiers, rewards), start=1):
        achievements.append(dict(idx=idx, order=order, type_group=group, achievement_type=kind,
                                 achievement_type_target_idx=target, achievement_type_count=count,
                                 achievement_reward_type=reward[0], achievement_reward_id=reward[1],
                                 achievement_reward_value=reward[2]))


achievement(1, 1, 1, 1, GOLD_TIERS, GOLD_REWARDS)
achievement(2, 1, 2, 1, GOLD_TIERS, GOLD_REWARDS)
achievement(3, 2, 1, 3, GEM_TIERS, GEM_REWARDS)
achievement(4, 2, 2, 3, GEM_TIERS, GEM_REWARDS)
achievement(5, 3, 1, 2, ENERGY_TIERS, ENERGY_REWARDS)
achievement(6, 3, 2, 2, ENERGY_TIERS, ENERGY_REWARDS)
achievement(1001, 1, 1, 1, ["50000"], [(1, 2, 30)])
achievement(1002, 1, 2, 3, ["30"], [(1, 2, 30)])
achievement(1003, 1, 19, 0, ["2"], [(1, 3, 20)])
table("Achievement", ["idx", "order"], cols(
    "idx order type_group achievement_type achievement_type_target_idx achievement_type_count:big "
    "achievement_reward_type achievement_reward_id achievement_reward_value"), achievements)

table("AchievementType", ["type_idx"], cols("type_idx type_name:string icon:string"), [
    dict(type_idx=t, type_name=f"str_achievement_type_{t}", icon=f"Dynamic_Icon_Achievement_{t}_{{0}}")
    for t in (1, 2, 19)])


def attendance_rewards(w, i):
    if i == 1:
        return [(1, 3, 20 + 10 * w)]
    if i == 2:
        return [(1, 2, 100 * w)]
    if i == 3:
        return [(3, 101, w)]
    if i == 4:
        return [(3, 301, 1 + w)]
    if i == 5:
        return [(1, 3, 30 + 10 * w)]
    if i == 6:
        return [(3, 401, w)]
    return {1: [(3, 102, 1), (1, 3, 100)], 2: [(3, 102, 2), (1, 3, 150)], 3: [(3, 102, 2), (1, 4, 100)],
            4: [(2, 10402, 5), (3, 201, 1), (1, 3, 200)]}[w]


def reward_columns(rewards):
    return dict(reward_type=[r[0] for r in rewards], reward_idx=[r[1] for r in rewards],
                reward_value=[r[2] for r in rewards])


attendance = []
for d in range(1, 29):
    w = -(-d // 7)
    attendance.append(dict(day=d, next_day=1 if d == 28 else d + 1, **reward_columns(attendance_rewards(w, d - 7 * (w - 1)))))
ATTENDANCE_COLUMNS = cols("day next_day reward_type:int[] reward_idx:int[] reward_value:int[]")
table("DailyAttendance", ["day"], ATTENDANCE_COLUMNS, attendance)
table("MonthlyAttendance", ["day"], ATTENDANCE_COLUMNS, [
    dict(day=7, next_day=14, **reward_columns([(1, 3, 50)])),
    dict(day=14, next_day=21, **reward_columns([(3, 101, 3)])),
    dict(day=21, next_day=28, **reward_columns([(3, 102, 2)])),
    dict(day=28, next_day=7, **reward_columns([(3, 201, 1), (1, 4, 200)]))])

# idx, group, order, reward, cost (type, idx, value), first_bonus_rate, product_id
SHOP_CURRENCY = [
    (1001, 1, 1, (1, 3, 60), (0, 0, 99), 200, "vorel_gem_001"),
    (1002, 1, 2, (1, 3, 330), (0, 0, 499), 200, "vorel_gem_002"),
    (1003, 1, 3, (1, 3, 700), (0, 0, 999), 200, "vorel_gem_003"),
    (1004, 1, 4, (1, 3, 1500), (0, 0, 1999), 200, "vorel_gem_004"),
    (1005, 1, 5, (1, 3, 4000), (0, 0, 4999), 200, "vorel_gem_005"),
    (1006, 1, 6, (1, 3, 8500), (0, 0, 9999), 200, "vorel_gem_006"),
    (2001, 2, 1, (1, 2, 100), (1, 3, 50), 0, ""),
    (2002, 2, 2, (1, 2, 550), (1, 3, 250), 0, ""),
    (2003, 2, 3, (1, 2, 1200), (1, 3, 500), 0, ""),
    (3001, 4, 1, (3, 401, 1), (1, 3, 30), 0, ""),
    (3002, 4, 2, (3, 401, 5), (1, 3, 140), 0, ""),
    (3003, 4, 3, (3, 401, 10), (1, 3, 270), 0, ""),
    (4101, 4, 4, (3, 301, 1), (1, 3, 20), 0, ""),
    (4201, 4, 5, (3, 302, 1), (1, 3, 45), 0, ""),
    (4301, 4, 6, (3, 303, 1), (1, 3, 120), 0, ""),
]
table("ShopCurrency", ["idx"], cols(
    "idx group order reward_type reward_idx reward_value cost_type cost_idx cost_value first_bonus_rate "
    "icon:string product_id:string"), [
    dict(idx=i, group=g, order=o, reward_type=r[0], reward_idx=r[1], reward_value=r[2], cost_type=c[0],
         cost_idx=c[1], cost_value=c[2], first_bonus_rate=bonus, icon=f"Shop_Currency_{i}", product_id=pid)
    for i, g, o, r, c, bonus, pid in SHOP_CURRENCY])

daily_goods = []


def daily(idx, order, reward, values, cost_type, cost_value, discount):
    daily_goods.append(dict(idx=idx, order=order, reward_type=reward[0], reward_idx=reward[1], reward_value=values,
                            cost_type=cost_type, cost_value=cost_value, discount_rate=discount))


daily(101, [1], (1, 3), [10, 30], 0, 0, [])
daily(102, [1], (1, 3), [20, 40], 0, 0, [])
daily(201, [2], (1, 1), [0, 0], 1, 30000, [])
daily(301, [3], (1, 2), [50, 150], 1, 400, [0, 30])
daily(302, [3], (3, 101), [1, 3], 1, 80000, [10, 30])
daily(303, [3], (3, 301), [1, 3], 1, 15000, [0, 20])
for h in heroes:
    g = h["grade"]
    daily(h["idx"], [4, 5, 6, 7], (2, h["idx"]), ([2, 4], [1, 2], [1, 1])[g - 1], 1, (20000, 60000, 200000)[g - 1],
          [0, 30])
daily(801, [8], (3, 101), [1, 2], 1, 90000, [0, 20])
daily(802, [8], (3, 102), [1, 1], 1, 280000, [0, 20])
daily(901, [9], (3, 302), [1, 2], 1, 40000, [0, 20])
daily(902, [9], (3, 303), [1, 1], 1, 100000, [0, 20])
daily(1001, [10], (3, 201), [1, 1], 1, 250000, [0, 10])
daily(1002, [10], (1, 4), [20, 50], 1, 2000, [0, 20])
daily(1101, [11], (3, 401), [1, 3], 1, 25000, [0, 20])
daily(1102, [11], (1, 2), [100, 200], 1, 400, [0, 20])
daily(1201, [12], (3, 101), [1, 1], 0, 0, [])
daily(1202, [12], (1, 2), [50, 100], 0, 0, [])
table("ShopDailyGoods", ["idx"], cols(
    "idx order:int[] reward_type reward_idx reward_value:int[] cost_type cost_value discount_rate:int[]"),
    daily_goods)

table("ShopHeroGacha", ["idx"], cols(
    "idx order name:string hero_rand_idx cost_ticket_idx cost_ticket_value:int[] confirmation_grade "
    "confirmation_count"), [
    dict(idx=1, order=1, name="str_gacha_name_1", hero_rand_idx=1, cost_ticket_idx=101, cost_ticket_value=[1, 5],
         confirmation_grade=2, confirmation_count=9),
    dict(idx=2, order=2, name="str_gacha_name_2", hero_rand_idx=2, cost_ticket_idx=102, cost_ticket_value=[1, 5],
         confirmation_grade=3, confirmation_count=29)])

PACKAGES = [
    (100001, 1, 0, 0, 1, [(1, 3, 1000), (3, 102, 10), (3, 201, 1)], 499, 70, "vorel_package_001"),
    (10001, 2, 1, 1, 1, [(1, 3, 300), (3, 101, 10), (1, 2, 500)], 199, 60, "vorel_package_101"),
    (10002, 2, 1, 2, -1, [(1, 2, 2000), (1, 3, 100)], 299, 40, "vorel_package_102"),
    (10003, 2, 1, 3, 3, [(3, 101, 20), (3, 102, 5)], 499, 50, "vorel_package_103"),
    (10004, 2, 1, 4, -1, [(3, 301, 10), (3, 302, 5), (3, 303, 2)], 299, 30, "vorel_package_104"),
    (10005, 2, 1, 5, 1, [(1, 3, 800), (3, 201, 1), (3, 102, 5)], 999, 60, "vorel_package_105"),
    (10006, 2, 1, 6, -1, [(3, 401, 10), (1, 4, 300), (1, 3, 200)], 499, 50, "vorel_package_106"),
]
for order, h in enumerate([x["idx"] for x in heroes if x["grade"] == 3], start=7):
    PACKAGES.append((h + 20000, 3, 1, order, 1, [(2, h, 10), (1, 3, 300), (3, 102, 3)], 999, 70,
                     f"vorel_package_h{h}"))
PACKAGES += [
    (40001, 4, 1, 16, -1, [(1, 3, 2500)], 1999, 30, "vorel_package_401"),
    (40002, 4, 1, 17, -1, [(1, 4, 1000), (1, 3, 300)], 999, 40, "vorel_package_402"),
]
table("ShopPackage", ["idx"], cols(
    "idx type priority order limit_count name:string desc:string reward_type:int[] reward_idx:int[] "
    "reward_value:int[] price sale_tag goods_img:string ingame_btn_icon:string product_id:string"), [
    dict(idx=i, type=t, priority=pr, order=o, limit_count=lim, name=f"str_package_name_{i}",
         desc=f"str_package_desc_{i}", **reward_columns(rw), price=price, sale_tag=tag, goods_img=f"Shop_Package_{i}",
         ingame_btn_icon="", product_id=pid) for i, t, pr, o, lim, rw, price, tag, pid in PACKAGES])

table("ShopPiggybank", ["idx"], cols(
    "idx name:string desc:string min max add_value price:string sale_tag icon:string product_id:string"), [
    dict(idx=1, name="str_shop_piggybank_name", desc="str_shop_piggybank_desc", min=300, max=3000, add_value=30,
         price="$4.99", sale_tag=80, icon="Shop_PiggyBank", product_id="vorel_piggybank_001")])

table("ShopQuestPass", ["idx"], cols(
    "idx name:string desc:string price sale_tag icon:string product_id:string"), [
    dict(idx=1, name="str_shop_questpass_name", desc="str_shop_questpass_desc", price=999, sale_tag=70,
         icon="Shop_QuestPass", product_id="vorel_pass_001")])

table("ShopVip", ["idx"], cols("idx name:string price product_id:string"), [
    dict(idx=100001, name="str_package_name_100001", price=499, product_id="vorel_package_001")])

# Tables the game never reads: they ship empty, with the key column they are looked up by.
table("ShopCardpack", ["idx"], cols(
    "idx name:string desc:string random_card_idx guarantee_manager_type guarantee_grade price_idx price_value "
    "gem_price resource_prefeb:string stage"))
table("EventGachaRandom", ["idx", "order"], cols(
    "idx order reward_type reward_idx reward_value:big ratio jackpot_grade"))
table("HistoryCondition", ["idx"], cols(
    "idx main_category sub_category group_id number unlock_type unlock_target_idx unlock_value conversation_idx "
    "icon:string"))
table("PackageGroup", ["group"], cols(
    "group reward_type:int[] reward_idx:int[] reward_value:int[] reward_icon:string[]"))
table("ShopBeggar", ["idx"], cols("idx cost_type cost_id cost_value_min cost_value_max"))
table("ShopBeggarGacha", ["level"], cols(
    "level c_class b_class a_class cost_type_0 cost_id_0 cost_value_0:big cost_type_1 cost_id_1 cost_value_1"))
table("Card", ["idx"], cols(
    "idx name:string type grade buff_object buff_type buff_value price_value gem_price img:string point bonus_type "
    "shop_ratio shop_stage"))
table("Conversation", ["idx", "order"], cols(
    "idx order left str_key:string resource_bg:string left_character_icon:string right_character_icon:string"))
table("HistoryList", ["idx"], cols("idx main_category sub_category group_id type_name:string icon:string"))
table("EventAuto", ["type", "level"], cols("type level auto_manager_buff_value"))
table("EventDate", ["idx"], cols(
    "idx name:string start_time:string end_time:string stage_idx event_reward_idx"))
table("EventGacha", ["level"], cols(
    "level value:big upgrade_cost:big time auto_manager_buff_value gacha_cost:big gacha_cost_increment random_idx "
    "gacha_mana_cost gold_random_idx"))
table("EventMission", ["stage_idx", "order"], cols("stage_idx order value:big get_beggar_popup"))
table("EventPassReward", ["type"], cols(
    "type name:string desc:string reward_type:int[] reward_idx:int[] reward_value:int[]"))
table("EventReward", ["idx", "order"], cols(
    "idx order reward_type reward_idx reward_value premium_reward_type premium_reward_idx premium_reward_value"))
table("EventStage", ["idx"], cols(
    "idx city_name:string city_desc:string stage_bg_color:string stage_deco:string stage_icon:string "
    "loading_icon:string"))
table("SampleTable", ["idx", "idx"], cols("idx name:string"))

# Localize is written by localize.py; it is registered here so the table list is complete.
table("Localize", ["idx"], cols("idx:string ko:string en:string ja:string tw:string"))
