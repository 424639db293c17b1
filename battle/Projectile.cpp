#include "battle/Projectile.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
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

void Projectile::SwapClip(engine::GameObject& obj, const std::string& key, std::string& swapped) {
  SwapClip(obj, key);
  if (!key.empty()) swapped = key;
}

void Projectile::ReleaseObject(engine::Ref<engine::GameObject>& obj) {
  if (engine::GameObject* go = obj.get())
    if (!engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
  obj = nullptr;
}

void Projectile::Keep(engine::Ref<engine::GameObject>& obj, Part& spare, const std::string& address,
                      const std::string& motion) {
  engine::GameObject* go = obj.get();
  obj = nullptr;
  if (!go) return;
  if (go->activeSelf()) go->SetActive(false);
  if (spare.obj.get() != go) ReleaseObject(spare.obj);
  spare.obj = go;
  spare.address = address;
  spare.motion = motion;
}

bool Projectile::Fits(const Part& spare, const std::string& address, const std::string& motion) {
  return spare.obj && spare.address == address && (!motion.empty() || spare.motion.empty());
}

// ---- The end actions

// The end actions waiting for their delay, run by one routine per host that lives as long as its
// host (a routine a shot would allocate each time). Each waits from the frame of its arrival as a
// routine's wait would: on a later frame, once the game clock has moved on by the delay.
class Projectile::EndQueue {
 public:
  struct Pending {
    engine::Ref<engine::Component> host;
    int frame = 0;
    double since = 0;
    engine::Ref<Projectile> projectile;
    int shot = 0;
    std::function<void()> action;
    UnitsEndAction unitsAction = nullptr;
    engine::Ref<UnitBase> from, to;
  };

  static EndQueue& Get() {
    static EndQueue queue;
    return queue;
  }

  void Add(Pending entry) {
    engine::Component& host = Host();
    entry.host = &host;
    Runner(host);
    pending_.push_back(std::move(entry));
  }

 private:
  // The routine's allowance for the rounding of the game clock, as in the routines' waits.
  static constexpr double kSlack = 1e-6;

  // The root's host of waits; without a root (a bare harness) a host of our own.
  static engine::Component& Host() {
    if (GameRoot* root = GameRoot::Instance()) return root->WaitHost();
    static engine::Ref<Kestovar::RoutineHost> bare;
    if (!bare) {
      auto go = engine::GameObject::Create("ProjectileDelays");
      engine::DontDestroyOnLoad(*go);
      bare = &go->AddComponent<Kestovar::RoutineHost>();
    }
    return *bare;
  }

  // Starts the host's routine unless it runs; the entries of hosts that went go with them.
  void Runner(engine::Component& host) {
    std::erase_if(runners_, [](const auto& r) { return !r.host || !r.routine.IsRunning(); });
    for (const auto& r : runners_)
      if (r.host.get() == &host) return;
    std::erase_if(pending_, [](const Pending& p) { return !p.host; });
    engine::Ref<engine::Component> ref(&host);
    engine::RoutineHandle routine = host.StartCoroutine(Run(ref));
    runners_.push_back({ref, routine});
  }

  static engine::Routine Run(engine::Ref<engine::Component> host) {
    for (;;) {
      co_await engine::NextFrame{};
      Get().RunDue(host.get());
    }
  }

  void RunDue(const engine::Component* host) {
    const int frame = engine::Time::frameCount();
    const double now = engine::Time::time();
    // Entries added by the actions below wait for a later frame, behind the rest.
    const std::size_t n = pending_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
      Pending& p = pending_[i];
      if (!p.host) continue;
      const bool due =
          p.host.get() == host && frame > p.frame && now - p.since + kSlack >= static_cast<double>(kEndDelay);
      if (!due) {
        if (kept != i) pending_[kept] = std::move(p);
        ++kept;
        continue;
      }
      Pending ending = std::move(p);
      Finish(ending);
    }
    for (std::size_t i = n; i < pending_.size(); ++i) pending_[kept++] = std::move(pending_[i]);
    pending_.resize(kept);
  }

  static void Finish(Pending& p) {
    if (p.action) {
      p.action();
    } else if (p.unitsAction) {
      UnitBase* from = p.from.get();
      UnitBase* to = p.to.get();
      if (from && to) p.unitsAction(*from, *to);
    }
    Projectile* projectile = p.projectile.get();
    if (!projectile || projectile->shot_ != p.shot) return;
    projectile->endActionRan_ = true;
    if (projectile->endRequested_) projectile->End();
  }

  struct RunnerEntry {
    engine::Ref<engine::Component> host;
    engine::RoutineHandle routine;
  };
  std::vector<RunnerEntry> runners_;
  std::vector<Pending> pending_;
};

