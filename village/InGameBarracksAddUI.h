#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class Transform;
}  // namespace engine

// The world widget that offers the next barracks floor. Its price, button and purchase come with
// the barracks widgets; the stage places it on the root of the next floor to open.
class InGameBarracksAddUI : public engine::Component {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameBarracksAddUI;

  // The object it stands on; none: where it was put.
  engine::Ref<engine::Transform> target;
  int updates = 0;

  void Init(engine::Transform* parent) { target = parent; }
  // Redraws the offer for the next floor.
  void UpdateTarget() { ++updates; }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
