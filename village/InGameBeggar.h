#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector4.h"

namespace engine {
class GameObject;
class Routine;
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine
class InGamePath;
class InGameBarracksEnd;
class InGameBarracksSubjugationEnd;

// A walker of the village: one army unit shown by its battle model at half size. It runs from its
// barracks along the floor's path to a gathering ground and idles there; without a place on the
// ground it shows "+1" at the path's end and ends. The village mode pools the walkers: it hands one
// out, adds the return to the pool to its OnEnd and starts it with Init.
class InGameBeggar : public engine::Component {
 public:
  enum class State { Wait = 0, Run = 1, Sleep = 2, Idle = 3 };

  // Parent of the model: hidden until the model arrives, turned to face the walking direction.
  engine::Ref<engine::Transform> CharacterRoot;
  engine::Ref<engine::Transform> consumeTextTrans;
  engine::Ref<engine::Transform> dialogTextTrans;
  engine::Ref<engine::anim::Animator> curProductAnim;
  // Fired once when the walker ends, then cleared.
  std::vector<std::function<void()>> OnEnd;
  // Fired once at the end with the model, then cleared.
  std::function<void(engine::GameObject*)> OnEndSub;
  // Float time in path fractions while running, seconds of the current move while idle.
  float deltaTime = 0;
  engine::Vector2 idleMoveDir;
  // Left x, top y, right x, bottom y.
  engine::Vector4 idleGroundRect;
  float idleMoveTime = 0;
  engine::Ref<InGamePath> main_path;
  engine::Ref<InGameBarracksEnd> endBarracks;
  engine::Ref<InGameBarracksSubjugationEnd> subjEndBarracks;
  engine::Ref<engine::GameObject> LoadCharactorInst;
  // Held for the tutorial; never called by the walker.
  std::function<void()> OnTutorialWait;
  // The unit's speed column x 0.001: path fractions per second while running, world units per
  // second while idle.
  float moveSpeed = 0;
  bool subjugation = false;

  State CurState() const { return state; }
  int SpawnBarracksOrder() const { return spawnBarracksOrder_; }
  int UnitIdx() const { return unitIdx_; }
  bool IsGroundUnit() const { return isGroundUnit_; }
  void IsGroundUnit(bool value) { isGroundUnit_ = value; }

  // Starts a walk of unit uid from the floor of that order (plus 3 on the subjugation side);
  // onLoad gets the walker once its model has loaded.
  void Init(int uid, int barracksOrder, std::function<void(InGameBeggar*)> onLoad, bool subjugation);
  // Puts the walker straight onto its ground, idle.
  void InitIdle();
  // Turns the walker on the ground into unit uid.
  void RemakeIdleUnit(int uid);
  // Ends the walker at the end of the frame; with counting it first shows "+1".
  void SleepBeggar(bool counting);
  void SetIdleMove();
  void ShowConsumeText();
  void CountingUnit() { ShowConsumeText(); }
  engine::Transform* GetImgTrns() const { return CharacterRoot.get(); }
  engine::Transform* GetDialogTrans() const { return dialogTextTrans.get(); }

  // Tutorial hooks.
  void Pause(bool extinction);
  void Resume();
  void TutoKill();
  bool TutoWaitAni(const std::string& aniName) const;

  void Update() override;
  void OnDisable() override;

  // The walker object: the root with this component, the model parent, the "+1" and bubble marks.
  static void BuildTemplate(engine::GameObject& root);

 private:
  struct UnitLook {
    const std::string* prefab = nullptr;
    int speed = 0;
  };
  // The model address and speed column of a unit or hero; none without a row.
  static UnitLook LookOf(int uid);
  void Walk(float step);
  void Wander(float step);
  void Arrive();
  void LoadModel(const std::string& address, bool remake, std::function<void(InGameBeggar*)> onLoad);
  void PrepareModel(engine::GameObject* model);
  void ReleaseModel();
  void FireEnd();
  void Face(bool right);
  // Enters the ground of this walker's army; false when there is none.
  bool EnterArmyGround(bool remake);
  engine::Routine EndAtEndOfFrame();

  State state = State::Run;
  int spawnBarracksOrder_ = 0;
  int unitIdx_ = 0;
  bool isGroundUnit_ = false;
  // Bumped by every new walk or remake: a model load of an older one is released when it arrives.
  std::uint32_t generation_ = 0;
  // The animation state to start on the next frame (the end of this one has passed by then).
  const char* pendingAnim_ = nullptr;
  bool endPending_ = false;
  bool facingRight_ = false;
};
