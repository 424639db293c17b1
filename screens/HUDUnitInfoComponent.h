#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// The village army panel: the army against its cap, the melee, ranged and tanker counts, and the
// army's strength (units and slotted heroes). Each screen that holds one shows and hides it with
// itself; it follows the data only in between.
class HUDUnitInfoComponent : public engine::Component {
 public:
  // What the panels show of an army.
  struct ArmyTally {
    int melee = 0;
    int ranged = 0;
    int tanker = 0;
    // A late army's strength is past the 32-bit range: summed wide, never wrapping.
    int64_t strength = 0;
  };
  // Counts the units (unit indexes) by their barracks line and sums their strength with that of
  // the slotted heroes (-1 is an empty slot).
  static ArmyTally Tally(const std::vector<int>& units, const std::vector<int>& heroSlots);
  // The army count against the cap, coloured as full at or over it.
  static void WriteCount(engine::ui::Text* text, int n, int cap);

  engine::Ref<engine::ui::Text> spText;
  engine::Ref<engine::ui::Text> unitText;
  engine::Ref<engine::ui::Text> meleeText;
  engine::Ref<engine::ui::Text> rangedText;
  engine::Ref<engine::ui::Text> tankerText;
  engine::rx::CompositeDisposable disposables;
  // One group per hero slot: the strength subscription of the hero in it.
  std::vector<engine::rx::CompositeDisposable> slotDispose;
  bool initDone = false;

  void Show();
  void Hide();
  void OnChangeUnit(int n);
  void OnChangeUnitLevel();
  void OnChangeHeroSlot(int slot, int hero);
  void OnChangeHeroSp();

  // The panel with its texts under parent.
  static HUDUnitInfoComponent& Build(engine::GameObject& parent);
  // The look both panels share: the panel object under parent and its five texts (strength, army,
  // melee, ranged, tanker).
  static engine::GameObject& BuildLook(engine::GameObject& parent, const char* name,
                                       engine::Ref<engine::ui::Text>* texts[5]);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
  engine::rx::CompositeDisposable& SlotGroup(int slot);
  void FollowHero(int slot, int hero);
};