// ---- A shot

void Projectile::Set(const Info& data, const engine::AnimationCurve& curve_, float angle_,
                     std::function<void()> onEnd) {
  OnEnd = std::move(onEnd);
  unitsEnd_ = nullptr;
  SetShot(data, curve_, angle_);
}

void Projectile::Set(const Info& data, const engine::AnimationCurve& curve_, float angle_,
                     UnitsEndAction onEnd) {
  OnEnd = nullptr;
  unitsEnd_ = onEnd;
  SetShot(data, curve_, angle_);
}

void Projectile::SetShot(const Info& data, const engine::AnimationCurve& curve_, float angle_) {
  ++shot_;
  arrived_ = false;
  endActionRan_ = false;
  endRequested_ = false;
  // 1. The description is copied into the last arrived shot's (its addresses keep their storage).
  angle = angle_;
  curve = curve_;
  if (!infoData || infoData.use_count() != 1)
    infoData = spareInfo_ && spareInfo_.use_count() == 1 ? std::move(spareInfo_) : std::make_shared<Info>();
  spareInfo_ = nullptr;
  *infoData = data;
  EndPossible = false;
  loadComplete = false;
  deltaTimeForDu = 0;
  // A pooled instance may come back with the objects of its last shot: kept for this one.
  Keep(inst, spareBody_, bodyAddress_, bodyMotion_);
  Keep(hitInst, spareHit_, hitAddress_, hitMotion_);
  ReleaseObject(startInst);
  bodyWaiting_ = false;
  hitWaiting_ = false;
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
  // 3.
  if (info.objPath.empty()) {
    inst = nullptr;
    loadComplete = true;
  } else {
    TakePart(true, info);
  }
  // 4.
  if (info.hitObjPath.empty()) {
    hitInst = nullptr;
    EndPossible = true;
  } else {
    TakePart(false, info);
  }
  // 5.
  engine::Ref<Projectile> self(this);
  const int shot = shot_;
  if (info.startHitEffectPath.empty()) {
    startInst = nullptr;
    startEffectWait = false;
  } else {
    startEffectWait = true;
    GameRoot* root = GameRoot::Instance();
    engine::Transform* parent = root && root->attached() ? &root->transform() : nullptr;
    engine::Assets::InstantiateAsync(info.startHitEffectPath, parent)
        .Completed([self, shot](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
          engine::Ref<engine::GameObject> loaded = done.Result();
          Projectile* p = self.get();
          if (!p || p->shot_ != shot || p->arrived_) {
            ReleaseObject(loaded);
            return;
          }
          p->startInst = loaded;
          engine::GameObject* mark = loaded.get();
          if (!mark) return;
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

void Projectile::TakePart(bool body, const Info& info) {
  Part& spare = body ? spareBody_ : spareHit_;
  const std::string& address = body ? info.objPath : info.hitObjPath;
  if (Fits(spare, address, body ? info.changeAniPath : info.hitChangeAniPath)) {
    (body ? bodyWaiting_ : hitWaiting_) = true;
    handOverFrame_ = engine::Time::frameCount() + 1;
    return;
  }
  engine::Ref<Projectile> self(this);
  const int shot = shot_;
  // The body flies under the root when there is one; the hit stays on the projectile.
  engine::Transform* parent = body && Root ? Root.get() : &transform();
  engine::Assets::InstantiateAsync(address, parent)
      .Completed([self, shot, body](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
        engine::Ref<engine::GameObject> loaded = done.Result();
        Projectile* p = self.get();
        // Late for its shot (it went on, or another began here): not kept.
        if (!p || p->shot_ != shot || p->arrived_) {
          ReleaseObject(loaded);
          return;
        }
        if (body) {
          p->inst = loaded;
          p->bodyAddress_ = p->infoData->objPath;
          p->bodyMotion_.clear();
          if (engine::GameObject* obj = loaded.get()) p->BodyArrived(*obj);
          p->loadComplete = true;
        } else {
          p->hitInst = loaded;
          p->hitAddress_ = p->infoData->hitObjPath;
          p->hitMotion_.clear();
          if (engine::GameObject* hit = loaded.get()) hit->SetActive(false);
        }
      });
}

void Projectile::HandOver() {
  if ((!bodyWaiting_ && !hitWaiting_) || engine::Time::frameCount() < handOverFrame_) return;
  // In the loader's order: the body was asked for first.
  if (bodyWaiting_) {
    bodyWaiting_ = false;
    inst = spareBody_.obj;
    bodyAddress_ = std::move(spareBody_.address);
    bodyMotion_ = std::move(spareBody_.motion);
    spareBody_.obj = nullptr;
    if (engine::GameObject* body = inst.get()) BodyArrived(*body);
    loadComplete = true;
  }
  if (hitWaiting_) {
    // Hidden until the arrival, as a loaded hit is.
    hitWaiting_ = false;
    hitInst = spareHit_.obj;
    hitAddress_ = std::move(spareHit_.address);
    hitMotion_ = std::move(spareHit_.motion);
    spareHit_.obj = nullptr;
  }
}

void Projectile::BodyArrived(engine::GameObject& body) {
  // Hidden until the start-hit effect's delay has passed; without that effect, for the whole
  // flight.
  const Info& i = *infoData;
  if (i.startDelay > 0 && (startEffectWait || i.startHitEffectPath.empty()))
    body.SetActive(false);
  else if (!body.activeSelf())
    body.SetActive(true);
  SwapClip(body, i.changeAniPath, bodyMotion_);
}

void Projectile::Update() {
  HandOver();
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
  std::shared_ptr<Info> info = std::move(infoData);
  arrived_ = true;
  // 1. Nothing reaches a target or from an attacker that has gone; a target that is only dead
  // decides for itself.
  UnitBase* target = info->target.get();
  UnitBase* from = info->from.get();
  if (target && from) target->ReceiveDamage(from, info->damage, UnitBase::AbilityType::None);
  // 4. The end action belongs to the shot that arrived: taken now, so that a new shot on this
  // pooled instance keeps its own.
  EndQueue::Pending ending;
  ending.frame = engine::Time::frameCount();
  ending.since = engine::Time::time();
  ending.projectile = this;
  ending.shot = shot_;
  ending.action = std::move(OnEnd);
  OnEnd = nullptr;
  ending.unitsAction = std::exchange(unitsEnd_, nullptr);
  ending.from = info->from;
  ending.to = info->target;
  // 2.
  if (hitInst) {
    Kestovar::Utility::SetActiveCheck(inst.get(), false);
    hitInst->SetActive(true);
    SwapClip(*hitInst, info->hitChangeAniPath, hitMotion_);
    transform().localRotation(engine::Quaternion::identity());
    EndPossible = true;
  } else if (EffectSystem* effects = Owner()) {
    effects->ReturnMultiEffect(this);
  }
  // 3. infoData was taken above: the projectile stops and cannot hit again. Its storage serves
  // the next shot.
  spareInfo_ = std::move(info);
  EndQueue::Get().Add(std::move(ending));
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
  // The body and hit stay, hidden, for the next shot; they go with the projectile.
  Keep(inst, spareBody_, bodyAddress_, bodyMotion_);
  Keep(hitInst, spareHit_, hitAddress_, hitMotion_);
  bodyWaiting_ = false;
  hitWaiting_ = false;
  ReleaseObject(startInst);
  startEffectWait = true;
}
