/*
 * Runs the village farm: farmers bring in gold, gem bubbles appear on some of them, and a treasure
 * hunt borrows a few. Init subscribes to the farm's data, and the handlers turn changes into work:
 * level, era and booster meet in CalculateFarmMoney, while the order value sets how many farmers
 * are shown. Farmers load asynchronously and report back to GetMoney through a callback.
 * farmerList serves all three activities, and surplus farmers are hidden in it, not removed. Awake
 * must come before Init, as it reads the booster value that Init uses.
 */
#include "village/InGameBarracksFarm.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/IconTextEffect.h"
#include "core/effects/UnitDialogEffect.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Era.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "engine/system/TimeSpan.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDBottom.h"
#include "screens/PageFarm.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupItemContentReward.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "village/BuildingLooks.h"
#include "village/InGameFarmer.h"
#include "village/InGameGemFarmingUI.h"
#include "village/InGameTreasureUI.h"
#include "village/PopupFarmUpgrade.h"
#include "village/PopupTreasureHunt.h"

using Kestovar::PlayerContext;

namespace {

// One bubble for the free gems and one for the ad gems: SetFarmingGem refuses a second of a kind
// that is already running.
constexpr int kGemBubbles = 2;

void PlaySound(const char* key) {
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound(key);
}

bool TutorialRuns() {
  GameRoot* root = GameRoot::Instance();
  TutorialSystem* tutorial = root ? root->Find<TutorialSystem>() : nullptr;
  return tutorial && tutorial->IsActive("");
}

GameNotificationSystem* Notifications() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->Find<GameNotificationSystem>() : nullptr;
}

void SetGemFarmingOn(bool on) {
  if (GameNotificationSystem* notifications = Notifications())
    if (auto* entry = notifications->GetData(NotificationCategory::GemFarmingOn, -1, -1)) entry->on.Value(on);
}

// The position of a spot among the first `count` spots: k wraps round; none gives the fallback.
engine::Vector3 SpotPos(const std::vector<engine::Ref<engine::Transform>>& spots, std::size_t k,
                        engine::Vector3 fallback) {
  if (spots.empty()) return fallback;
  // With 3 spots, k = 4 wraps to spot 1, so extra farmers share spots instead of running past the
  // list.
  engine::Transform* spot = spots[k % spots.size()].get();
  return spot ? spot->position() : fallback;
}

}  // namespace

void InGameBarracksFarm::Awake() {
  // 1.
  farm_finding_noraml_gem_value = PlayerContext::Define("farm_finding_noraml_gem_value");
  farm_finding_ad_gem_value = PlayerContext::Define("farm_finding_ad_gem_value");
  farm_finding_noraml_delay_time = PlayerContext::Define("farm_finding_noraml_delay_time");
  farm_finding_ad_delay_time = PlayerContext::Define("farm_finding_ad_delay_time");
  // 2.
  if (engine::Transform* root = ClickRoot()) clickSeq = Kestovar::BuildingLooks::HallBounce(*root);
  engine::Ref<InGameBarracksFarm> self(this);
  // 3.
  GameRoot* root = GameRoot::Instance();
  if (TutorialSystem* tutorial = root ? root->Find<TutorialSystem>() : nullptr)
    tutorial->IsActiveTutoProperty
        .Subscribe([self](const bool& active) {
          if (InGameBarracksFarm* farm = self.get()) farm->OnChangeTuto(active);
        })
        .AddTo(*this);
  // 4. Rounded half to even: 150 gives 2, 250 gives 2, 350 gives 4.
  profit_booster_increment_value = engine::Mathf::RoundToInt(
      static_cast<float>(PlayerContext::Define("profit_booster_increment_value")) * 0.01f);
  // 5.
  if (root && root->Find<Kestovar::UISystem>())
    for (int i = 0; i < kGemBubbles; ++i)
      root->UISystem().LoadFloatingUI<InGameGemFarmingUI>(
          [self](InGameGemFarmingUI& bubble) {
            InGameBarracksFarm* farm = self.get();
            if (!farm) return;
            farm->gemFarmingUIList.emplace_back(&bubble);
            // Bubbles wait hidden: being inactive is what marks one as free in GetGemFarmingUI.
            bubble.gameObject().SetActive(false);
          },
          false);
}

