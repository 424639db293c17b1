#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector2.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
}  // namespace engine
class UnitBase;

// A ranged blow in flight: a pooled effect that carries the attack from the attacker to the target
// along a line or a quadratic curve, deals the damage on arrival, may show a hit object, and 0.1 s
// later hands the rest of the attack back to the attacker.
class Projectile : public Effect {
 public:
  enum class MoveType { line = 0, curve = 1, back_curve = 2, back_line = 3 };

  // One shot. The units are held weakly: a shot whose attacker or target has gone deals nothing.
  struct Info {
    Info() = default;
    Info(UnitBase* from, UnitBase* target, MoveType type, engine::Vector2 curvePos, engine::Vector2 startPos,
         engine::Vector2 targetPos, float duration, float damage, std::string objPath,
         std::string changeAniPath, std::string hitObjPath, std::string hitChangeAniPath);

    engine::Ref<UnitBase> from;
    engine::Ref<UnitBase> target;
    MoveType type = MoveType::line;
    engine::Vector2 curvePos, startPos, targetPos;
    float duration = 0;
    float damage = 0;
    std::string objPath, changeAniPath, hitObjPath, hitChangeAniPath;
    std::string startHitEffectPath, startHitEffectAniPath;
    float startDelay = 0;
  };

  static constexpr EffectPathAttribute effectPath{"Effect/Projectile", false, false};
  static void BuildTemplate(engine::GameObject& root);
  // The projectile and the bodies, hits and melee hit effects the tables name.
  static void RegisterAssets(engine::AssetCatalog& catalog);
  static const char* const kHitEffects[3];
  static const char* const kBodies[6];

  engine::Ref<engine::Transform> Root;
  engine::AnimationCurve curve;
  float angle = 0;
  std::shared_ptr<Info> infoData;
  float deltaTimeForDu = 0;
  std::function<void()> OnEnd;
  engine::Ref<engine::GameObject> inst, hitInst, startInst;
  bool EndPossible = false;
  bool loadComplete = false;
  bool startEffectWait = true;

  // An end action that needs no more than the shot's two units (the ranged blow's ability): run
  // with both when both are still there. A plain function, so that a shot keeps nothing it would
  // have to allocate.
  using UnitsEndAction = void (*)(UnitBase& from, UnitBase& to);

  void Set(const Info& data, const engine::AnimationCurve& curve, float angle, std::function<void()> onEnd);
  void Set(const Info& data, const engine::AnimationCurve& curve, float angle, UnitsEndAction onEnd);
  void Update() override;
  // The hit object's "End": back to the pool once this shot's end action has run (at once when it
  // has, else as soon as it runs).
  void End();
  void Reset() override;

  // Which shot this is; each Set starts a new one, so late loads and delays of an earlier shot
  // on the same pooled instance leave the current one alone.
  int ShotNumber() const { return shot_; }
  bool EndActionRan() const { return endActionRan_; }
  // The body and the hit kept, hidden, from the last shot for the next one with the same address.
  engine::GameObject* SpareBody() const { return spareBody_.obj.get(); }
  engine::GameObject* SpareHit() const { return spareHit_.obj.get(); }

 private:
  // A body or hit of an earlier shot, under this projectile, with the address it was loaded from.
  struct Part {
    engine::Ref<engine::GameObject> obj;
    std::string address;
    std::string motion;  // the clip swapped in last; none: the template's own
  };
  // The shot's parts: a fitting spare is taken and handed over at the next frame, as the loader
  // hands over a new object; otherwise a new one is loaded. body: the shot's body, else its hit.
  void TakePart(bool body, const Info& info);
  // Called at the top of Update: the taken spares arrive once their frame has come.
  void HandOver();
  void BodyArrived(engine::GameObject& body);
  // The shot's object goes back to its spare slot, hidden (a spare of another address is dropped).
  static void Keep(engine::Ref<engine::GameObject>& obj, Part& spare, const std::string& address,
                   const std::string& motion);
  // A spare fits a shot of that address and clip (a spare with a clip swapped in cannot show the
  // template's own again).
  static bool Fits(const Part& spare, const std::string& address, const std::string& motion);
  void SetShot(const Info& data, const engine::AnimationCurve& curve, float angle);
  void Arrive();
  // The end actions waiting for their delay after the arrival.
  class EndQueue;
  void Move(float frameTime);
  static void ReleaseObject(engine::Ref<engine::GameObject>& obj);
  static void SwapClip(engine::GameObject& obj, const std::string& key);
  // The same for a body or hit, noting the clip swapped in.
  static void SwapClip(engine::GameObject& obj, const std::string& key, std::string& swapped);

  int shot_ = 0;
  Part spareBody_, spareHit_;
  // Of the objects in inst and hitInst: their addresses and the clips swapped into them.
  std::string bodyAddress_, hitAddress_, bodyMotion_, hitMotion_;
  int handOverFrame_ = 0;
  bool bodyWaiting_ = false, hitWaiting_ = false;
  UnitsEndAction unitsEnd_ = nullptr;
  std::shared_ptr<Info> spareInfo_;  // the last arrived shot's, reused by the next
  bool arrived_ = false;
  bool endActionRan_ = false;
  bool endRequested_ = false;
};
