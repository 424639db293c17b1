#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ItemLab;

// One row of the laboratory page: the era band and the row's nodes, left to right.
class ItemLabRowLine : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bottomLineObj;
  engine::Ref<engine::ui::Image> eraLineImage;
  engine::Ref<engine::ui::Text> eraLineText;
  engine::Ref<engine::ui::Image> eraLineBg;
  engine::Ref<engine::Transform> nodeParent;
  std::vector<engine::Ref<ItemLab>> nodeList;

  // The node at that place of the row, none outside it.
  ItemLab* GetNodeItem(int position) const;
  // Row i (from 0) under era era: the band lit for the eras reached, the era's name when it has one.
  void SetRow(int i, int era);

  // The row under parent with `nodes` nodes side by side.
  static engine::GameObject& Build(engine::GameObject& parent, const std::string& name, int nodes);

 protected:
  void Awake() override;
};
