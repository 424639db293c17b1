/*
 * Carries one village unit through its walk. Init puts it at the path's start and requests its
 * model; Update then moves it by state, with Walk following the path until Arrive and Wander
 * roaming the rectangle stored by EnterArmyGround. SleepBeggar schedules the end for the end of
 * the frame, where the model is released and the end actions run. Models load asynchronously, so
 * generation_ ties a load to the walk that asked for it, and the next animation waits in
 * pendingAnim_ for Update.
 */
#include "village/InGameBeggar.h"

#include <cmath>
#include <utility>

#include "battle/PlayerUnit.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/effects/BeggarConsumeEffect.h"
#include "core/effects/EffectSystem.h"
#include "data/player/PlayerContext.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/routine/Routine.h"
#include "engine/system/Quaternion.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "village/CurrentVillage.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGamePath.h"
#include "village/InGameStage.h"
#include "village/InGameTycoon.h"

namespace {

// A fraction summed from single-precision steps may stop a hair below 1 on the frame the walk
// ends; this much short of 1 counts as arrived.
constexpr float kArrivalSlack = 1e-5f;
// A direction this short counts as standing still.
constexpr float kStill = 0.00001f;

// Destroys the object only when ReleaseInstance did not take it back. Null is ignored, so callers
// may pass an empty reference.
void ReleaseObject(engine::GameObject* go) {
  if (go && !engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
}

}  // namespace

// Ids above HERO_IDX_ADD are looked up as heroes, the threshold itself and lower ids as barracks
// units. prefab points at the row's own string, not at a copy, and stays null without a table or
// row.
InGameBeggar::UnitLook InGameBeggar::LookOf(int uid) {
  UnitLook look;
  if (uid > UnitData::HERO_IDX_ADD) {
    auto table = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
    if (auto row = table ? table->GetData(uid) : nullptr) {
      look.prefab = &row->prefab();
      look.speed = row->speed();
    }
  } else {
    auto table = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
    if (auto row = table ? table->GetData(uid) : nullptr) {
      look.prefab = &row->unit_prefab();
      look.speed = row->unit_ingame_speed();
    }
  }
  return look;
}

void InGameBeggar::Init(int uid, int barracksOrder, std::function<void(InGameBeggar*)> onLoad, bool subj) {
  subjugation = subj;
  // The offset keeps the two sides' paths apart: order 1 uses path 1 normally and path 4 for
  // subjugation.
  spawnBarracksOrder_ = barracksOrder + (subj ? 3 : 0);
  deltaTime = 0;
  InGameTycoon* village = Kestovar::CurrentVillage();
  main_path = village ? village->GetPath(spawnBarracksOrder_) : nullptr;
  if (InGamePath* path = main_path.get())
    transform().position(path->GetPathByRatio(0, engine::PathEndRule::Stop));
  state = State::Run;
  unitIdx_ = uid;
  const UnitLook look = LookOf(uid);
  // A speed column of 200 becomes 0.2, so the path takes 1 / 0.2 = 5 seconds whatever its length.
  moveSpeed = static_cast<float>(look.speed) * 0.001f;
  // Raised before LoadModel copies it, so a load still running for the previous walk no longer
  // matches.
  ++generation_;
  pendingAnim_ = nullptr;
  // A walker handed out again never keeps the model of its last walk.
  ReleaseModel();
  curProductAnim = nullptr;
  if (engine::Transform* root = CharacterRoot.get()) {
    root->gameObject().SetActive(false);
    root->localRotation(engine::Quaternion::identity());
  }
  // Must agree with the identity rotation set above, because Face returns early when the flag
  // already matches.
  facingRight_ = false;
  if (!look.prefab) {
    KvLog::LogWarning("InGameBeggar: unit " + std::to_string(uid) + " has no row; its walker ends");
    SleepBeggar(false);
    return;
  }
  LoadModel(*look.prefab, false, std::move(onLoad));
}

// The callback keeps a Ref because the walker may be gone when the load completes. A first load
// reveals the root and reports to onLoad; a remake enters the ground again, rolls a new idle move
// and does not call onLoad.
void InGameBeggar::LoadModel(const std::string& address, bool remake,
                             std::function<void(InGameBeggar*)> onLoad) {
  auto op = engine::Assets::InstantiateAsync(address, CharacterRoot.get());
  engine::Ref<InGameBeggar> self(this);
  const std::uint32_t generation = generation_;
  op.Completed([self, generation, remake,
                onLoad = std::move(onLoad)](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    engine::GameObject* model = done.Result().get();
    InGameBeggar* walker = self.get();
    // The walk this model was asked for is over: the walker ended or was handed out again.
    if (!walker || walker->generation_ != generation) {
      ReleaseObject(model);
      return;
    }
    walker->LoadCharactorInst = model;
    walker->PrepareModel(model);
    if (remake) {
      if (!walker->EnterArmyGround(true)) return;
      walker->state = State::Idle;
      walker->SetIdleMove();
      return;
    }
    if (engine::Transform* root = walker->CharacterRoot.get()) root->gameObject().SetActive(true);
    walker->pendingAnim_ = "Run";
    if (onLoad) onLoad(walker);
  });
}

// The battle collider is switched off for the village. Without a PlayerUnit the model still shows,
// but curProductAnim stays empty and animation steps are skipped.
void InGameBeggar::PrepareModel(engine::GameObject* model) {
  if (!model) return;
  model->SetActive(true);
  model->transform().localScale({0.5f, 0.5f, 0.5f});
  if (auto* unit = model->GetComponent<PlayerUnit>()) {
    curProductAnim = unit->GetAnim();
    if (engine::CircleCollider2D* collider = unit->GetCollider()) collider->enabled(false);
  }
}

void InGameBeggar::ReleaseModel() {
  ReleaseObject(LoadCharactorInst.get());
  LoadCharactorInst = nullptr;
}

// Stores the rectangle the ground returns, which Wander uses as its limits. The ground is given
// unitIdx_, so that must already hold the new unit.
bool InGameBeggar::EnterArmyGround(bool remake) {
  InGameStage* stage = Kestovar::CurrentStage();
  if (subjugation) {
    subjEndBarracks = stage ? stage->BarracksSubjEnd() : nullptr;
    if (InGameBarracksSubjugationEnd* ground = subjEndBarracks.get()) {
      idleGroundRect = ground->EnterGround(this, unitIdx_, remake);
      return true;
    }
  } else {
    endBarracks = stage ? stage->BarracksEnd() : nullptr;
    if (InGameBarracksEnd* ground = endBarracks.get()) {
      idleGroundRect = ground->EnterGround(this, unitIdx_, remake);
      return true;
    }
  }
  return false;
}

void InGameBeggar::Arrive() {
  // The place is tested first, so a unit without one never enters the ground. SleepBeggar(true)
  // shows the "+1" itself; the idle branch needs its own call.
  if (!isGroundUnit_ || !EnterArmyGround(false)) {
    // Without a place (or without a ground to stand on) the unit is only counted.
    SleepBeggar(true);
    return;
  }
  state = State::Idle;
  SetIdleMove();
  ShowConsumeText();
}

// Loads no model and uses subjugation, unitIdx_ and moveSpeed as they stand, so Init has to come
// first. A ground reference found earlier is kept.
void InGameBeggar::InitIdle() {
  InGameStage* stage = Kestovar::CurrentStage();
  if (subjugation && !subjEndBarracks && stage) subjEndBarracks = stage->BarracksSubjEnd();
  if (!subjugation && !endBarracks && stage) endBarracks = stage->BarracksEnd();
  if (!isGroundUnit_) {
    SleepBeggar(true);
    return;
  }
  engine::Vector3 at;
  if (subjugation) {
    InGameBarracksSubjugationEnd* ground = subjEndBarracks.get();
    if (!ground) return SleepBeggar(true);
    idleGroundRect = ground->EnterGround(this, unitIdx_, false);
    at = ground->GetRandomGroundPos();
  } else {
    InGameBarracksEnd* ground = endBarracks.get();
    if (!ground) return SleepBeggar(true);
    idleGroundRect = ground->EnterGround(this, unitIdx_, false);
    at = ground->GetRandomGroundPos();
  }
  transform().position(at);
  state = State::Idle;
  SetIdleMove();
}

// The old model goes at once and the new speed applies immediately; the walker keeps wandering
// unseen until the new model arrives.
void InGameBeggar::RemakeIdleUnit(int uid) {
  unitIdx_ = uid;
  state = State::Idle;
  ReleaseModel();
  curProductAnim = nullptr;
  const UnitLook look = LookOf(uid);
  moveSpeed = static_cast<float>(look.speed) * 0.001f;
  ++generation_;
  if (!isGroundUnit_) {
    SleepBeggar(true);
    return;
  }
  if (!look.prefab) {
    KvLog::LogWarning("InGameBeggar: unit " + std::to_string(uid) + " has no row; its walker ends");
    SleepBeggar(false);
    return;
  }
  LoadModel(*look.prefab, true, {});
}

// A roll of 0 to 69 walks in a random direction, 70 and above stands still. deltaTime restarts
// because it now counts the seconds of this move, no longer a path fraction.
void InGameBeggar::SetIdleMove() {
  if (state == State::Sleep || !gameObject().activeInHierarchy()) return;
  const int r = engine::Random::Range(0, 101);
  if (r < 70) {
    pendingAnim_ = "Run";
    idleMoveTime = engine::Random::Range(2.0f, 5.0f * moveSpeed);
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    idleMoveDir = {x, y};
  } else {
    pendingAnim_ = "Idle";
    idleMoveDir = {0, 0};
    idleMoveTime = engine::Random::Range(2.0f, 5.0f * moveSpeed);
  }
  deltaTime = 0;
}

void InGameBeggar::Face(bool right) {
  if (right == facingRight_) return;
  facingRight_ = right;
  if (engine::Transform* root = CharacterRoot.get())
    root->localRotation(right ? engine::Quaternion::Euler(0, 180, 0) : engine::Quaternion::identity());
}

void InGameBeggar::Update() {
  if (pendingAnim_) {
    // The state chosen last frame starts now, as a start at the end of that frame would.
    if (engine::anim::Animator* anim = curProductAnim.get()) anim->Play(pendingAnim_);
    pendingAnim_ = nullptr;
  }
  const float step = engine::Time::deltaTime();
  if (state == State::Run) {
    if (main_path) Walk(step);
  } else if (state == State::Idle) {
    Wander(step);
  }
}

// Draws the fraction reached so far and advances it afterwards, so the first frame shows the
// path's start.
void InGameBeggar::Walk(float step) {
  if (deltaTime + kArrivalSlack >= 1) {
    Arrive();
    return;
  }
  const engine::Vector3 p = main_path->GetPathByRatio(deltaTime, engine::PathEndRule::Stop);
  engine::Transform& t = transform();
  // Compares with the previous frame's position, so it must run before the new one is set.
  Face(p.x >= t.position().x);
  t.position(p);
  deltaTime += moveSpeed * step;
}

void InGameBeggar::Wander(float step) {
  if (deltaTime >= idleMoveTime) {
    SetIdleMove();
    return;
  }
  float dx = idleMoveDir.x;
  float dy = idleMoveDir.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= kStill) {
    dx = dy = 0;
  } else {
    // Scaled to length 1 so the random length does not alter the speed: (0.3, 0.4) has length 0.5
    // and becomes (0.6, 0.8).
    dx /= length;
    dy /= length;
  }
  Face(idleMoveDir.x > 0);
  engine::Transform& t = transform();
  const engine::Vector3 at = t.position();
  const float x = at.x + dx * moveSpeed * step;
  const float y = at.y + dy * moveSpeed * step;
  const engine::Vector4& bounds = idleGroundRect;  // left x, top y, right x, bottom y
  // This step is still taken, so the walker can pass an edge slightly; the turn counts from the
  // next frame. The sign test prevents a second flip while it is still outside: with the right
  // edge at 3, reaching 3.01 turns it left, and at 3.005 it keeps going left.
  if ((x >= bounds.z && idleMoveDir.x >= 0) || (x <= bounds.x && idleMoveDir.x < 0))
    idleMoveDir.x = -idleMoveDir.x;
  if ((y <= bounds.w && idleMoveDir.y < 0) || (y >= bounds.y && idleMoveDir.y > 0))
    idleMoveDir.y = -idleMoveDir.y;
  t.position({x, y, at.z});
  deltaTime += step;
}

