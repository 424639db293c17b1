#include "battle/Projectile.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/UnitBase.h"
#include "battle/UnitBaseEndEvent.h"
#include "core/Animations.h"
#include "core/GameRoot.h"
#include "core/RoutineHost.h"
#include "core/Utility.h"
#include "core/effects/EffectSystem.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Delay.h"
#include "engine/system/Mathf.h"
#include "engine/system/Quaternion.h"
#include "engine/time/Time.h"
#include "ui/widgets/AutoReleaseReceiver.h"

namespace {

constexpr float kEndDelay = 0.1f;
constexpr const char* kSlot = "Switch_Attack";

engine::Vector2 Turned(engine::Vector2 v, float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Heading(engine::Vector2 from, engine::Vector2 to) {
  return engine::Mathf::Atan2(to.y - from.y, to.x - from.x) * engine::Mathf::Rad2Deg;
}

// The delays of a shot run on the root: the projectile itself may be back in the pool, hidden,
// by the time they end. Without a root (a bare harness) they get a host of their own.
void RootDelay(float seconds, std::function<void()> fn) {
  if (GameRoot* root = GameRoot::Instance()) {
    root->WaitTimeAndCallback(seconds, std::move(fn));
    return;
  }
  static engine::Ref<Kestovar::RoutineHost> host;
  if (!host) {
    auto go = engine::GameObject::Create("ProjectileDelays");
    engine::DontDestroyOnLoad(*go);
    host = &go->AddComponent<Kestovar::RoutineHost>();
  }
  engine::Delay::AfterSeconds(*host, seconds, std::move(fn));
}

// One state that plays the clip slot, then "End" once it has played through: the hit's end calls
// back into its projectile (or releases a melee hit) through the end event.
std::shared_ptr<const engine::anim::AnimatorController> HitController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        b.Clip(std::make_shared<Clip>(Clip{kSlot, 0.4f, false, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Hit_Rest", 1.0f, true, {}}))
            .State("Play", kSlot)
            .State("End", "Hit_Rest")
            .Default("Play")
            .Transition("Play", "End", 1.0f);
      });
  return controller;
}

// A flying body: its clip slot loops for the whole flight.
std::shared_ptr<const engine::anim::AnimatorController> BodyController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        b.Clip(std::make_shared<Clip>(Clip{kSlot, 0.4f, true, {}})).State("Play", kSlot).Default("Play");
      });
  return controller;
}

void BuildHit(engine::GameObject& root, bool releasesItself) {
  auto& animator = root.AddComponent<engine::anim::Animator>();
  animator.controller = HitController();
  animator.AddBehaviour(std::make_shared<UnitBaseEndEvent>());
  if (releasesItself) root.AddComponent<AutoReleaseReceiver>();
}

void BuildBody(engine::GameObject& root) {
  auto& animator = root.AddComponent<engine::anim::Animator>();
  animator.controller = BodyController();
}

}  // namespace

const char* const Projectile::kHitEffects[3] = {"Effect/Hit/Slash", "Effect/Hit/Blunt", "Effect/Hit/Heavy"};
const char* const Projectile::kBodies[6] = {"Effect/Proj/BowArrow",   "Effect/Proj/BowHit",
                                            "Effect/Proj/DartArrow",  "Effect/Proj/DartHit",
                                            "Effect/Proj/MagicArrow", "Effect/Proj/MagicHit"};

Projectile::Info::Info(UnitBase* from_, UnitBase* target_, MoveType type_, engine::Vector2 curvePos_,
                       engine::Vector2 startPos_, engine::Vector2 targetPos_, float duration_, float damage_,
                       std::string objPath_, std::string changeAniPath_, std::string hitObjPath_,
                       std::string hitChangeAniPath_)
    : from(from_),
      target(target_),
      type(type_),
      curvePos(curvePos_),
      startPos(startPos_),
      targetPos(targetPos_),
      duration(duration_),
      damage(damage_),
      objPath(std::move(objPath_)),
      changeAniPath(std::move(changeAniPath_)),
      hitObjPath(std::move(hitObjPath_)),
      hitChangeAniPath(std::move(hitChangeAniPath_)) {}

