/*
 * Shortens one hero's recovery by moving the hero's recoveryTime earlier, with potions or with
 * gems. Init binds the popup to a hero and subscribes to IsRecoveryNow; OnChangeRecovery then
 * starts or stops the routine that calls UpdateRecovery once a second to redraw bar, time and
 * price. A potion tap moves potionAnimTarget and lets a tween walk recoveryTime towards it, while
 * a gem tap charges the price last shown and ends the recovery. OnDisable settles a running tween
 * and drops the subscription, so Init has to run again before the popup follows a hero once more.
 */
#include "heroes_shop/PopupHeroRecovery.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "data/player/DailyQuestType.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Potion.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/routine/Routine.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/QuestSystem.h"
#include "screens/HUDBottom.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// SetReward and CheckCost take the reward kind and its id as plain ints, hence the casts. The gem
// price goes out as kCurrency with kGem, a potion as kItem with its id from potionId.
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kItem = static_cast<int>(Config::RewardType::Item);
constexpr int kGem = static_cast<int>(Config::CurrencyID::Cash);

void SetActive(engine::GameObject* go, bool value) {
  Kestovar::Utility::SetActiveCheck(go, value);
}
void Interactable(const engine::Ref<engine::ui::Button>& button, bool value) {
  if (auto* b = button.get()) b->interactable(value);
}

// Scans the player's items for the first stack with this id. Null means no player data or no such
// stack, and both callers treat that as a count of zero.
std::shared_ptr<::ItemData> OwnedItem(int id) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return nullptr;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == id) return item;
  return nullptr;
}

// A missing root or bottom bar counts as not on the village page; PotionStage then gives -1 and
// the gem cost is logged as SubjugationRecovery.
bool OnVillagePage() {
  auto* root = GameRoot::Instance();
  HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
  return bottom && bottom->UIState() == static_cast<int>(HUDBottom::BottomUIState::InGame);
}

// Runs once for each potion spent and once for each gem recovery, after the payment, so a refused
// tap adds nothing to the daily quest.
void CountRecovery() {
  if (auto* root = GameRoot::Instance())
    root->QuestSystem().AddDailyQuestValue(DailyQuestType::HeroRecovery, 1);
}

}  // namespace

// Charges in proportion to the time left, rounds to a whole gem and never goes below minCost. With
// maxCost 120, defaultSeconds 3600 and minCost 5, 900 seconds left cost 120 / 3600 * 900 = 30,
// while 60 seconds give 2 and are raised to 5. An end already past gives a negative product, which
// the same floor turns into minCost.
int PopupHeroRecovery::RecoveryPrice(int maxCost, int defaultSeconds, int minCost, double seconds) {
  const float m = static_cast<float>(maxCost);
  const float d = static_cast<float>(defaultSeconds);
  const float s = static_cast<float>(seconds);
  // A zero default time in the table would divide by zero: the least price stands then.
  const int p = d == 0 ? minCost : engine::RoundHalfEvenToInt(static_cast<double>((m / d) * s));
  return std::max(p, minCost);
}

// Off the village page the result is -1; on it, 0 stands for no last played main stage.
int PopupHeroRecovery::PotionStage() {
  if (!OnVillagePage()) return -1;
  auto* stage = PlayerContext::Stage();
  auto last = stage ? stage->GetLastPlayMainStage() : nullptr;
  return last ? last->stageNum : 0;
}

void PopupHeroRecovery::Awake() {
  UIBase::Awake();
  engine::Ref<PopupHeroRecovery> self(this);
  // Each listener captures its own copy of i, which becomes the index into potionId, and a Ref
  // that is tested before use, so a tap does nothing once the popup is gone.
  for (int i = 0; i < kPotions; ++i)
    if (auto* b = potionBtnArr[i].get())
      b->onClick.AddListener([self, i] {
        if (self) self->OnClickPotion(i);
      });
  if (auto* b = gemBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickRecovery();
    });
}