// The bounce is put on the parent of the first look rather than on a look, so it does not depend
// on which look is active. Without any look there is no root to return.
engine::Transform* InGameBarracksFarm::ClickRoot() const {
  engine::GameObject* first = eraObject.empty() ? nullptr : eraObject.front().get();
  return first ? first->transform().parent() : nullptr;
}

void InGameBarracksFarm::Init() {
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  if (!stage || !stage->FarmState || !stage->EraState || !mode) return;
  GameRoot* root = GameRoot::Instance();
  engine::Ref<InGameBarracksFarm> self(this);
  // 1.
  farmData = stage->FarmState.get();
  // 2.
  farmData->LevelProperty
      .Subscribe([self](const int& level) {
        if (InGameBarracksFarm* farm = self.get()) farm->OnChangeLevel(level);
      })
      .AddTo(*this);
  farmData->NextOrderProperty
      .Subscribe([self](const int& order) {
        if (InGameBarracksFarm* farm = self.get()) farm->OnChangeOrder(order);
      })
      .AddTo(*this);
  mode->Material()
      .Subscribe([self](const int&) {
        if (InGameBarracksFarm* farm = self.get()) farm->CheckRedDot();
      })
      .AddTo(*this);
  // 3.
  eraObjectIdx = stage->EraState->CurrentEra - 1;
  // The first look is set directly, without the "LevelUp" animation that a later era change waits
  // for.
  SetEraObject();
  stage->EraState->CurrentEraProperty
      .Subscribe([self](const int& era) {
        if (InGameBarracksFarm* farm = self.get()) farm->OnChangeEra(era);
      })
      .AddTo(*this);
  // 4. An ads-free player keeps the booster's gold for good.
  ShopSystem* shop = root ? root->Find<ShopSystem>() : nullptr;
  BoostSystem* boost = root ? root->Find<BoostSystem>() : nullptr;
  if (shop && shop->IsAdsFree.Value()) {
    // The factor is fixed here and the booster is not subscribed to in this branch, so the end of
    // a boost cannot lower it again.
    boostValue = profit_booster_increment_value;
    CalculateFarmMoney();
  } else {
    if (boost)
      boost->IsFarmBoost
          .Subscribe([self](const bool& on) {
            InGameBarracksFarm* farm = self.get();
            if (!farm) return;
            // Off means a factor of 1, not 0, since the value multiplies the whole income.
            farm->boostValue = on ? farm->profit_booster_increment_value : 1;
            farm->CalculateFarmMoney();
          })
          .AddTo(*this);
    if (shop)
      shop->IsAdsFree
          .Subscribe([self](const bool& on) {
            InGameBarracksFarm* farm = self.get();
            if (!farm || !on) return;
            farm->boostValue = farm->profit_booster_increment_value;
            farm->CalculateFarmMoney();
            if (GameNotificationSystem* notifications = Notifications())
              notifications->UpdateNotification(NotificationCategory::Farm);
          })
          .AddTo(*this);
  }
  // 5.
  if (AnimationEventReceive* relay = objAniEvent.get())
    relay->OnAnimEvent = [self] {
      // The index is read when the event fires, so if the era moves on twice before that, the
      // latest look is the one shown.
      if (InGameBarracksFarm* farm = self.get()) farm->SetEraObject();
    };
  // 6.
  if (root && root->Find<Kestovar::UISystem>()) {
    uiBottom = root->UISystem().GetUI<HUDBottom>();
    // 7. The treasure flags reach the farm once, when this widget arrives.
    root->UISystem().LoadFloatingUI<InGameTreasureUI>(
        [self](InGameTreasureUI& widget) {
          InGameBarracksFarm* farm = self.get();
          if (!farm) return;
          farm->treasureUI = &widget;
          widget.gameObject().SetActive(false);
          if (!farm->farmData) return;
          // Done is handed over before hunt because both set the collider and the last one wins.
          // With both flags off, done switches it off and hunt switches it on again; in the other
          // order a treasure waiting to be opened would be left without its collider.
          farm->OnChangeTreasureDone(farm->farmData->TreasureDoneProperty.Value());
          farm->OnChangeTreasureHunt(farm->farmData->TreasureHuntProperty.Value());
        },
        false);
  }
}

