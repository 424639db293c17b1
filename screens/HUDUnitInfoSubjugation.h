#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// The subjugation army panel: the same figures as the village panel for the subjugation army, its
// cap read once from the tuning when the panel is made.
class HUDUnitInfoSubjugation : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> spText;
  engine::Ref<engine::ui::Text> unitText;
  engine::Ref<engine::ui::Text> meleeText;
  engine::Ref<engine::ui::Text> rangedText;
  engine::Ref<engine::ui::Text> tankerText;
  engine::rx::CompositeDisposable disposables;
  int32_t subjugation_produce_unit_max_vlaue = 0;
  bool initDone = false;

  void Show();
  void Hide();
  void OnChangeUnit(int n);
  void OnChangeUnitLevel();
  void OnChangeHeroSlot(int slot, int hero);

  // The panel with its texts under parent.
  static HUDUnitInfoSubjugation& Build(engine::GameObject& parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
};
