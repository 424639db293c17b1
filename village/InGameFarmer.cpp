/*
 * Runs a farm worker as a state machine driven by Update. The normal round is goFarm, delay,
 * farming, backBase, delay and goFarm again, with the payout on reaching home; stateAfterDelay
 * tells the shared delay where to go next. WorkTreasure or SetTreasureDone breaks into the round,
 * and EndTreasureFarming followed by EndTreasure leads back to it. The model loads separately and
 * only adds the look, so state and timers run on while it is missing or being replaced.
 */
#include "village/InGameFarmer.h"

#include <string>
#include <utility>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Delay.h"
#include "engine/system/Format.h"
#include "engine/system/Quaternion.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/ShopSystem.h"
#include "village/Farmer.h"

using Kestovar::PlayerContext;

namespace {

void ReleaseObject(engine::GameObject* go) {
  if (go && !engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
}

// Whether the booster counts as on: it runs, or the player is ads-free.
bool FarmBoostOn() {
  GameRoot* root = GameRoot::Instance();
  const BoostSystem* boost = root ? root->Find<BoostSystem>() : nullptr;
  return boost && boost->IsFarmBoostOn();
}

}  // namespace

void InGameFarmer::Awake() {
  // The template may hold a stand-in look; the era's model takes its place.
  if (engine::Transform* root = charRoot.get(); root && root->childCount() > 0)
    engine::Destroy(&root->GetChild(0)->gameObject());
}

float InGameFarmer::BoosterFactor() const {
  // The remote configuration can set the booster to 0 or below: no booster rather than 1 / 0.
  if (!(speed_booster_increment_value > 0)) return 1;
  // A configured 200 is stored as 2.0 and gives 0.5, which halves the durations it multiplies.
  return 1 / speed_booster_increment_value;
}

bool InGameFarmer::IsTreasureState() const {
  return curState == State::goTreasure || curState == State::farmingTreasure ||
         curState == State::backBaseTreasure || curState == State::treasureDelay;
}

void InGameFarmer::Init(float homeX, float homeY, float workX, float workY,
                        std::function<void(engine::Vector3)> payOut) {
  // 1.
  farmingTime = static_cast<float>(PlayerContext::Define("farm_gathering_time"));
  const float m = static_cast<float>(PlayerContext::Define("farm_moving_time"));
  // One configured moving time covers a walk and the pause after it: 10 gives 9 seconds of walking
  // and 1 of standing.
  moveTime = 0.9f * m;
  stayTime = 0.1f * m;
  speed_booster_increment_value =
      static_cast<float>(PlayerContext::Define("speed_booster_increment_value")) * 0.01f;
  // 2.
  basePos = {homeX, homeY, 0};
  targetPos = {workX, workY, 0};
  transform().position(basePos);
  // 3.
  sendMoneyEvent = std::move(payOut);
  if (engine::GameObject* gold = goldObject.get()) gold->SetActive(false);
  // 4.
  GameRoot* root = GameRoot::Instance();
  ShopSystem* shop = root ? root->Find<ShopSystem>() : nullptr;
  BoostSystem* boost = root ? root->Find<BoostSystem>() : nullptr;
  engine::Ref<InGameFarmer> self(this);
  // A player who is already ads-free gets the factor for good, without subscriptions, so a booster
  // that ends later cannot slow this farmer.
  if (shop && shop->IsAdsFree.Value()) {
    boostSpeed = BoosterFactor();
  } else {
    if (boost)
      boost->IsFarmBoost
          .Subscribe([self](const bool& on) {
            if (InGameFarmer* farmer = self.get()) farmer->boostSpeed = on ? farmer->BoosterFactor() : 1;
          })
          .AddTo(*this);
    if (shop)
      shop->IsAdsFree
          .Subscribe([self](const bool& on) {
            // Acts on true only: resetting the factor on false would cancel a booster that is
            // running.
            if (InGameFarmer* farmer = self.get(); farmer && on) farmer->boostSpeed = farmer->BoosterFactor();
          })
          .AddTo(*this);
  }
  // 5. The first start waits on scaled time; the walk itself does not.
  CreateModel([self] {
    auto start = [self] {
      InGameFarmer* farmer = self.get();
      // A farmer sent to a treasure during the wait keeps that job.
      if (farmer && !farmer->IsTreasureState()) farmer->ChangeState(State::goFarm, true);
    };
    // Waited on the farmer itself: the same scaled seconds, and a farmer hidden meanwhile starts
    // from home when it is shown again.
    if (InGameFarmer* farmer = self.get())
      engine::Delay::AfterSeconds(*farmer, engine::Random::Range(0.0f, 2.0f), std::move(start));
  });
}

// An empty onLoad leaves pendingStart_ alone, so a model change before the first load finishes
// does not lose the first start. Without stage data the era is 1; era 3 asks for
// "Unit_W_Miner_03".
void InGameFarmer::CreateModel(std::function<void()> onLoad) {
  if (onLoad) pendingStart_ = std::move(onLoad);
  const std::uint32_t generation = ++modelGeneration_;
  int era = 1;
  if (StageData* stage = PlayerContext::Stage(); stage && stage->EraState) era = stage->EraState->CurrentEra;
  auto op = engine::Assets::InstantiateAsync(engine::Format("Unit_W_Miner_{0:00}", era), charRoot.get());
  engine::Ref<InGameFarmer> self(this);
  op.Completed([self, generation](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    engine::GameObject* model = done.Result().get();
    InGameFarmer* farmer = self.get();
    // A newer look was asked for meanwhile: this one is not shown.
    if (!farmer || farmer->modelGeneration_ != generation) {
      ReleaseObject(model);
      return;
    }
    Farmer* look = model ? model->GetComponent<Farmer>() : nullptr;
    if (look) {
      farmer->charInst = look;
      farmer->goldObject = look->GoldObject;
      farmer->anim = look->Anim;
      // Replays the current state's animation on the new model without resetting the timer, so a
      // model swapped in mid-walk carries on from the same point.
      look->loadDone = [self] {
        if (InGameFarmer* owner = self.get()) owner->ChangeState(owner->curState, false);
      };
    } else {
      // Without a look the farmer still works, only unseen as a model.
      KvLog::LogWarning("InGameFarmer: the farmer model has no Farmer; it works without a look");
      ReleaseObject(model);
    }
    // Runs even when the model has no Farmer, since the work does not depend on the look. It is
    // emptied before the call, so later models do not start the round again.
    if (farmer->pendingStart_) {
      auto start = std::move(farmer->pendingStart_);
      farmer->pendingStart_ = nullptr;
      start();
    }
  });
}

// The references are cleared along with the old look, so Update and PlayStateAnim skip the gold
// and the animation until the new model fills them in.
void InGameFarmer::ChangeModel() {
  if (Farmer* look = charInst.get()) ReleaseObject(&look->gameObject());
  charInst = nullptr;
  anim = nullptr;
  goldObject = nullptr;
  CreateModel({});
}

void InGameFarmer::StopWork() {
  ChangeState(State::none, false);
}

// Also drops a trip under way: the gold is hidden and the round begins anew without a payout for
// it.
void InGameFarmer::Restart() {
  transform().position(basePos);
  if (engine::GameObject* gold = goldObject.get()) gold->SetActive(false);
  ChangeState(State::goFarm, true);
}

// Without reset only the state and its animation change; deltaTime keeps its progress.
void InGameFarmer::ChangeState(State next, bool reset) {
  curState = next;
  if (reset) deltaTime = 0;
  PlayStateAnim();
}

void InGameFarmer::PlayStateAnim() {
  engine::anim::Animator* animator = anim.get();
  if (!animator) return;
  switch (curState) {
    case State::goFarm:
    case State::backBase:
    case State::goTreasure:
    case State::backBaseTreasure:
      animator->Play("Run");
      break;
    case State::farming:
    case State::farmingTreasure:
      animator->Play("Attack");
      break;
    case State::none:
    case State::delay:
    case State::treasureDelay:
      animator->Play("Idle");
      break;
  }
}

void InGameFarmer::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  // A reference to the member, so ChangeState with reset also zeroes t, and time beyond a state's
  // end is not carried into the next.
  float& t = deltaTime;
  switch (curState) {
    case State::none:
    case State::farmingTreasure:
    case State::treasureDelay:
      break;
    case State::goFarm:
      // With moveTime 9 and boostSpeed 0.5 the fraction reaches 1 after 4.5 seconds. The arriving
      // frame does not call Move, so the farmer pauses where the last frame left it, and the walk
      // back starts from the exact targetPos.
      t += dt / (moveTime * boostSpeed);
      if (t >= 1) {
        stateAfterDelay = State::farming;
        ChangeState(State::delay, true);
      } else {
        Move(basePos, targetPos, t);
      }
      break;
    case State::farming:
      t += dt / boostSpeed;
      if (t >= farmingTime) {
        if (engine::GameObject* gold = goldObject.get()) gold->SetActive(true);
        ChangeState(State::backBase, true);
      }
      break;
    case State::backBase:
      t += dt / (moveTime * boostSpeed);
      if (t >= 1) {
        stateAfterDelay = State::goFarm;
        if (engine::GameObject* gold = goldObject.get()) gold->SetActive(false);
        // The state changes before the payout, so a handler that sends the farmer elsewhere is not
        // overridden afterwards.
        ChangeState(State::delay, true);
        if (sendMoneyEvent) {
          engine::Transform* anchor = moneyUITrans.get();
          sendMoneyEvent(anchor ? anchor->position() : transform().position());
        }
      } else {
        Move(targetPos, basePos, t);
      }
      break;
    case State::delay:
      t += dt / boostSpeed;
      if (t >= stayTime) ChangeState(stateAfterDelay, true);
      break;
    case State::goTreasure:
      // This walk takes one second whatever the distance, and the booster does not shorten it.
      t += dt;
      if (t >= 1)
        ChangeState(State::farmingTreasure, true);
      else
        Move(treasureStart, treasureWorkPos, t);
      break;
    case State::backBaseTreasure:
      t += dt / (moveTime * boostSpeed);
      if (t >= 1) {
        // Home from a treasure the normal round resumes; this return pays nothing through
        // sendMoneyEvent.
        stateAfterDelay = State::goFarm;
        ChangeState(State::delay, true);
      } else {
        Move(treasureStart, basePos, t);
      }
      break;
  }
}