void InGameBarracksFarm::OnChangeEraObj() {
  if (engine::anim::Animator* animator = anim.get()) animator->Play("LevelUp");
}

void InGameBarracksFarm::CalculateFarmMoney() {
  StageData* stage = PlayerContext::Stage();
  if (!farmData || !stage || !stage->EraState) return;
  auto upgrades = PlayerContext::Table<Kestovar::FarmUpgrade>();
  auto eras = PlayerContext::Table<Kestovar::Era>();
  // 1 and 2: a level or era without its row takes the table's last row.
  auto up = upgrades ? upgrades->GetData(farmData->Level) : nullptr;
  if (!up && upgrades && !upgrades->DataList().empty()) up = upgrades->DataList().back();
  auto era = eras ? eras->GetData(stage->EraState->CurrentEra) : nullptr;
  if (!era && eras && !eras->DataList().empty()) era = eras->DataList().back();
  // 3.
  engine::BigInteger money(0);
  // The bonus is a percentage, and dividing last loses the least: factor 1, gold 15 and bonus 130
  // give 1950 / 100 = 19, while 130 / 100 taken first would be 1 and leave only 15. If either row
  // is missing the income stays 0.
  if (up && era)
    money = engine::BigInteger(boostValue) * engine::BigInteger(up->product_gold()) *
            engine::BigInteger(era->farm_bonus()) / engine::BigInteger(100);
  // 4.
  farmEachMoney = money;
  // GetMoney pays from farmEachMoney; the farm data gets the same sum so that it can be observed
  // from outside.
  farmData->FarmEachMoney.Value(money);
}

void InGameBarracksFarm::GetMoney(engine::Vector3 position) {
  // 1.
  if (HUDBottom* bottom = uiBottom.get()) {
    // The sound is tied to the farm page being on screen; otherwise each delivery would be heard
    // on other pages too.
    PageFarm* page = bottom->FarmUI();
    if (page && page->gameObject().activeInHierarchy()) PlaySound("effect_vorel_get_gold");
  }
  // 2.
  if (UserDataSystem* user = PlayerContext::UserData())
    user->SetReward(static_cast<int>(Kestovar::Config::RewardType::Currency),
                    static_cast<int>(Kestovar::Config::CurrencyID::Money), farmEachMoney);
  // 3.
  GameRoot* root = GameRoot::Instance();
  // The gold is already paid at this point, so a missing effect system costs only the floating
  // text.
  if (!root || !root->Find<EffectSystem>()) return;
  // The text is made now and copied into the callback, so it shows the sum just paid even if the
  // effect comes later.
  const std::string text = "+" + Kestovar::Utility::CalculateMoneyToString(farmEachMoney);
  root->EffectSystem().MultiPlay<IconTextEffect>(position, [text](IconTextEffect* effect) {
    if (!effect) return;
    effect->SetText(text, true);
    effect->SetAutoRemove(true, 1.0f);
  });
}

void InGameBarracksFarm::OnChangeLevel(int) {
  CalculateFarmMoney();
  CheckRedDot();
}

int InGameBarracksFarm::ShownFarmers() const {
  int shown = 0;
  // activeSelf asks for the farmer's own switch, the one OnChangeOrder sets; hiding a parent
  // object would not alter this count.
  for (const auto& ref : farmerList)
    if (InGameFarmer* farmer = ref.get(); farmer && farmer->gameObject().activeSelf()) ++shown;
  return shown;
}

// The order value runs one ahead of the farmers: order 4 wants 3. With 1 shown and 1 loading, d is
// 1, and that one is taken from the hidden farmers if possible before a new one is loaded.
void InGameBarracksFarm::OnChangeOrder(int order) {
  // 1. Farmers still on their way count as there: buying twice before they arrive makes two.
  wantedFarmers_ = std::max(0, order - 1);
  int shown = ShownFarmers();
  int d = wantedFarmers_ - (shown + pendingFarmers_);
  // 2. Farmers hidden by a lower count come back first, from home.
  for (auto& ref : farmerList) {
    if (d <= 0) break;
    InGameFarmer* farmer = ref.get();
    if (!farmer || farmer->gameObject().activeSelf()) continue;
    farmer->gameObject().SetActive(true);
    farmer->Restart();
    ++shown;
    --d;
  }
  for (; d > 0; --d) CreateFarmer();
  // 3. The surplus at the end stops and hides; it stays in the list.
  for (auto it = farmerList.rbegin(); it != farmerList.rend() && shown > wantedFarmers_; ++it) {
    // Going backwards hides the latest arrivals first and stops once the target is met: from 3
    // shown to 1 wanted, the last two go.
    InGameFarmer* farmer = it->get();
    if (!farmer || !farmer->gameObject().activeSelf()) continue;
    farmer->StopWork();
    farmer->gameObject().SetActive(false);
    --shown;
  }
  // 4.
  CheckRedDot();
}