// With counting the state changes at once, so Update cannot make the walker arrive twice. An
// inactive walker returns before an end is scheduled, so this call fires none of its end actions.
void InGameBeggar::SleepBeggar(bool counting) {
  if (counting) {
    ShowConsumeText();
    state = State::Sleep;
  }
  if (!gameObject().activeInHierarchy()) return;
  if (engine::GameObject* model = LoadCharactorInst.get()) model->SetActive(false);
  // Requests in the same frame share one end.
  if (endPending_) return;
  endPending_ = true;
  StartCoroutine(EndAtEndOfFrame());
}

// The flag, state and generation are settled before the end actions, because one of them may call
// Init again and later writes would spoil the new walk. The raised generation also discards a
// model still loading.
engine::Routine InGameBeggar::EndAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  endPending_ = false;
  engine::GameObject* model = LoadCharactorInst.get();
  ReleaseModel();
  curProductAnim = nullptr;
  state = State::Sleep;
  ++generation_;
  if (OnEndSub) {
    auto sub = std::move(OnEndSub);
    OnEndSub = nullptr;
    sub(model);
  }
  FireEnd();
}

void InGameBeggar::FireEnd() {
  // Taken out first: a handler may hand the walker out again, and its new end actions stay.
  auto handlers = std::move(OnEnd);
  OnEnd.clear();
  for (auto& handler : handlers)
    if (handler) handler();
}

