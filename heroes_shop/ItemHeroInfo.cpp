/*
 * Shows one hero's stats, ability and hit points, and keeps them current. Init fills what comes
 * from the tables and subscribes to the hero's level and recovery state; level changes lead to
 * SetData, recovery changes to OnChangeRecovery, which runs a one-second timer on UpdateRecovery.
 * The subscriptions sit in two groups, so the timer can be stopped without losing the others.
 * SetUpgrade writes over the stat texts with ready strings and animates the same hit-point bar
 * that the recovery code sets.
 */
#include "heroes_shop/ItemHeroInfo.h"

#include <cmath>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/rx/Timer.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/HeroAbilityPanel.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
using Kestovar::Utility;

namespace {
constexpr float kFillSeconds = 0.7f;

std::string StatText(long long value) {
  return Utility::CalculateStatToString(engine::BigInteger(value));
}
}  // namespace

void ItemHeroInfo::Init(int hid) {
  // The detail box is closed and the old subscriptions dropped before the new hero is looked up;
  // otherwise changes of the previous hero would still redraw this panel.
  OffSkillInfo();
  disposables.Clear();
  recoveryDis.Clear();
  heroIdx_ = hid;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  auto* stage = PlayerContext::Stage();
  heroData = stage ? stage->GetHero(hid) : nullptr;
  // A hero without player data counts as locked.
  isLock = heroData ? heroData->IsLock : true;
  if (!row) return;
  // The table holds thousandths: 1500 is shown as 1.5, and 2000 as 2 without a decimal.
  if (attackSpeedText) attackSpeedText->text(engine::Format("{0:0.#}", row->hero_info_atk_speed() / 1000.0));
  if (damageDecreText) damageDecreText->text(std::to_string(PlayerContext::Define("damage_decre")));
  if (nameText) nameText->text(SharedPopups::Text(row->name()));
  if (Kestovar::Config* config = Kestovar::Config::Instance()) {
    if (gradeImg) gradeImg->sprite(config->GetHeroGradeImg(row->grade()));
    if (gradeBackImg) gradeBackImg->sprite(config->GetHeroGradeFrameImg(row->grade()));
    if (heroImage) heroImage->sprite(config->GetUnitBodyImg(row->icon()));
  }
  if (heroData) {
    heroData->CheckRecovery();
    // Init doesn't call SetData itself; the stat texts are filled through this subscription.
    heroData->LevelProperty.Subscribe([this](int) { SetData(); }).AddTo(disposables);
    heroData->IsRecoveryNow.Subscribe([this](bool on) { OnChangeRecovery(on); }).AddTo(disposables);
  }
  // The ability is shown twice: first in the panel's own row, without a description, then in the
  // detail box with one. The second call passes no container, so the box itself is not handed over
  // and stays closed.
  Kestovar::HeroAbilityPanel::Show(*row, skillObj.get(), skillNameText.get(), nullptr, skillIconImage.get());
  Kestovar::HeroAbilityPanel::Show(*row, nullptr, skillInfoNameText.get(), skillInfoText.get(),
                                   skillInfoIcon.get());
}

void ItemHeroInfo::SetData() {
  if (!heroData) return;
  const auto& stats = heroData->stats;
  if (levelText) levelText->text(std::to_string(heroData->Level));
  if (atkText) atkText->text(StatText(ProjectUtility::GetHeroAttackValue(stats.atk, heroIdx_)));
  // Halves round to the even neighbour: 1250.5 hit points become 1250, and 1251.5 become 1252.
  if (hpText) hpText->text(StatText(engine::RoundHalfEvenToInt(stats.hp)));
  if (hprText) hprText->text(Utility::GetTimeStringFormattingShort(stats.hpr));
  if (spText) spText->text(StatText(ProjectUtility::GetHeroSp(heroIdx_, false)));
}

// The old timer is cleared first, so at most one runs however often the state changes. The direct
// UpdateRecovery call fills the bar at once, as the interval's first tick comes a second later.
void ItemHeroInfo::OnChangeRecovery(bool recovering) {
  recoveryDis.Clear();
  if (recovering) {
    UpdateRecovery();
    engine::rx::Interval(1.0).Subscribe([this](std::int64_t) { UpdateRecovery(); }).AddTo(recoveryDis);
    return;
  }
  if (curHpSlider) curHpSlider->value(1);
  if (curHpText) curHpText->text(SharedPopups::Text("str_max"));
}

void ItemHeroInfo::UpdateRecovery() {
  if (!heroData) return;
  const float full = heroData->stats.hp;
  // 300 of 1200 hit points give 0.25. A maximum of zero counts as full, which avoids the division
  // by zero.
  const float bar = full > 0 ? heroData->CurHp / full : 1.0f;
  if (curHpSlider) curHpSlider->value(bar);
  if (!curHpText) return;
  if (bar >= 1) {
    curHpText->text(SharedPopups::Text("str_max"));
    return;
  }
  // The text comes from the recovery end time, not from the bar. Once that time has passed the
  // result is held at 0 instead of going negative, and fractions are cut off: 59.9 seconds become
  // 59.
  const double left = (heroData->recoveryTime - TimeSystem::GetCurTime()).TotalSeconds();
  curHpText->text(Utility::GetTimeStringFormattingShort(static_cast<int>(std::max(0.0, left))));
}