void PopupHeroRecovery::Init(int hid) {
  auto* stage = PlayerContext::Stage();
  heroData = stage ? stage->GetHero(hid) : nullptr;
  // Drops the subscription to the hero shown before; otherwise that hero's changes would go on
  // driving this popup. The price of -1 makes OnClickRecovery refuse until UpdateRecovery has
  // worked out a real one, also when the hero is not found.
  disposables.Clear();
  potionAnimTarget = 0;
  recoveryPrice = -1;
  if (!heroData) {
    engine::Debug::LogError(engine::Format("PopupHeroRecovery: no hero {0}", hid));
    return;
  }
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  if (row)
    if (auto* config = Config::Instance())
      if (auto* icon = heroIcon.get()) icon->sprite(config->GetHeroCardImg(row->shop_icon()));
  engine::Ref<PopupHeroRecovery> self(this);
  disposables.Add(heroData->IsRecoveryNow.Subscribe([self](bool recovering) {
    if (self) self->OnChangeRecovery(recovering);
  }));
  SetActive(recoveryEffect.get(), false);
  UpdatePotion();
  UpdateRecovery();
}

void PopupHeroRecovery::OnChangeRecovery(bool recovering) {
  // The old routine is stopped first in both cases, so two refresh loops never run side by side. A
  // new one starts only while the object is active in the hierarchy.
  StopCoroutine(recoveryDis);
  recoveryDis = {};
  if (recovering) {
    UpdateRecovery();
    if (gameObject().activeInHierarchy()) recoveryDis = StartCoroutine(RefreshEverySecond());
  } else {
    if (auto* slider = curHpSlider.get()) slider->value(1);
    if (auto* text = curHpText.get()) text->text(SharedPopups::Text("str_max"));
  }
}

// Has no end of its own: OnChangeRecovery and OnDisable stop it through recoveryDis. It waits in
// real time, so a changed game time scale does not slow the countdown.
engine::Routine PopupHeroRecovery::RefreshEverySecond() {
  for (;;) {
    co_await engine::WaitForSecondsRealtime{1};
    UpdateRecovery();
  }
}

// Shows the one potion a tap uses against the number owned, such as 1/4, and disables the button
// at zero. OnClickPotion calls it again after spending one.
void PopupHeroRecovery::UpdatePotion() {
  for (int i = 0; i < kPotions; ++i) {
    auto stack = OwnedItem(potionId[i]);
    const int count = stack ? stack->CountProperty.Value() : 0;
    if (auto* text = potionCountTextArr[i].get()) text->text(engine::Format("1/{0}", count));
    Interactable(potionBtnArr[i], count > 0);
  }
}

void PopupHeroRecovery::UpdateRecovery() {
  if (!heroData) return;
  // A maximum of zero counts as a full bar, which avoids dividing by zero. With 30 of 120 hp the
  // bar stands at 0.25 and the text shows the time left.
  const float bar = heroData->stats.hp > 0 ? heroData->CurHp / heroData->stats.hp : 1.0f;
  if (auto* slider = curHpSlider.get()) slider->value(bar);
  if (bar >= 1.0f) {
    if (auto* text = curHpText.get()) text->text(SharedPopups::Text("str_max"));
    heroData->CheckRecovery();
  } else {
    const auto left = heroData->recoveryTime - TimeSystem::GetCurTime();
    // Fractions of a second are cut off, so 59.9 seconds show as 59, and an end already past shows
    // as 0.
    const int seconds = std::max(0, static_cast<int>(left.TotalSeconds()));
    if (auto* text = curHpText.get()) text->text(Kestovar::Utility::GetTimeStringFormattingShort(seconds));
  }
  // While a potion animates, the end it runs towards stays the target, so a second potion
  // continues from there.
  if (!(potionUseTween.valid() && potionUseTween.IsActive()))
    potionAnimTarget = heroData->recoveryTime.Ticks();
  recoveryPrice = GetRecoveryPrice();
  if (auto* text = gemPriceText.get()) text->text(std::to_string(recoveryPrice));
}

int PopupHeroRecovery::GetRecoveryPrice() const {
  if (!heroData) return 0;
  const double seconds = (heroData->recoveryTime - TimeSystem::GetCurTime()).TotalSeconds();
  return RecoveryPrice(PlayerContext::Define("hero_hp_recovery_gem_max_cost"),
                       PlayerContext::Define("hero_hp_recovery_defult_time"),
                       PlayerContext::Define("hero_hp_time_recovery_gem_min_cost"), seconds);
}

