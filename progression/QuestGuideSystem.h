#pragma once
#include <string_view>

#include "engine/assets/AsyncHandle.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
}  // namespace engine

// One guide pointer that leads the player to the next action of a quest: shown on its target button
// while the guide is on, no tutorial runs and the button can be pressed. The root runs Update each
// frame in the village. Nothing in this game switches it on; the operations are there for whoever
// does.
class QuestGuideSystem {
 public:
  enum class E_GuideTargetType : int {
    None = 0,
    QuestSlot = 1,
    QuestPopupBtn = 2,
    AddSlotBtn = 3,
    FacilityUI = 4,
  };

  // The pointer's template, registered by progression.
  static constexpr std::string_view GuideAddress = "UI/Component/QuestGuide";

  virtual ~QuestGuideSystem() = default;

  engine::Ref<engine::GameObject> GuideObject;
  bool isOn = false;
  int targetQuestOrder = -1;
  engine::Ref<engine::GameObject> targetBtn;
  E_GuideTargetType targetType = E_GuideTargetType::None;
  // Kept for whoever places the pointer by hand; the system does not read it.
  engine::Ref<engine::Transform> targetTrans;
  engine::rx::CompositeDisposable valueDisposables;
  engine::rx::CompositeDisposable openDisposables;
  engine::rx::CompositeDisposable questDisposables;

  virtual void Update();
  // The village set-up: no target, switched off; the pointer is loaded the first time.
  virtual void CreateGuide();
  void Clear();
  void SetTargetQuest();
  // Starts loading the pointer under parent unless it is loaded or on its way.
  void LoadGuide(engine::Transform* parent);
  void LoadCompGuide(engine::AsyncHandle<engine::Ref<engine::GameObject>> handle);
  // Shows the pointer and, by the target type, attaches it to its target.
  void ShowGuide(engine::Transform* transform);
  void SetGuideType(E_GuideTargetType type, engine::Transform* transform);
  void LinkQuest() {}
  engine::Routine WaitGame();
  engine::Routine WaitFacilityUI();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  bool loading_ = false;
  engine::ListenerId loadListener_ = 0;
};
