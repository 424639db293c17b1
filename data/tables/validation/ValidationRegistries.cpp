/*
 * Compares the names that table rows and screens use for sprites, colours, animation clips, sounds
 * and materials with the registries in the validation context, and records an error where one is
 * missing. The list helpers supply the fixed names; CheckRegistries walks them and the table rows,
 * and passes unit, hero and monster rows on to CheckMotions. Each group of registries has its own
 * read flag and its block is skipped while that flag is false, so registries and tables must be
 * filled before the call. No check stops the run at its first error.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "data/tables/Ability.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/Currency.h"
#include "data/tables/EraItem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/Item.h"
#include "data/tables/ProjectileSplit.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/ShopCurrency.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/SubjugationBuffIcon.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/validation/ValidationContext.h"

namespace Kestovar::validation {

namespace {

// "<prefix><from> … <prefix><to>", numbers written with at least `width` digits.
std::vector<std::string> Range(const std::string& prefix, int from, int to, int width = 1, const std::string& suffix = "") {
  // Both ends are included, so 1 to 4 gives four names, and a start above the end gives an empty
  // list.
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) {
    char number[16];
    // The star takes the width from the argument before the number and pads with zeros: width 2
    // turns 5 into 05 and leaves 12 as it is. The 16 bytes hold a 32-bit int with its sign and
    // terminator; a width above 15 would be cut short by snprintf.
    std::snprintf(number, sizeof number, "%0*d", width, i);
    names.push_back(prefix + number + suffix);
  }
  return names;
}

// The two arguments must be different vectors, because insert may not read from the vector it is
// growing.
void Append(std::vector<std::string>& to, const std::vector<std::string>& from) { to.insert(to.end(), from.begin(), from.end()); }

// Sprites the screens ask for by name.
std::vector<std::pair<const char*, std::vector<std::string>>> FixedSprites() {
  // Single names are written out here, and the numbered series are added by the Append calls
  // below.
  std::vector<std::string> dynamic = {
      "Dynamic_Icon_Barracks_Near", "Dynamic_Icon_Barracks_Far", "Dynamic_Icon_Barracks_Defense",
      "Dynamic_Icon_Type_Near", "Dynamic_Icon_Type_Far", "Dynamic_Icon_Type_Defense", "Dynamic_Frame_GradeB",
      "Dynamic_Frame_GradeA", "Dynamic_Frame_GradeS", "Dynamic_Icon_Grade_B", "Dynamic_Icon_Grade_A",
      "Dynamic_Icon_Grade_S", "Dynamic_Icon_Monster1", "Dynamic_Icon_Monster2", "Dynamic_Icon_Monster3",
      "Dynamic_Icon_Goods_GameMoney", "Dynamic_Icon_Goods_Material", "Dynamic_Icon_Goods_Gem",
      "Dynamic_Icon_HeroTicket01", "Dynamic_Icon_HeroTicket02", "Dynamic_Icon_SeasonalGoldCapacity",
      "Dynamic_Icon_GameMoneyCapacity", "Dynamic_Icon_QuestCoin", "Dynamic_Icon_QuestComplete", "Dynamic_Icon_EraUp",
      "Dynamic_Icon_Farm", "Dynamic_Icon_Barracks_FarLock", "Dynamic_Icon_Barracks_DefenseLock",
      "Dynamic_HeroBack_Normal", "Dynamic_HeroBack_Rare", "Dynamic_HeroBack_Unique", "Dynamic_Upgrade_Good",
      "Dynamic_Upgrade_Normal", "Dynamic_Upgrade_Bad"};
  // Width 2 yields Dynamic_Icon_MoneyReward01 to Dynamic_Icon_MoneyReward05; with the default
  // width the zero would be missing and other names would be asked for.
  Append(dynamic, Range("Dynamic_Icon_MoneyReward", 1, 5, 2));
  // The default width of 1 adds no zero, so this yields Bottom_Hero_Stand_1 to
  // Bottom_Hero_Stand_4.
  Append(dynamic, Range("Bottom_Hero_Stand_", 1, 4));
  std::vector<std::string> skill = {"Skill_Icon_Skill_DefenseA", "Skill_Icon_Skill_DefenseB", "Skill_Icon_Skill_FarA",
                                    "Skill_Icon_Skill_FarB"};
  // Each pair holds the atlas to search and the names expected in it. The result is built anew on
  // each call and owns its strings, which is cheap enough as CheckRegistries walks it once.
  return {{"DynamicAtlas", dynamic},
          {"IngameAtlas",
           {"Ingame_Icon_Goods_GameMoney", "Ingame_Icon_Goods_Material", "Ingame_Icon_Goods_Gem", "Ingame_Node_MainNormal",
            "Ingame_Node_MainDisabled", "Ingame_Node_MainClear", "Ingame_Node_Boss", "Ingame_Node_Boss_Disabled",
            "Ingame_Node_MiniBoss", "Ingame_Node_MiniBoss_Disabled", "Ingame_Node_SubNormal", "Ingame_Node_SubClear",
            "Ingame_Progress_FacilityUI_Gauge", "Ingame_Progress_FacilityUI_Gauge_Auto"}},
          {"CommonAtlas", {"Common_Btn_Default_Cash", "Common_Btn_Default_Yes"}},
          {"EmblemAtlas", {"23", "Emblem_Game"}},
          {"SkillAtlas", skill},
          {"DynamicShopAtlas", {"Shop_PiggyBank", "Shop_QuestPass"}}};
}

// CheckRegistries looks up each key in both the text and the image colours, so a key added here
// needs an entry in both. The list is built on the first call and the returned reference stays
// valid until the program ends.
const std::vector<std::string>& Colours() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {
        "SP_Plus", "ProgressFill_Max", "ProgressFill_Normal", "MinusRed", "ItemLabBG_Disable", "ItemLabBG_Active",
        "ItemLabBG_Normal", "ItemLabCha_Disable", "ItemLab_NodeState_UnLock", "Image_Disable", "Image_CardItemBg",
        "CardRank_Normal", "CardRank_Rare", "CardRank_Unique", "BarracksType_Far", "ItemBattle_HPHero",
        "ItemBattle_HPBoss", "ItemBattleback_Normal", "Default_UIBlack", "Default_White", "Default_Red",
        "Default_Brown", "Default_Blue", "Default_Black", "Default_Green", "Hero_Upgrade_Max", "Hero_Upgrade_Unique",
        "Hero_Upgrade_Rare", "BarracksType_Near", "BarracksType_Defense"};
    return k;
  }();
  return keys;
}

// Clips that must exist whether or not a table row names them. A missing clip that rows name as
// well is reported once from this list and again by CheckMotions for each such row.
const std::vector<std::string>& Clips() {
  static const std::vector<std::string> keys = {
      "Effect_Heal", "Effect_Stun", "Effect_Poisning", "Effect_Burns", "Effect_Berserk", "Effect_Defense_Up",
      "Effect_Power_Up", "Effect_Power_Buff", "Effect_HP_Buff", "Effect_Energy_Shield", "Effect_Hidden",
      "Effect_Summons", "Unit_Death_Effect", "Mon_Death_Effect", "Unit_Death_Hero", "Unit_Attack_Sword",
      "Unit_Attack_Bow", "Unit_Attack_Shield", "Hero_Attack_Sword", "Hero_Attack_Archer", "Hero_Attack_Fighter",
      "Hero_Attack_Spear", "Hero_Attack_Assassin", "Hero_Attack_Beast", "Hero_Attack_Axe", "Hero_Attack_Shield",
      "Hero_Attack_Bard", "Mon_Attack_Melee", "Mon_Attack_Ranged", "Mon_Attack_Tanker", "Mon_Attack_MiddleBoss",
      "Mon_Attack_Boss", "Effect_Hit_Slash", "Effect_Hit_Blunt", "Effect_Hit_Heavy", "Proj_BowArrow", "Proj_BowHit",
      "Proj_DartArrow", "Proj_DartHit", "Proj_MagicArrow", "Proj_MagicHit"};
  return keys;
}

// A key listed here must be registered and also have a length above 0, which is stricter than the
// clip and material lists, where being present is enough.
const std::vector<std::string>& Sounds() {
  static const std::vector<std::string> keys = {
      "bgm_vorel_main", "bgm_vorel_stage", "bgm_boss", "bgm_hidden", "bgm_subjugation_main", "bgm_subjugation_stage",
      "ui_vorel_basic_btn", "ui_vorel_reward_btn", "effect_vorel_open", "effect_vorel_product", "effect_vorel_boom",
      "effect_vorel_big_clear", "effect_vorel_get_reward", "effect_vorel_get_gold", "effect_vorel_healing",
      "effect_vorel_impact_1", "effect_vorel_lodge", "effect_vorel_mining", "effect_vorel_slot_start",
      "effect_vorel_slot_result_1", "effect_vorel_slot_result_2", "effect_vorel_slot_result_3", "effect_facility_work",
      "effect_vorel_battle_axe_1", "effect_vorel_battle_basic_attack", "effect_vorel_battle_basic_death",
      "effect_vorel_battle_big_death", "effect_vorel_battle_bow_1", "effect_vorel_battle_bow_2",
      "effect_vorel_battle_explosion_1", "effect_vorel_battle_explosion_2", "effect_vorel_battle_explosion_3",
      "effect_vorel_battle_explosion_5", "effect_vorel_battle_hero_death", "effect_vorel_battle_mob_boss_death",
      "effect_vorel_battle_music_1", "effect_vorel_battle_music_2", "effect_vorel_battle_music_3",
      "effect_vorel_battle_poison", "effect_vorel_battle_punch_1", "effect_vorel_battle_punch_2",
      "effect_vorel_battle_shield_1", "effect_vorel_battle_spear_1", "effect_vorel_battle_spear_2",
      "effect_vorel_battle_sword_1", "effect_vorel_battle_thunder_1", "effct_vorel_battle_claw_1"};
  return keys;
}

// Keys that must be present in the material registry; no table column is checked against that
// registry here.
const std::vector<std::string>& MaterialKeys() {
  static const std::vector<std::string> keys = {"effectLevelUp", "effectGetCash", "effectGetCashEvent", "hitMaterial",
                                                "GrayScaleFacility", "Ice", "Poisoning", "Burn"};
  return keys;
}

// The motion names of one row. Callers fill it by position, and as the members share one type,
// reordering them would swap the names without a compile error. The attack is required, while an
// empty effect or projectile means the row has none.
struct Motions {
  std::string attack, effect, projectile;
};

// Tests the three names independently, so one row can give up to four errors: one for the attack,
// one for the effect and two for the projectile. The table and key serve only to label them.
void CheckMotions(ValidationContext& context, std::string_view table, const std::string& key, const Motions& m) {
  const auto& clips = context.registries.clips;
  // The attack name is looked up even when it is blank, so it gets no exemption as the effect and
  // projectile do.
  auto attack = clips.find(m.attack);
  if (attack == clips.end()) {
    context.Error(table, key, "attack_motion", "no Animations clip " + m.attack);
  } else if (attack->second.events.size() != 1 || attack->second.events[0] != "Attack") {
    // Reached for a clip with no event, with several, or with a single one of another name. The
    // size is tested first, so events[0] is read only when there is exactly one entry.
    context.Error(table, key, "attack_motion", "the clip " + m.attack + " must carry exactly one \"Attack\" event");
  }
  if (!m.effect.empty() && !clips.count(m.effect)) context.Error(table, key, "effect_motion", "no Animations clip " + m.effect);
  if (m.projectile.empty()) return;
  // One column value yields a projectile name and a hit name. Each is looked up by itself, so the
  // error names the part that is missing rather than the whole column value.
  const ProjectileSplit split = ProjectileSplit::Of(m.projectile);
  // Either part may be empty and is then skipped. The pointers refer to the local split, which
  // outlives the loop.
  for (const std::string* name : {&split.projectile, &split.hit}) {
    if (!name->empty() && !clips.count(*name)) {
      context.Error(table, key, "effect_projectile_motion", "no Animations clip " + *name);
    }
  }
}

}  // namespace

// The four blocks do not depend on each other; their order decides only the order of the messages.
void CheckRegistries(ValidationContext& context) {
  const auto& reg = context.registries;
  // This one flag covers the sprites as well as both colour registries.
  if (reg.configRead) {
    // Shared by the row checks below. The column is passed beside the value because the error has
    // to say which cell to correct; the atlas is part of the rule, so the same name in another
    // atlas does not count.
    auto sprite = [&](std::string_view table, const std::string& key, const char* column, const std::string& name,
                      const char* atlas) {
      if (!reg.HasSprite(atlas, name)) context.Error(table, key, column, "no sprite " + name + " in " + atlas);
    };
    context.ForRows(context.Get<BarracksBasic>(), [&](const BarracksBasicData& r, const std::string& k) { sprite("BarracksBasic", k, "barracks_icon", r.barracks_icon(), "DynamicAtlas"); });
    // Body and face pictures come from separate atlases, so a unit needs an entry in each.
    context.ForRows(context.Get<BarracksUnit>(), [&](const BarracksUnitData& r, const std::string& k) {
      sprite("BarracksUnit", k, "unit_icon", r.unit_icon(), "UnitBodyAtlas");
      sprite("BarracksUnit", k, "face_icon", r.face_icon(), "UnitFaceAtlas");
    });
    // The prefab column is checked as a sprite name too, in the same atlas as the icon. A hero can
    // therefore give four errors, one for each column.
    context.ForRows(context.Get<HeroBasic>(), [&](const HeroBasicData& r, const std::string& k) {
      sprite("HeroBasic", k, "icon", r.icon(), "UnitBodyAtlas");
      sprite("HeroBasic", k, "prefab", r.prefab(), "UnitBodyAtlas");
      sprite("HeroBasic", k, "face_icon", r.face_icon(), "UnitFaceAtlas");
      sprite("HeroBasic", k, "shop_icon", r.shop_icon(), "HeroCardAtlas");
    });
    context.ForRows(context.Get<BattleMonster>(), [&](const BattleMonsterData& r, const std::string& k) {
      sprite("BattleMonster", k, "icon", r.icon(), "UnitBodyAtlas");
      sprite("BattleMonster", k, "face_icon", r.face_icon(), "UnitFaceAtlas");
    });
    // Currencies, items and era items take their icons from the atlas that also serves the
    // barracks and quest icons.
    context.ForRows(context.Get<Currency>(), [&](const CurrencyData& r, const std::string& k) { sprite("Currency", k, "icon", r.icon(), "DynamicAtlas"); });
    context.ForRows(context.Get<Item>(), [&](const ItemData& r, const std::string& k) { sprite("Item", k, "icon", r.icon(), "DynamicAtlas"); });
    context.ForRows(context.Get<EraItem>(), [&](const EraItemData& r, const std::string& k) { sprite("EraItem", k, "icon", r.icon(), "DynamicAtlas"); });
    context.ForRows(context.Get<SubjugationChapter>(), [&](const SubjugationChapterData& r, const std::string& k) { sprite("SubjugationChapter", k, "island_img", r.island_img(), "MapAtlas"); });
    // Skills, abilities and subjugation buffs share one atlas, so moving an icon out of it affects
    // the checks of three tables.
    context.ForRows(context.Get<HeroSkill>(), [&](const HeroSkillData& r, const std::string& k) { sprite("HeroSkill", k, "icon", r.icon(), "SkillAtlas"); });
    context.ForRows(context.Get<Ability>(), [&](const AbilityData& r, const std::string& k) { sprite("Ability", k, "icon", r.icon(), "SkillAtlas"); });
    context.ForRows(context.Get<SubjugationBuffIcon>(), [&](const SubjugationBuffIconData& r, const std::string& k) { sprite("SubjugationBuffIcon", k, "icon", r.icon(), "SkillAtlas"); });
    context.ForRows(context.Get<ShopCurrency>(), [&](const ShopCurrencyData& r, const std::string& k) { sprite("ShopCurrency", k, "icon", r.icon(), "DynamicShopAtlas"); });
    context.ForRows(context.Get<ShopPackage>(), [&](const ShopPackageData& r, const std::string& k) { sprite("ShopPackage", k, "goods_img", r.goods_img(), "DynamicShopAtlas"); });
    context.ForRows(context.Get<QuestBasic>(), [&](const QuestBasicData& r, const std::string& k) { sprite("QuestBasic", k, "icon", r.icon(), "DynamicAtlas"); });
    // No table row is at fault here, so the atlas stands in the key's place and the sprite name in
    // the column's. The loop keeps the returned temporary alive until it ends.
    for (const auto& [atlas, names] : FixedSprites()) {
      for (const auto& name : names) {
        if (!reg.HasSprite(atlas, name)) context.Error("Config", atlas, name, "the sprite is missing; a screen asks for it");
      }
    }
    // A key missing from both registries gives two errors, one under each name, since the two are
    // maintained as separate lists.
    for (const auto& key : Colours()) {
      if (!reg.textColours.count(key)) context.Error("Config", "TextColorDefines", key, "the colour is missing");
      if (!reg.imageColours.count(key)) context.Error("Config", "ImageColorDefines", key, "the colour is missing");
    }
    // The maps hold how often each key was listed. This pass goes over the registered keys rather
    // than the required ones, so a duplicate is found even if Colours does not name it.
    for (const auto* list : {&reg.textColours, &reg.imageColours}) {
      for (const auto& [key, count] : *list) {
        if (count > 1) {
          // The address of the map being walked tells which of the two names to print.
          context.Error("Config", list == &reg.textColours ? "TextColorDefines" : "ImageColorDefines", key,
                        "listed " + std::to_string(count) + " times");
        }
      }
    }
  }
  // The rows of the three fighting tables are checked first, then the fixed list. Both need the
  // clip registry, so both sit behind its flag.
  if (reg.clipsRead) {
    context.ForRows(context.Get<BarracksUnit>(), [&](const BarracksUnitData& r, const std::string& k) {
      // The braces copy the three columns into a temporary Motions that lives until the call
      // returns. Their order has to be attack, effect, projectile.
      CheckMotions(context, "BarracksUnit", k, {r.attack_motion(), r.effect_motion(), r.effect_projectile_motion()});
    });
    context.ForRows(context.Get<HeroBasic>(), [&](const HeroBasicData& r, const std::string& k) {
      CheckMotions(context, "HeroBasic", k, {r.attack_motion(), r.effect_motion(), r.effect_projectile_motion()});
    });
    context.ForRows(context.Get<BattleMonster>(), [&](const BattleMonsterData& r, const std::string& k) {
      CheckMotions(context, "BattleMonster", k, {r.attack_motion(), r.effect_motion(), r.effect_projectile_motion()});
    });
    // Only presence is tested here; the rule about a single Attack event applies to clips that a
    // row uses as its attack motion.
    for (const auto& key : Clips()) {
      if (!reg.clips.count(key)) context.Error("Animations", key, "", "the clip is missing");
    }
  }
  if (reg.soundsRead) {
    for (const auto& key : Sounds()) {
      auto it = reg.sounds.find(key);
      // The missing case has to come first, because the length is read through the iterator.
      if (it == reg.sounds.end()) {
        context.Error("SoundPlayer", key, "", "the sound is missing");
      } else if (!(it->second > 0)) {
        // The negated comparison rejects zero and negative lengths, and would reject a NaN as well
        // if the length is a floating-point number.
        context.Error("SoundPlayer", key, "length", "must be above 0");
      }
    }
  }
  if (reg.materialsRead) {
    // A missing material is reported under its own key with an empty column, as a missing clip or
    // sound is.
    for (const auto& key : MaterialKeys()) {
      if (!reg.materials.count(key)) context.Error("Materials", key, "", "the material is missing");
    }
  }
}

}  // namespace Kestovar::validation