void InGameBarracksFarm::CreateFarmer() {
  // Counted before the load begins, so that a second change of order already sees this farmer as
  // coming.
  ++pendingFarmers_;
  engine::Transform* parent = farmerRoot ? farmerRoot.get() : &transform();
  auto op = engine::Assets::InstantiateAsync("InGameFarmer", parent);
  engine::Ref<InGameBarracksFarm> self(this);
  op.Completed([self](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    InGameBarracksFarm* farm = self.get();
    if (!farm) return;
    // Taken off the count before the result is looked at: a failed load must not hold a place for
    // good, or later changes of order would load one farmer too few.
    --farm->pendingFarmers_;
    engine::GameObject* go = done.Result().get();
    // 2. A template without the farmer is no farmer.
    InGameFarmer* farmer = go ? go->GetComponent<InGameFarmer>() : nullptr;
    if (!farmer) return;
    farm->OnFarmerArrived(farmer);
  });
}

// The surplus test runs before the newcomer enters the list, so it counts only the others: with 2
// wanted and 2 shown, this third one is surplus.
void InGameBarracksFarm::OnFarmerArrived(InGameFarmer* farmer) {
  // The count went down while it was on its way: it joins the hidden surplus.
  const bool surplus = ShownFarmers() >= wantedFarmers_;
  // 3.
  GameRoot* root = GameRoot::Instance();
  if (!surplus && root && root->Find<EffectSystem>()) {
    // The bubble may come later than this call; through the Ref it gets null instead of a dangling
    // pointer if the farmer has gone by then.
    engine::Ref<engine::Transform> follow(&farmer->transform());
    root->EffectSystem().MultiPlay<UnitDialogEffect>(
        farmer->transform().position(),
        [follow](UnitDialogEffect* bubble) {
          if (!bubble) return;
          bubble->SetText("str_appear", 4.5f, follow.get());
          bubble->SetAutoRemove(true, 4.5f);
          bubble->SetAnchor({0, 40});
        },
        &farmer->transform());
  }
  // 4 and 5. Spots go by arrival: the k-th farmer to arrive takes spot k (mod the spots there are).
  const std::size_t k = farmerList.size();
  // k is the length of the list before the farmer is added, thus 0 for the first arrival. Hidden
  // farmers stay in the list and keep their numbers, so the next arrival goes on to the next spot.
  const engine::Vector3 here = transform().position();
  const engine::Vector3 home = SpotPos(baseTrans, k, here);
  const engine::Vector3 work = SpotPos(farmingPoint, k, here);
  engine::Ref<InGameBarracksFarm> self(this);
  // Surplus farmers get their Init too: OnChangeOrder later just shows and restarts them, so their
  // spots and their callback must be in place by now.
  farmer->Init(home.x, home.y, work.x, work.y, [self](engine::Vector3 at) {
    if (InGameBarracksFarm* farm = self.get()) farm->GetMoney(at);
  });
  farmerList.emplace_back(farmer);
  if (surplus) {
    farmer->StopWork();
    farmer->gameObject().SetActive(false);
  }
}

// CalculateFarmMoney takes the era from the stage and not from this parameter, so the stage must
// hold the new era before this runs.
void InGameBarracksFarm::OnChangeEra(int era) {
  // 1.
  CalculateFarmMoney();
  // 2.
  FarmerEraUp();
  // 3. The building keeps its look until its "LevelUp" raises the event.
  eraObjectIdx = era - 1;
  // 4.
  CheckRedDot();
}