void Projectile::BuildTemplate(engine::GameObject& root) {
  auto& projectile = root.AddComponent<Projectile>();
  auto body = engine::GameObject::Create("Root", &root.transform());
  projectile.Root = &body->transform();
}

void Projectile::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(std::string(effectPath.Path()), "Projectile", &Projectile::BuildTemplate);
  for (const char* address : kHitEffects)
    catalog.RegisterTemplate(address, "HitEffect", [](engine::GameObject& root) { BuildHit(root, true); });
  for (const char* address : kBodies) {
    const bool hit = std::string_view(address).ends_with("Hit");
    catalog.RegisterTemplate(address, hit ? "ProjectileHit" : "ProjectileBody",
                             [hit](engine::GameObject& root) {
                               if (hit)
                                 BuildHit(root, false);
                               else
                                 BuildBody(root);
                             });
  }
}

void Projectile::SwapClip(engine::GameObject& obj, const std::string& key) {
  engine::anim::Animator* animator = obj.GetComponent<engine::anim::Animator>();
  const Kestovar::Animations* clips = Kestovar::Animations::Instance();
  if (animator && clips) clips->ChangeClip(key, *animator, kSlot);
}

void Projectile::ReleaseObject(engine::Ref<engine::GameObject>& obj) {
  if (engine::GameObject* go = obj.get())
    if (!engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
  obj = nullptr;
}

void Projectile::Set(const Info& data, const engine::AnimationCurve& curve_, float angle_,
                     std::function<void()> onEnd) {
  ++shot_;
  arrived_ = false;
  endActionRan_ = false;
  endRequested_ = false;
  // 1.
  angle = angle_;
  curve = curve_;
  infoData = std::make_shared<Info>(data);
  OnEnd = std::move(onEnd);
  EndPossible = false;
  loadComplete = false;
  deltaTimeForDu = 0;
  // A pooled instance may come back with the objects of its last shot.
  ReleaseObject(inst);
  ReleaseObject(hitInst);
  ReleaseObject(startInst);
  Info& info = *infoData;
  // 2.
  switch (info.type) {
    case MoveType::line:
      transform().localRotation(engine::Quaternion::Euler(0, 0, Heading(info.startPos, info.targetPos)));
      break;
    case MoveType::curve:
    case MoveType::back_curve:
      info.curvePos = info.startPos + 0.5f * Turned(info.targetPos - info.startPos, angle);
      break;
    case MoveType::back_line:
      break;
  }
  engine::Ref<Projectile> self(this);
  const int shot = shot_;
  // Hands a loaded object to this shot, or releases it when the shot has arrived (it went on
  // without it) or another shot has begun on this instance.
  auto keep = [self, shot](engine::AsyncHandle<engine::Ref<engine::GameObject>> done,
                           engine::Ref<engine::GameObject> Projectile::*slot) -> engine::GameObject* {
    engine::Ref<engine::GameObject> loaded = done.Result();
    Projectile* p = self.get();
    if (!p || p->shot_ != shot || p->arrived_) {
      ReleaseObject(loaded);
      return nullptr;
    }
    p->*slot = loaded;
    return loaded.get();
  };
  // 3.
  if (info.objPath.empty()) {
    inst = nullptr;
    loadComplete = true;
  } else {
    engine::Transform* parent = Root ? Root.get() : &transform();
    engine::Assets::InstantiateAsync(info.objPath, parent)
        .Completed([self, keep](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
          engine::GameObject* body = keep(done, &Projectile::inst);
          Projectile* p = self.get();
          if (!p) return;
          if (body) {
            // Hidden until the start-hit effect's delay has passed; without that effect, for the
            // whole flight.
            const Info& i = *p->infoData;
            if (i.startDelay > 0 && (p->startEffectWait || i.startHitEffectPath.empty()))
              body->SetActive(false);
            SwapClip(*body, p->infoData->changeAniPath);
          }
          p->loadComplete = true;
        });
  }
  // 4.
  if (info.hitObjPath.empty()) {
    hitInst = nullptr;
    EndPossible = true;
  } else {
    engine::Assets::InstantiateAsync(info.hitObjPath, &transform())
        .Completed([keep](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
          if (engine::GameObject* hit = keep(done, &Projectile::hitInst)) hit->SetActive(false);
        });
  }
  // 5.
  if (info.startHitEffectPath.empty()) {
    startInst = nullptr;
    startEffectWait = false;
  } else {
    startEffectWait = true;
    GameRoot* root = GameRoot::Instance();
    engine::Transform* parent = root && root->attached() ? &root->transform() : nullptr;
    engine::Assets::InstantiateAsync(info.startHitEffectPath, parent)
        .Completed([self, keep, shot](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
          engine::GameObject* mark = keep(done, &Projectile::startInst);
          Projectile* p = self.get();
          if (!mark || !p) return;
          const Info& i = *p->infoData;
          mark->transform().position({i.targetPos.x, i.targetPos.y, 0});
          SwapClip(*mark, i.startHitEffectAniPath);
          auto open = [self, shot] {
            Projectile* q = self.get();
            if (!q || q->shot_ != shot) return;
            q->startEffectWait = false;
            if (q->inst) q->inst->SetActive(true);
          };
          RootDelay(i.startDelay, open);
        });
  }
}

void Projectile::Update() {
  // 1.
  Effect::Update();
  // 2.
  if (!infoData || !loadComplete || startEffectWait) return;
  // 3. Tested before this frame's time is added: a shot lasts at least one frame beyond its time.
  if (deltaTimeForDu >= infoData->duration) {
    Arrive();
    return;
  }
  Move(engine::Time::deltaTime());
}

void Projectile::Move(float frameTime) {
  const Info& info = *infoData;
  deltaTimeForDu += frameTime;
  const float t = curve.Evaluate(info.duration > 0 ? deltaTimeForDu / info.duration : 1.0f);
  const engine::Vector3 old = transform().position();
  engine::Vector2 p;
  switch (info.type) {
    case MoveType::line:
      p = info.startPos + engine::Mathf::Clamp01(t) * (info.targetPos - info.startPos);
      transform().position({p.x, p.y, 0});
      return;
    case MoveType::curve:
      p = Kestovar::Utility::Bezier2D(t, info.startPos, info.curvePos, info.targetPos);
      break;
    case MoveType::back_curve:
      p = Kestovar::Utility::Bezier2D(t, info.targetPos, info.curvePos, info.startPos);
      break;
    case MoveType::back_line:
      return;
  }
  transform().position({p.x, p.y, 0});
  transform().localRotation(engine::Quaternion::Euler(0, 0, Heading({old.x, old.y}, p)));
}

void Projectile::Arrive() {
  const std::shared_ptr<Info> info = std::move(infoData);
  arrived_ = true;
  // 1. Nothing reaches a target or from an attacker that has gone; a target that is only dead
  // decides for itself.
  UnitBase* target = info->target.get();
  UnitBase* from = info->from.get();
  if (target && from) target->ReceiveDamage(from, info->damage, UnitBase::AbilityType::None);
  // 2.
  if (hitInst) {
    Kestovar::Utility::SetActiveCheck(inst.get(), false);
    hitInst->SetActive(true);
    SwapClip(*hitInst, info->hitChangeAniPath);
    transform().localRotation(engine::Quaternion::identity());
    EndPossible = true;
  } else if (EffectSystem* effects = Owner()) {
    effects->ReturnMultiEffect(this);
  }
  // 3. infoData was taken above: the projectile stops and cannot hit again.
  // 4. The end action belongs to the shot that arrived: taken now, so that a new shot on this
  // pooled instance keeps its own.
  std::function<void()> action = std::move(OnEnd);
  OnEnd = nullptr;
  engine::Ref<Projectile> self(this);
  const int shot = shot_;
  auto end = [self, shot, action = std::move(action)] {
    if (action) action();
    Projectile* p = self.get();
    if (!p || p->shot_ != shot) return;
    p->endActionRan_ = true;
    if (p->endRequested_) p->End();
  };
  RootDelay(kEndDelay, std::move(end));
}

void Projectile::End() {
  if (!arrived_) return;
  if (!endActionRan_) {
    // The hit's animation finished before the end action: it returns once that has run.
    endRequested_ = true;
    return;
  }
  endRequested_ = false;
  if (EffectSystem* effects = Owner()) effects->ReturnMultiEffect(this);
}

void Projectile::Reset() {
  ReleaseObject(inst);
  ReleaseObject(hitInst);
  ReleaseObject(startInst);
  startEffectWait = true;
}
