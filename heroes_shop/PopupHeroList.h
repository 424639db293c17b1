#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
}  // namespace engine

// The hero picker that fills one hero slot of the village or the subjugation army: one row per
// hero the player owns, and the chosen hero goes into the slot. The hero screens bring the full
// rows with their sorting and details.
class PopupHeroList : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroList;

  int slotIdx = -1;
  bool inGame = false;
  bool bSubjugation = false;
  // Where the rows go.
  engine::Ref<engine::GameObject> listRoot;
  // The flying-advertisement button, where the picker has one.
  engine::Ref<engine::GameObject> adsFlyObj;

  // Lists the owned heroes for slot `slot` of the village army, or of the subjugation army.
  void Init(int slot, bool inGame, bool subjugation);
  // The select-button object of the first row, or none when there is no row.
  engine::GameObject* GetFirstItem() const;
  // The select-button object of the row showing hero hid, or none.
  engine::GameObject* GetUnitItem(int hid) const;
  // Hides the flying-advertisement button (a picker opened over the battle preparation).
  void SetAdsFlyOff();
  // Puts hero hid into the slot and closes the picker.
  void Select(int hid);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  struct Row {
    int hero;
    engine::Ref<engine::GameObject> button;
  };
  std::vector<Row> rows_;
};