void InGameBarracksFarm::FarmerEraUp() {
  // Hidden farmers change their model as well, so that one shown again later fits the era.
  for (const auto& ref : farmerList)
    if (InGameFarmer* farmer = ref.get()) farmer->ChangeModel();
}

void InGameBarracksFarm::SetEraObject() {
  // An era past the looks there are shows the last one.
  Kestovar::BuildingLooks::ShowOnly(
      eraObject, Kestovar::BuildingLooks::EraLookIndex(eraObjectIdx + 1, static_cast<int>(eraObject.size())));
}

void InGameBarracksFarm::CheckRedDot() {
  // A running tutorial outranks the notice and keeps the dot hidden; OnChangeTuto calls this again
  // when the tutorial ends.
  Kestovar::Utility::SetActiveCheck(redDot.get(), !TutorialRuns() && ProjectUtility::HasFarmNoti());
}

void InGameBarracksFarm::OnChangeTuto(bool active) {
  if (active)
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
  else
    CheckRedDot();
}

void InGameBarracksFarm::HidePage() {
  if (PopupFarmUpgrade* popup = upPopup.get()) popup->Hide();
}

engine::Transform* InGameBarracksFarm::GetBaseTrans() const {
  engine::GameObject* first = eraObject.empty() ? nullptr : eraObject.front().get();
  return first ? &first->transform() : nullptr;
}

void InGameBarracksFarm::SetTutorialSpeed(bool on) {
  for (const auto& ref : farmerList)
    if (InGameFarmer* farmer = ref.get()) farmer->SetTutorialSpeed(on);
}

void InGameBarracksFarm::OnClickFarm() {
  GameRoot* root = GameRoot::Instance();
  // 1.
  if (root && root->Find<Kestovar::UISystem>()) {
    engine::Ref<InGameBarracksFarm> self(this);
    root->UISystem().OpenUI<PopupFarmUpgrade>([self](PopupFarmUpgrade& popup) {
      InGameBarracksFarm* farm = self.get();
      if (farm) farm->upPopup = &popup;
      popup.Init();
    });
  }
  // 2.
  ClickAniTween();
  // 3.
  PlaySound("ui_vorel_basic_btn");
}

void InGameBarracksFarm::ClickAniTween() {
  Kestovar::BuildingLooks::Bounce(ClickRoot(), clickSeq);
}

InGameGemFarmingUI* InGameBarracksFarm::GetGemFarmingUI() const {
  for (const auto& ref : gemFarmingUIList)
    if (InGameGemFarmingUI* bubble = ref.get(); bubble && !bubble->gameObject().activeSelf()) return bubble;
  return nullptr;
}

// Puts a gem bubble on a random farmer who has none. The early exits all come before any state is
// changed, so a call that finds no bubble or no farmer can simply be repeated.
void InGameBarracksFarm::SetFarmingGem(bool free) {
  // 1.
  if (free ? runNormalFarming : runAdsFarming) return;
  // 2.
  InGameGemFarmingUI* bubble = GetGemFarmingUI();
  if (!bubble) return;
  // 3.
  // With more farmers than bubbles one is always free; asked every time all the same, so that the draw
  // below always ends.
  const bool anyFree = std::any_of(farmerList.begin(), farmerList.end(),
                                   [](const engine::Ref<InGameFarmer>& f) { return f && !f->HaveFarmingUI; });
  if (!anyFree) return;
  // 4.
  InGameFarmer* farmer = nullptr;
  while (!farmer) {
    // The upper end of the range is excluded, so the index stays inside the list. Empty entries
    // and farmers who already carry a bubble are drawn again.
    InGameFarmer* drawn = farmerList[engine::Random::Range(0, static_cast<int>(farmerList.size()))].get();
    if (drawn && !drawn->HaveFarmingUI) farmer = drawn;
  }
  farmer->HaveFarmingUI = true;
  // 5.
  bubble->gameObject().SetActive(true);
  SetGemFarmingOn(true);
  // 6.
  engine::Ref<InGameBarracksFarm> self(this);
  // The bubble keeps its callback for later, when the farm or the farmer may be gone, so both are
  // held as Ref.
  engine::Ref<InGameFarmer> carrier(farmer);
  bubble->Init(
      &farmer->transform(), free ? farm_finding_noraml_gem_value : farm_finding_ad_gem_value,
      [self, carrier, free] {
        InGameBarracksFarm* farm = self.get();
        // 1.
        if (InGameFarmer* f = carrier.get()) f->HaveFarmingUI = false;
        if (!farm) return;
        FarmData* data = farm->farmData;
        const engine::DateTime now = TimeSystem::GetCurTime();
        if (free) {
          // 2.
          if (UserDataSystem* user = PlayerContext::UserData())
            user->AddRecordCount(static_cast<int>(Kestovar::Config::RecordCountKeys::NormalGemFarmingCnt), 1);
          // The wait counts from this callback, not from the moment the bubble appeared: at
          // 12:00:00 with a delay of 600 seconds, the next one is due at 12:10:00.
          if (data)
            data->nextNormalGemTime =
                now.Add(engine::TimeSpan::FromSeconds(farm->farm_finding_noraml_delay_time));
          farm->runNormalFarming = false;
          // One notice covers both kinds, so it stays on while the ad bubble is still out.
          SetGemFarmingOn(farm->runAdsFarming);
        } else {
          // 3.
          if (data)
            data->nextAdsGemTime = now.Add(engine::TimeSpan::FromSeconds(farm->farm_finding_ad_delay_time));
          farm->runAdsFarming = false;
          SetGemFarmingOn(farm->runNormalFarming);
        }
        // 4.
        if (UserDataSystem* user = PlayerContext::UserData()) user->Save(false);
      });
  // 7.
  (free ? runNormalFarming : runAdsFarming) = true;
}