void ItemHeroInfo::SetUpgrade(const std::string& atk, const std::string& hp, const std::string& hpr) {
  if (atkText) atkText->text(atk);
  if (hpText) hpText->text(hp);
  if (hprText) hprText->text(hpr);
  engine::ui::Slider* slider = curHpSlider.get();
  // A full bar has nothing to fill, so in that case just the three texts change.
  if (!slider || slider->value() >= 1 || !heroData) return;
  slider->gameObject().SetActive(true);
  // Copied now, so the countdown during the fill is scaled to the recovery time at its start, even
  // if the stats change meanwhile.
  const int recovery = heroData->stats.hpr;
  engine::Ref<ItemHeroInfo> self(this);
  // A fill still running from an earlier level-up is stopped, or two would write to the same
  // slider.
  fill_.Kill();
  // The tween runs beyond this call, so both lambdas go through a reference and test it on each
  // use. If the panel or slider is gone, the getter reports 1, the end value.
  fill_ = engine::tween::To<float>(
      [self] {
        ItemHeroInfo* info = self.get();
        return info && info->curHpSlider ? info->curHpSlider->value() : 1.0f;
      },
      [self, recovery](float v) {
        ItemHeroInfo* info = self.get();
        if (!info) return;
        if (info->curHpSlider) info->curHpSlider->value(v);
        if (!info->curHpText) return;
        // The remaining time follows the bar: with a recovery of 100 and v at 0.25, the text shows
        // 100 - 25 = 75.
        info->curHpText->text(v < 1 ? Utility::GetTimeStringFormattingShort(
                                          recovery - static_cast<int>(std::floor(recovery * v)))
                                    : SharedPopups::Text("str_max"));
      },
      1.0f, kFillSeconds);
  fill_.SetTarget(engine::Ref<engine::Object>(this));
}

void ItemHeroInfo::OffSkillInfo() {
  if (skillInfoObj) skillInfoObj->SetActive(false);
}

// The subscribed callbacks hold a bare this, so they are dropped when the panel is hidden. A panel
// shown again needs Init to follow its hero.
void ItemHeroInfo::OnDisable() {
  disposables.Clear();
  recoveryDis.Clear();
}

ItemHeroInfo& ItemHeroInfo::Build(engine::GameObject& parent, const std::string& name, engine::Vector2 pos) {
  engine::GameObject& go = SharedPopups::AddBox(parent, name, pos, {640, 720});
  auto& info = go.AddComponent<ItemHeroInfo>();
  info.gradeBackImg = &SharedPopups::AddImage(go, "GradeFrame", {-170, 200}, {260, 300});
  info.heroImage = &SharedPopups::AddImage(go, "Portrait", {-170, 200}, {240, 280});
  info.gradeImg = &SharedPopups::AddImage(go, "Grade", {-280, 330}, {60, 60});
  info.nameText = &SharedPopups::AddText(go, "Name", {150, 320}, {320, 56}, 36);
  info.levelText = &SharedPopups::AddText(go, "Level", {150, 262}, {320, 48}, 30);
  info.spText = &SharedPopups::AddText(go, "Sp", {150, 204}, {320, 48}, 30);
  info.atkText = &SharedPopups::AddText(go, "Atk", {150, 146}, {320, 48}, 28);
  info.hpText = &SharedPopups::AddText(go, "Hp", {150, 88}, {320, 48}, 28);
  info.hprText = &SharedPopups::AddText(go, "Hpr", {150, 30}, {320, 48}, 28);
  info.attackSpeedText = &SharedPopups::AddText(go, "AtkSpeed", {-150, 0}, {300, 48}, 26);
  info.damageDecreText = &SharedPopups::AddText(go, "DamageDecre", {150, -28}, {320, 48}, 26);
  engine::GameObject& bar = SharedPopups::AddBox(go, "CurHp", {0, -90}, {600, 40});
  bar.AddComponent<engine::ui::Image>().color({0.15f, 0.15f, 0.15f, 1});
  info.curHpSlider = &bar.AddComponent<engine::ui::Slider>();
  info.curHpSlider->value(0);
  info.curHpText = &SharedPopups::AddText(bar, "Text", {0, 0}, {600, 40}, 24);
  engine::GameObject& skill = SharedPopups::AddBox(go, "Skill", {0, -200}, {600, 120});
  info.skillObj = &skill;
  info.skillIconImage = &SharedPopups::AddImage(skill, "Icon", {-240, 0}, {100, 100});
  info.skillNameText = &SharedPopups::AddText(skill, "Name", {60, 0}, {460, 50}, 30);
  engine::GameObject& detail = SharedPopups::AddBox(go, "SkillInfo", {0, -310}, {600, 160});
  detail.AddComponent<engine::ui::Image>().color({0.1f, 0.1f, 0.12f, 0.95f});
  info.skillInfoObj = &detail;
  info.skillInfoIcon = &SharedPopups::AddImage(detail, "Icon", {-240, 0}, {100, 100});
  info.skillInfoNameText = &SharedPopups::AddText(detail, "Name", {60, 40}, {460, 50}, 28);
  info.skillInfoText = &SharedPopups::AddText(detail, "Desc", {60, -30}, {460, 90}, 24);
  // The detail box starts closed, and Init closes it again; nothing in this class opens it.
  detail.SetActive(false);
  return info;
}