// Unturned, the farmer looks left, which fits a point at a smaller x. An equal x turns it right.
void InGameFarmer::Face(float againstX) {
  const bool keep = transform().position().x > againstX;
  transform().localRotation(keep ? engine::Quaternion::identity() : engine::Quaternion::Euler(0, 180, 0));
}

void InGameFarmer::Move(engine::Vector3 start, engine::Vector3 destination, float t) {
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  transform().position({start.x + (destination.x - start.x) * t, start.y + (destination.y - start.y) * t, 0});
  // Runs after the position is set, because Face reads it. On the way to a treasure the farmer
  // looks at the treasure itself, not at the spot where it will stand.
  Face(curState == State::goTreasure ? treasurePos.x : destination.x);
}

void InGameFarmer::WorkTreasure(engine::Vector3 work, engine::Vector3 treasure) {
  treasureWorkPos = work;
  treasurePos = treasure;
  treasureStart = transform().position();
  ChangeState(State::goTreasure, true);
}

// Puts the farmer at work without the walk. treasureStart can stay unset here because EndTreasure
// records it before the way home uses it.
void InGameFarmer::SetTreasureDone(engine::Vector3 position, engine::Vector3 treasure) {
  treasureWorkPos = position;
  treasurePos = treasure;
  transform().position(position);
  Face(treasure.x);
  ChangeState(State::farmingTreasure, true);
}