// Compares the clock with potionAnimTarget, not with recoveryTime, which lags behind while a
// potion animates. Once the potions already used reach the present, a further one is refused, as
// it would have no time left to remove.
bool PopupHeroRecovery::CanUsePotion() {
  if (!heroData) return false;
  return heroData->CheckRecovery() && TimeSystem::GetCurTime().Ticks() < potionAnimTarget;
}

void PopupHeroRecovery::OnClickPotion(int idx) {
  if (!heroData || idx < 0 || idx >= kPotions || !heroData->IsRecoveryNow.Value() || !CanUsePotion()) return;
  auto stack = OwnedItem(potionId[idx]);
  if (!stack || stack->CountProperty.Value() <= 0) return;
  // The table row is looked up before the potion is taken, so a missing row costs the player
  // nothing.
  auto potions = PlayerContext::Table<Kestovar::Potion>();
  auto row = potions ? potions->GetData(potionId[idx]) : nullptr;
  if (!row) {
    engine::Debug::LogError(
        engine::Format("PopupHeroRecovery: no Potion row {0}; the potion stays", potionId[idx]));
    return;
  }
  if (auto* user = PlayerContext::UserData()) user->SetReward(kItem, potionId[idx], engine::BigInteger(-1));
  UpdatePotion();
  PlayerContext::SendEvent("m_use_potion",
                           {KvParameter("stage", PotionStage()), KvParameter("hero", heroData->HeroIndex),
                            KvParameter("idx", potionId[idx])});
  CountRecovery();
  // The table holds seconds; the cast widens them first so that the product in ticks is computed
  // in 64 bits.
  OnUsePotionAnimation(static_cast<int64_t>(row->recovery_time()) * engine::TimeSpan::TicksPerSecond);
}

// Takes the potion's time off the target, not off the half-moved recoveryTime, so quick taps add
// up in full. Say the end is 600 seconds away and each potion removes 100: the first sets the
// target to 500. A second tap when recoveryTime has reached 550 sets it to 400, and the new tween
// covers the 150 in between. The target is never set before the present.
void PopupHeroRecovery::OnUsePotionAnimation(int64_t ticks) {
  if (!heroData) return;
  // Without this the earlier tween would go on writing recoveryTime from its own start and fight
  // the new one.
  potionUseTween.Kill();
  SetActive(recoveryEffect.get(), true);
  const int64_t start = heroData->recoveryTime.Ticks();
  const int64_t now = TimeSystem::GetCurTime().Ticks();
  potionAnimTarget -= ticks;
  if (potionAnimTarget <= now) potionAnimTarget = now;
  const int64_t target = potionAnimTarget;
  std::shared_ptr<int64_t> progress = std::make_shared<int64_t>(0);
  engine::Ref<PopupHeroRecovery> self(this);
  auto hero = heroData;
  // The tween runs over the ticks removed so far, from 0 to start - target, and each step
  // subtracts them from the fixed start. It writes to the captured hero, so the potion stays with
  // the hero it was used on; the display is redrawn only while the popup still shows that hero.
  potionUseTween = engine::tween::To<int64_t>([progress] { return *progress; },
                                              [progress, self, hero, start](int64_t value) {
                                                *progress = value;
                                                hero->recoveryTime = engine::DateTime(start - value);
                                                hero->CheckRecovery();
                                                if (self && self->heroData == hero) self->UpdateRecovery();
                                              },
                                              start - target, kPotionAnimSeconds)
                       .OnComplete([self] {
                         if (self) self->potionUseTween = {};
                       });
}