void InGameBeggar::OnDisable() {
  // A deactivation stops the pending end with the walker's routines; a later request starts anew.
  endPending_ = false;
}

void InGameBeggar::ShowConsumeText() {
  GameRoot* root = GameRoot::Instance();
  if (!root || !root->Find<EffectSystem>()) return;
  engine::Transform* mark = consumeTextTrans.get();
  const engine::Vector3 at = mark ? mark->position() : transform().position();
  root->EffectSystem().MultiPlay<BeggarConsumeEffect>(at, [](BeggarConsumeEffect* effect) {
    if (!effect) return;
    effect->SetText("+1");
    effect->Play();
    effect->SetAutoRemove(true, 0.5f);
  });
}

void InGameBeggar::Pause(bool extinction) {
  if (extinction) transform().localScale({0, 0, 0});
}

void InGameBeggar::Resume() {
  if (state != State::Run) return;
  if (engine::anim::Animator* anim = curProductAnim.get()) anim->Play("Run");
}

// Ends at once, not at the frame's end: OnEnd runs while the model is still held, and OnEndSub is
// not called.
void InGameBeggar::TutoKill() {
  FireEnd();
  ReleaseModel();
  curProductAnim = nullptr;
}

bool InGameBeggar::TutoWaitAni(const std::string& aniName) const {
  engine::anim::Animator* anim = curProductAnim.get();
  return anim && anim->CurrentState(0).IsName(aniName);
}

// Both marks hang on the root, not on CharacterRoot, so hiding or turning the model leaves them in
// place.
void InGameBeggar::BuildTemplate(engine::GameObject& root) {
  auto& walker = root.AddComponent<InGameBeggar>();
  auto character = engine::GameObject::Create("CharacterRoot", &root.transform());
  walker.CharacterRoot = &character->transform();
  auto consume = engine::GameObject::Create("ConsumeText", &root.transform());
  consume->transform().localPosition({0, 1.0f, 0});
  walker.consumeTextTrans = &consume->transform();
  auto dialog = engine::GameObject::Create("DialogText", &root.transform());
  dialog->transform().localPosition({0, 1.3f, 0});
  walker.dialogTextTrans = &dialog->transform();
}
