#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class BarracksUnitData;
}

// One research node of the laboratory: a unit that is researched (Open), researchable once the gold
// is there (UnLock) or still behind the era or the unit above it (Lock). A tap shows its attack and
// hit points; the unlock button researches it.
class ItemLab : public engine::Component {
 public:
  enum class NodeState { None = 0, Lock = 1, UnLock = 2, Open = 3 };

  engine::Ref<engine::GameObject> activeObject;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::ui::Button> nodeBtn;
  engine::Ref<engine::ui::Image> mainImage;
  engine::Ref<engine::ui::Image> topLineImage;
  engine::Ref<engine::ui::Image> botLineImage;
  engine::Ref<engine::ui::Image> unitImg;
  engine::Ref<engine::ui::Text> spText;
  engine::Ref<engine::ui::Text> unlockPriceText;
  engine::Ref<engine::ui::Button> unlockBtn;
  engine::Ref<engine::GameObject> unlockReddot;
  engine::Ref<engine::GameObject> infoObj;
  engine::Ref<engine::ui::Text> infoAtkText;
  engine::Ref<engine::ui::Text> infoHpText;
  engine::Ref<engine::ui::Text> upText;
  engine::Ref<engine::ui::Image> upIcon;
  engine::Ref<engine::GameObject> spObject;
  engine::Ref<engine::GameObject> levelObject;

  NodeState CurNodeState = NodeState::None;
  std::shared_ptr<Kestovar::BarracksUnitData> td;
  int prevUnitIdx = -1;
  std::function<void()> onOpenInfo;
  bool openThis = false;
  // The gold subscription of a node waiting for its price.
  engine::rx::CompositeDisposable disposables;

  int UnitIdx() const;
  // Binds the node to unit u below unit v (-1 for the first of its column); -1 for u hides it.
  void Set(int u, int v, std::function<void()> a);
  void CheckLockState();
  void SetLineColor(NodeState below);
  void SetLastRow();
  void HideInfo();
  void OnClickUnlock();
  void OnClickNode();
  void ChangeColor(NodeState state);

  // The node under parent: its picture, strength, level, price and unlock button, the information
  // panel and the connectors above and below.
  static engine::GameObject& Build(engine::GameObject& parent, const std::string& name = "ItemLab");

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetStateUI();
  void DrawInfo();
};
