#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class Material;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
class GameNotificationRegister;

// A floating "+" over a facility's next slot, greyed while it cannot be used, with the facility's
// red dot when it has one.
class InGameAddSlot : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameAddSlot;

  engine::Ref<engine::ui::Button> plusBtn;
  std::vector<engine::Ref<engine::ui::Image>> enableImgs;
  std::shared_ptr<engine::Material> garyScaleMat;
  engine::Ref<GameNotificationRegister> notiRegister;
  // Run by the button when set.
  std::function<void()> OnClick;

  // Enabled: the pictures in their colours; disabled: in grey.
  void SetBtnEnable(bool enable);
  // Binds the red dot, when there is one, to the facility's entry.
  void Init(int facilityIdx);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
};
