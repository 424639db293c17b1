#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class BattleStageData;
}
class PageStageLobby;

// One node of the stage map, bound to a stage key (stage number, sub-stage; -1 is the main stage).
// It shows the stage locked, open or cleared from the player's records, records a stage the first
// time it finds it open, asks the map for its marker, and opens the battle information on a tap.
class ItemStagePoint : public engine::Component {
 public:
  enum class PointState : int { Lock = 0, Open = 1, Clear = 2 };

  engine::Ref<engine::ui::Image> nodeImg;
  engine::Ref<engine::ui::Text> indexText;
  engine::Ref<engine::anim::Animator> openEfcAnim;
  engine::Ref<engine::ui::Button> pointBtn;
  engine::Ref<engine::Transform> HiddenPos;
  // Runs once the next time the node is enabled (an animation that waited for the node).
  std::function<void()> enableEvent;
  engine::Ref<PageStageLobby> stageUI;
  int stageNum = 0;
  int stageSub = -1;
  std::shared_ptr<Kestovar::BattleStageData> tableData;

  PointState State() const { return state_; }
  void State(PointState value) { state_ = value; }
  int StageNum() const { return stageNum; }
  int StageSub() const { return stageSub; }

  void Set(int stageNumber, int stageSubNum);
  void Refresh() { Set(stageNum, stageSub); }
  void SetSemi(int stageNumber, int stageSubNum);
  void SetSpInfo(bool value);
  void OnClickStagePoint();
  // The key of the stage that must be cleared before this one opens; (-1, -1) without a row.
  std::pair<int, int> GetParentStageKey() const;
  bool IsEraReward() const;

  // A node under parent; it can be cloned with engine::Instantiate.
  static ItemStagePoint& Build(engine::GameObject& parent, const char* name);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void CheckOpenEffect();
  void CheckIdleEffect();
  void SetStateUI();
  void SetDisplayItem();
  void PlayOpenAnim(const char* key);
  PageStageLobby* Page();

  PointState state_ = PointState::Lock;
};