// ---- The treasure hunt

engine::Vector3 InGameBarracksFarm::TreasurePos() const {
  engine::GameObject* treasure = treasureObj.get();
  // Without a treasure object the farm's own position is used, so that the widget and the farmers
  // still get a point to go to.
  return treasure ? treasure->transform().position() : transform().position();
}

// The three flag handlers call this first, so place and visibility are up to date whichever flag
// changes. Visibility comes from IsTreasureTime and not from the flag being handled.
void InGameBarracksFarm::PlaceTreasure() {
  engine::GameObject* treasure = treasureObj.get();
  if (!treasure || !farmData) return;
  if (!treasurePointList.empty()) {
    // The place comes from the save: one outside the list takes the first.
    int idx = farmData->treasureObjIdx;
    // With 3 places, an index of 3 or -1 becomes 0; used unchecked, it would read outside the
    // list.
    if (idx < 0 || idx >= static_cast<int>(treasurePointList.size())) {
      KvLog::LogWarning("InGameBarracksFarm: treasure place " + std::to_string(idx) + " of " +
                        std::to_string(treasurePointList.size()) + "; the first is taken");
      idx = 0;
    }
    if (engine::Transform* place = treasurePointList[idx].get())
      treasure->transform().position(place->position());
  }
  Kestovar::Utility::SetActiveCheck(treasure, farmData->IsTreasureTime());
}

void InGameBarracksFarm::OnChangeTreasureOpen(bool on) {
  PlaceTreasure();
  Kestovar::Utility::SetActiveCheck(treasureFocusObj.get(), on);
  if (engine::Collider2D* collider = treasureCollider.get()) collider->enabled(on);
}

void InGameBarracksFarm::OnChangeTreasureHunt(bool on) {
  PlaceTreasure();
  // While the hunt runs the treasure has no active collider; it comes back when the flag goes off.
  if (engine::Collider2D* collider = treasureCollider.get()) collider->enabled(!on);
  if (on) StartTreasureHunt();
}

void InGameBarracksFarm::OnChangeTreasureDone(bool on) {
  PlaceTreasure();
  if (engine::Collider2D* collider = treasureCollider.get()) collider->enabled(on);
  if (on) {
    TreasureFarmeringEnd();
    if (InGameTreasureUI* widget = treasureUI.get()) widget->ShowDoneObject();
  } else if (!treasureFarmerList.empty()) {
    // Reached only when farmers were taken; an off value without them has nobody to send back.
    EndTreasureHunt();
  }
}