// Update does not leave treasureDelay by itself; the farmer idles until EndTreasure is called.
void InGameFarmer::EndTreasureFarming() {
  ChangeState(State::treasureDelay, true);
}

void InGameFarmer::EndTreasure() {
  ChangeState(State::backBaseTreasure, true);
  treasureStart = transform().position();
}

void InGameFarmer::SetTutorialSpeed(bool on) {
  // A factor of 0.2 makes the round five times as fast. Switching off works the factor out afresh,
  // as the booster may have changed meanwhile.
  if (on)
    boostSpeed = 0.2f;
  else
    boostSpeed = FarmBoostOn() ? BoosterFactor() : 1;
}

void InGameFarmer::BuildTemplate(engine::GameObject& root) {
  auto& farmer = root.AddComponent<InGameFarmer>();
  auto character = engine::GameObject::Create("CharRoot", &root.transform());
  farmer.charRoot = &character->transform();
  auto money = engine::GameObject::Create("MoneyUI", &root.transform());
  // With x and z at 0 the anchor lies on the axis Face turns about, so payouts appear at the same
  // place either way.
  money->transform().localPosition({0, 1.2f, 0});
  farmer.moneyUITrans = &money->transform();
}

void InGameFarmer::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate("InGameFarmer", "InGameFarmer", &InGameFarmer::BuildTemplate);
  Farmer::RegisterModels(catalog);
}
