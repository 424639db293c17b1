/*
 * Sells a reset of one hero's skills: the player pays gems, gets runes back and the skill levels
 * return to 0. Awake reads the price limits, then Init works out the rune refund and the gem price
 * for a hero and keeps both for OnClickReset. The tap charges exactly those shown values, resets
 * the levels, requests a save, opens the reward list, and finally tells the opener and hides. A
 * runeCount or price of zero is the shared sign that there is nothing to sell.
 */
#include "heroes_shop/PopupHeroSkillReset.h"

#include <algorithm>
#include <string>

#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "heroes_shop/HeroSkillPrice.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {
// The reward kind and the two currency ids as SetReward takes them: the price is charged in kCash
// and the refund is paid in kRune.
constexpr int kCurrency = 1;
constexpr int kCash = 3;
constexpr int kRune = 4;

// Every skill slot of the hero back to 0, its combat power lowered by what those levels added. The
// unlock flags stay: a reset skill is open at level 0.
void ResetLevels(const Kestovar::HeroBasicData& hero, HeroData& record) {
  auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
  if (!skills) return;
  const auto& skillIdx = hero.hero_skill_idx();
  // The hero's table row and the saved record may list different numbers of slots; the shorter one
  // bounds the loop.
  const int slots = std::min(static_cast<int>(skillIdx.size()), record.SkillLevelList.Count());
  for (int slot = 0; slot < slots; ++slot) {
    auto skill = skills->GetData(skillIdx[slot]);
    if (!skill) continue;
    // The level is read before the reset clears it. A skill at level 3 with add_sp 40 passes -120,
    // and one at level 0 passes 0.
    const int level = record.SkillLevelList[slot];
    record.ResetSkillLevel(slot, -level * skill->add_sp());
  }
}
}  // namespace

void PopupHeroSkillReset::Awake() {
  UIBase::Awake();
  // Init prices with these two values, so Awake has to run before it.
  skill_reset_gem_max_value = PlayerContext::Define("skill_reset_gem_max_value");
  skill_reset_gem_min_value = PlayerContext::Define("skill_reset_gem_min_value");
  if (resetBtn) resetBtn->onClick.AddListener([this] { OnClickReset(); });
}

// Takes the refund's share of a scale chosen by grade, applies it to maxValue and raises the
// result to at least minValue; grades other than 1 and 2 use the third key. With a scale of 1000,
// maxValue 300 and minValue 10, a refund of 250 costs 75, while a refund of 10 gives 3 and costs
// 10. Dividing as double keeps the fraction that whole-number division would drop.
int PopupHeroSkillReset::GemPrice(const engine::BigInteger& refund, int grade, int minValue, int maxValue) {
  const char* scaleKey = grade == 1   ? "b_grade_skill_rune_max_value"
                         : grade == 2 ? "a_grade_skill_rune_max_value"
                                      : "s_grade_skill_rune_max_value";
  const int scale = PlayerContext::Define(scaleKey);
  // A table without the scale would divide by zero: the top price is the safe reading.
  const double share = scale > 0 ? refund.ToDouble() / scale : 1.0;
  return std::max(minValue, engine::RoundHalfEvenToInt(share * maxValue));
}

void PopupHeroSkillReset::Init(int hid, std::function<void()> resetEvent) {
  // Cleared before the lookups, so if the hero is not found and the popup hides, a tap cannot sell
  // the values of the hero shown before.
  price = 0;
  runeCount = engine::BigInteger(0);
  heroIdx_ = hid;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  auto* stage = PlayerContext::Stage();
  auto record = stage ? stage->GetHero(hid) : nullptr;
  if (!row || !record) {
    Hide();
    return;
  }
  if (descText)
    descText->text(SharedPopups::Format("str_skill_reset_popup_desc", SharedPopups::Text(row->name())));
  runeCount = HeroSkillPrice::Refund(*row, *record);
  if (runeCountText) runeCountText->text(engine::Format("x{0}", runeCount.ToString()));
  price = GemPrice(runeCount, row->grade(), skill_reset_gem_min_value, skill_reset_gem_max_value);
  if (gemPriceText) gemPriceText->text(std::to_string(price));
  onReset = std::move(resetEvent);
}

void PopupHeroSkillReset::OnClickReset() {
  // The rune count needs its own test: with nothing to refund, GemPrice still returns the minimum
  // price, which may be above zero.
  if (runeCount <= engine::BigInteger(0) || price <= 0) return;
  if (!ProjectUtility::CheckCost(kCurrency, kCash, engine::BigInteger(price), true)) return;
  // Everything the reset needs is fetched before the first SetReward, so leaving here changes
  // neither the gems nor the levels.
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(heroIdx_) : nullptr;
  auto* stage = PlayerContext::Stage();
  auto record = stage ? stage->GetHero(heroIdx_) : nullptr;
  auto* user = PlayerContext::UserData();
  if (!row || !record || !user) return;
  // The gems, the runes and the levels change together and are saved at once: a quit before the
  // reward list has loaded must not keep the gems and lose the runes.
  const engine::BigInteger refund = runeCount;
  user->SetReward(kCurrency, kCash, engine::BigInteger(-price));
  user->SetReward(kCurrency, kRune, refund);
  ResetLevels(*row, *record);
  PlayerContext::RequestSave();
  if (auto* ui = SharedPopups::ManagerOf(*this)) {
    // The list receives its own copy of the refund, because runeCount is set to zero below and the
    // list may load later than that.
    ui->OpenUI<Kestovar::PopupGetRewardInfo>(
        [refund](Kestovar::PopupGetRewardInfo& list) { list.Init(kCurrency, kRune, refund, false); });
  }
  ProjectUtility::ConsumeCashLog(price, LogCostCashType::HeroRuneReset, true);
  // Makes a second tap during the hide fail the first test in this method, so the reset is not
  // paid for twice. The opener's callback follows once the levels are already 0 and can redraw
  // from them.
  runeCount = engine::BigInteger(0);
  if (onReset) onReset();
  Hide();
}

void PopupHeroSkillReset::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroSkillReset",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupHeroSkillReset>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {760, 620};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        popup.descText = &SharedPopups::AddText(*parts.content, "Desc", {0, 140}, {680, 200}, 30);
        popup.runeCountText = &SharedPopups::AddText(*parts.content, "RuneCount", {0, -20}, {400, 60}, 36);
        engine::ui::Text* label = nullptr;
        popup.resetBtn = &SharedPopups::AddButton(*parts.content, "ResetBtn", {0, -190}, {320, 110}, &label);
        // The button's own label serves as the price text, so Init writes the gem price straight
        // onto the button.
        popup.gemPriceText = label;
      },
      true);
}