// The done argument picks how the farmers begin: WorkTreasure for a hunt that is starting,
// SetTreasureDone for one already over.
void InGameBarracksFarm::TakeTreasureFarmers(bool done) {
  if (InGameTreasureUI* widget = treasureUI.get()) {
    widget->transform().position(TreasurePos());
    widget->Show(true);
  }
  const int count = static_cast<int>(farmerList.size());
  // The draw below relies on n not exceeding the number of farmers: with 2 farmers and a setting
  // of 3, a third distinct index would not exist and the inner loop would not end.
  const int n = std::min(count, PlayerContext::Define("farm_treasure_unit_value"));
  if (n <= 0) return;
  // This test also keeps the modulo below from dividing by zero.
  if (treasureFarmerPointList.empty()) {
    KvLog::LogWarning("InGameBarracksFarm: the treasure has no work spots; no farmer goes to it");
    return;
  }
  const engine::Vector3 treasure = TreasurePos();
  std::vector<int> drawn;
  for (int i = 0; i < n; ++i) {
    int idx = 0;
    // Drawn again until the index is new, so that no farmer is sent twice.
    do {
      idx = engine::Random::Range(0, count);
    } while (std::find(drawn.begin(), drawn.end(), idx) != drawn.end());
    drawn.push_back(idx);
    InGameFarmer* farmer = farmerList[idx].get();
    if (!farmer) continue;
    // With 2 spots and 3 farmers, the third shares spot 0 with the first.
    engine::Transform* spot = treasureFarmerPointList[i % treasureFarmerPointList.size()].get();
    const engine::Vector3 at = spot ? spot->position() : treasure;
    if (done)
      farmer->SetTreasureDone(at, treasure);
    else
      farmer->WorkTreasure(at, treasure);
    // The list remembers who was borrowed, so that EndTreasureHunt releases just those.
    treasureFarmerList.emplace_back(farmer);
  }
}

void InGameBarracksFarm::StartTreasureHunt() {
  TakeTreasureFarmers(false);
}

void InGameBarracksFarm::TreasureFarmeringEnd() {
  // An empty list means that no farmer was sent out beforehand, for example when the done flag is
  // already set as the farm starts. They are then put at the treasure first, so the loop below has
  // someone to finish.
  if (treasureFarmerList.empty()) TakeTreasureFarmers(true);
  for (const auto& ref : treasureFarmerList)
    if (InGameFarmer* farmer = ref.get()) farmer->EndTreasureFarming();
}

void InGameBarracksFarm::EndTreasureHunt() {
  for (const auto& ref : treasureFarmerList)
    if (InGameFarmer* farmer = ref.get()) farmer->EndTreasure();
  // Cleared only after the farmers are released. OnChangeTreasureDone and TreasureFarmeringEnd
  // both read an empty list as nobody being at the treasure.
  treasureFarmerList.clear();
  if (InGameTreasureUI* widget = treasureUI.get()) widget->Show(false);
}

int InGameBarracksFarm::GetRandomTreasurePointIdx() const {
  // The upper end is excluded: 4 places give an index from 0 to 3.
  return engine::Random::Range(0, static_cast<int>(treasurePointList.size()));
}

void InGameBarracksFarm::OnClickTreasureObj() {
  if (!farmData) return;
  GameRoot* root = GameRoot::Instance();
  if (!root || !root->Find<Kestovar::UISystem>()) return;
  // 1.
  if (farmData->TreasureOpenProperty.Value()) {
    root->UISystem().OpenUI<PopupTreasureHunt>([](PopupTreasureHunt& popup) { popup.Init(); });
    return;
  }
  // 2.
  if (!farmData->TreasureDoneProperty.Value()) return;
  farmData->EndTreasureHunt();
  // Drawn once, outside the callback, so that the reward and the message in the popup carry the
  // same number.
  const int amount = engine::Random::Range(PlayerContext::Define("farm_treasure_min_value"),
                                           PlayerContext::Define("farm_treasure_max_value"));
  const int currency = PlayerContext::Define("farm_treasure_currency_idx");
  root->UISystem().OpenUI<Kestovar::PopupItemContentReward>(
      [amount, currency](Kestovar::PopupItemContentReward& popup) {
        popup.Init(static_cast<int>(Kestovar::Config::RewardType::Currency), currency,
                   engine::BigInteger(amount), true);
        popup.ShowTreasureMsg(amount);
      });
}