void PopupHeroRecovery::OnClickRecovery() {
  if (recoveryPrice <= 0 || !heroData) return;
  // The least price stands even with no time left: a whole hero would be paid for for nothing.
  if (!heroData->CheckRecovery()) return;
  if (!ProjectUtility::CheckCost(kCurrency, kGem, engine::BigInteger(recoveryPrice), true)) {
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound("ui_vorel_basic_btn");
    return;
  }
  // Charges the price last drawn by UpdateRecovery, so the player pays the number on the button
  // even if a little time has passed since.
  const int price = recoveryPrice;
  if (auto* user = PlayerContext::UserData()) user->SetReward(kCurrency, kGem, engine::BigInteger(-price));
  ProjectUtility::ConsumeCashLog(
      price, OnVillagePage() ? LogCostCashType::HeroRecovery : LogCostCashType::SubjugationRecovery, false);
  // A potion tween still running would write its older end over the recovery set in the next line.
  potionUseTween.Kill();
  heroData->SetRecovery(heroData->stats.hp);
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound("effect_vorel_healing");
  UpdateRecovery();
  // The end is now, which the recovery check still counts as recovering until the clock moves
  // on: what was paid for ends here.
  heroData->SetRecoveryNow(false);
  Hide();
  CountRecovery();
}

void PopupHeroRecovery::OnDisable() {
  // Closing within the half second of animation must not lose a potion already spent, so the end
  // jumps straight to the target. The checks skip the 0 that Init sets and a target that would not
  // move the end earlier.
  if (potionUseTween.valid() && potionUseTween.IsActive()) {
    potionUseTween.Kill();
    if (heroData && potionAnimTarget > 0 && potionAnimTarget < heroData->recoveryTime.Ticks()) {
      heroData->recoveryTime = engine::DateTime(potionAnimTarget);
      heroData->CheckRecovery();
    }
  }
  potionUseTween = {};
  StopCoroutine(recoveryDis);
  recoveryDis = {};
  disposables.Clear();
  UIBase::OnDisable();
}

void PopupHeroRecovery::OnDestroy() {
  potionUseTween.Kill();
  disposables.Clear();
  UIBase::OnDestroy();
}

void PopupHeroRecovery::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroRecovery",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupHeroRecovery>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 900};
        options.title = " ";
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        if (parts.title)
          parts.title->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_recovery_title";
        engine::GameObject& content = *parts.content;
        popup.heroIcon = &SharedPopups::AddImage(content, "HeroIcon", {0, 250}, {220, 300});
        engine::GameObject& bar = SharedPopups::AddBox(content, "HpBar", {0, 60}, {600, 50});
        popup.curHpSlider = &bar.AddComponent<engine::ui::Slider>();
        popup.curHpText = &SharedPopups::AddText(bar, "HpText", {0, 0}, {600, 50}, 28);
        popup.recoveryEffect = &SharedPopups::AddBox(content, "RecoveryEffect", {0, 60}, {640, 90});
        popup.recoveryEffect->SetActive(false);
        for (int i = 0; i < kPotions; ++i) {
          // Centres the three buttons around the middle: x is -200, 0 and 200.
          const float x = (static_cast<float>(i) - 1) * 200;
          auto& button =
              SharedPopups::AddButton(content, "Potion" + std::to_string(i), {x, -120}, {170, 170});
          popup.potionBtnArr[i] = &button;
          SharedPopups::AddImage(button.gameObject(), "Icon", {0, 20}, {100, 100})
              .sprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Item, popup.potionId[i]));
          popup.potionCountTextArr[i] =
              &SharedPopups::AddText(button.gameObject(), "Count", {0, -60}, {160, 40}, 26);
        }
        engine::ui::Text* label = nullptr;
        popup.gemBtn = &SharedPopups::AddButton(content, "GemBtn", {0, -330}, {360, 120}, &label);
        if (label) {
          label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_recovery_now";
          // The label over the price, not across it.
          if (auto* rt = label->gameObject().rectTransform()) {
            rt->anchoredPosition({0, 25});
            rt->sizeDelta({340, 50});
          }
          label->fontSize(28);
        }
        SharedPopups::AddImage(popup.gemBtn->gameObject(), "GemIcon", {-70, -25}, {48, 48})
            .sprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Currency, kGem));
        popup.gemPriceText =
            &SharedPopups::AddText(popup.gemBtn->gameObject(), "Price", {40, -25}, {180, 44}, 28);
      },
      true);
}
