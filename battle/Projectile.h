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

  void Set(const Info& data, const engine::AnimationCurve& curve, float angle, std::function<void()> onEnd);
  void Update() override;
  // The hit object's "End": back to the pool once this shot's end action has run (at once when it
  // has, else as soon as it runs).
  void End();
  void Reset() override;

  // Which shot this is; each Set starts a new one, so late loads and delays of an earlier shot
  // on the same pooled instance leave the current one alone.
  int ShotNumber() const { return shot_; }
  bool EndActionRan() const { return endActionRan_; }

 private:
  void Arrive();
  void Move(float frameTime);
  static void ReleaseObject(engine::Ref<engine::GameObject>& obj);
  static void SwapClip(engine::GameObject& obj, const std::string& key);

  int shot_ = 0;
  bool arrived_ = false;
  bool endActionRan_ = false;
  bool endRequested_ = false;
};
