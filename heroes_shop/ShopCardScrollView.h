#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class CellScroller;
}
}  // namespace engine
namespace Kestovar {
class ShopCardpackData;
}

// A card of the card carousel. The shop has no card packs to show yet: its cards stay empty.
class ShopCard : public engine::Component {
 public:
  int Index = 0;
  void Set(const std::shared_ptr<Kestovar::ShopCardpackData>& data) { (void)data; }
  std::shared_ptr<Kestovar::ShopCardpackData> GetCardData() const { return nullptr; }
};

// A carousel of cards on a cell scroller: one cell per item, laid side by side around the
// scroller's position.
class ShopCardScrollView : public engine::Component {
 public:
  static constexpr float kCellWidth = 320;

  engine::Ref<engine::ui::CellScroller> scroller;
  engine::Ref<engine::GameObject> cellRoot;
  std::vector<engine::Ref<ShopCard>> cells;
  std::vector<std::shared_ptr<Kestovar::ShopCardpackData>> items;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void UpdateData(const std::vector<std::shared_ptr<Kestovar::ShopCardpackData>>& list);
  // Scrolls to the cell in a second, then stands exactly on it.
  void ForceMove(int idx);
  // The cell of the lowest index is drawn last, over its neighbours.
  void SortingList();
  void UpdatePosition(float position);

  static ShopCardScrollView& Build(engine::GameObject& parent);

 private:
  int pendingJump_ = -1;
};
