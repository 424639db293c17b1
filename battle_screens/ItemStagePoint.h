#pragma once
#include <functional>
#include <memory>
#include <string>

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
namespace engine {
class Routine;
}
namespace Kestovar {
class BattleStageData;
}
class ItemStageSPInfo;
class PageStageLobby;
class TutorialRegister;

// One node of the stage map, bound to a stage key (stage number, sub-stage; -1 is the main stage).
// It shows the stage locked, open or cleared from the player's records, records a stage the first
// time it finds it open, asks the map for its marker, and opens the battle information on a tap.
class ItemStagePoint : public engine::Component {
 public:
  enum class PointState : int { Lock = 0, Open = 1, Clear = 2 };

  // The node's power label; may be absent.
  engine::Ref<ItemStageSPInfo> spInfo;
  engine::Ref<engine::ui::Image> nodeImg;
  engine::Ref<engine::ui::Text> indexText;
  engine::Ref<engine::anim::Animator> openEfcAnim;
  engine::Ref<engine::ui::Button> pointBtn;
  engine::Ref<engine::Transform> HiddenPos;
  // Runs once the next time the node is enabled (an animation that waited for the node).
  std::function<void()> enableEvent;
  engine::Ref<engine::ui::Text> spInfoText;
  engine::Ref<PageStageLobby> stageUI;
  int stageNum = 0;
  int stageSub = -1;
  std::shared_ptr<Kestovar::BattleStageData> tableData;
  // The tutorial target of the first main stage's button, added when the node first binds (1, -1).
  engine::Ref<TutorialRegister> register_;

  PointState State() const { return state_; }
  void State(PointState value) { state_ = value; }
  int StageNum() const { return stageNum; }
  int StageSub() const { return stageSub; }

  void Set(int stageNumber, int stageSubNum);
  void Refresh() { Set(stageNum, stageSub); }
  void SetSemi(int stageNumber, int stageSubNum);
  // Shows the power label for a locked or open node with value, and hides it otherwise.
  void SetSpInfo(bool value);
  // Opens the stage's battle information; the direct battle of the tutorial opens stage 1 at once.
  void OnClickStagePoint();
  // The key of the stage that must be cleared before this one opens; (-1, -1) without a row.
  std::pair<int, int> GetParentStageKey() const;
  bool IsEraReward() const;
  bool IsEraItemStage() const;
  // The number shown on the node: the stage number, "???" for a hidden stage, empty without a row.
  std::string GetIndexText() const;
  bool IsEmptyBarracks() const;
  // Moves the map's focus arrow onto the node; during a tutorial it waits for the tutorial's end.
  void SetDisplayFocus();
  void CheckOpenEffect();
  void CheckIdleEffect();
  void SetStateUI();
  void SetDisplayItem();

  // A node under parent; it can be cloned with engine::Instantiate.
  static ItemStagePoint& Build(engine::GameObject& parent, const char* name);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Starts the animation at once when the node is shown, else the next time it is enabled.
  void StartAnim(const char* key);
  engine::Routine PlayOpenAnim(std::string key, bool isBoss);
  PageStageLobby* Page();

  PointState state_ = PointState::Lock;
};
