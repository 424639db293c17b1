/*
 * Builds and drives a clickable plus widget. The template creates the button, the pictures and the
 * dot and fills the widget's references, Awake routes the button's click to OnClick, and
 * SetBtnEnable and Init change the look and bind the dot.
 */
#include "village/InGameAddSlot.h"

#include "core/Config.h"
#include "core/Materials.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/GameNotificationRegister.h"
#include "ui/popups/SharedPopups.h"

void InGameAddSlot::Awake() {
  if (engine::ui::Button* button = plusBtn.get()) {
    engine::Ref<InGameAddSlot> self(this);
    button->onClick.AddListener([self] {
      InGameAddSlot* widget = self.get();
      // OnClick is read at the press, not in Awake, so a handler set or replaced later still takes
      // effect.
      if (widget && widget->OnClick) widget->OnClick();
    });
  }
}

void InGameAddSlot::SetBtnEnable(bool enable) {
  // Only the materials change here. The button's own state is untouched, so greying the pictures
  // does not by itself stop OnClick.
  for (const auto& ref : enableImgs)
    if (engine::ui::Image* image = ref.get()) image->material = enable ? nullptr : garyScaleMat;
}

void InGameAddSlot::Init(int facilityIdx) {
  if (GameNotificationRegister* dot = notiRegister.get()) dot->Init(facilityIdx, -1);
}

void InGameAddSlot::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameAddSlot",
      [](engine::GameObject& root) {
        auto& widget = root.AddComponent<InGameAddSlot>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 88, 88);
        auto& button = Kestovar::SharedPopups::AddButton(look, "PlusBtn", {0, 0}, {88, 88});
        widget.plusBtn = &button;
        auto& plus = Kestovar::SharedPopups::AddImage(button.gameObject(), "Plus", {0, 0}, {80, 80});
        // Leaves pointer hits to the button's own image underneath.
        plus.raycastTarget = false;
        if (auto* config = Kestovar::Config::Instance())
          plus.sprite(config->GetIngameImg("Ingame_Icon_Plus"));
        // The button's image and the plus are both listed, so they turn grey together.
        widget.enableImgs = {button.gameObject().GetComponent<engine::ui::Image>(), &plus};
        if (auto* materials = Kestovar::Materials::Instance())
          widget.garyScaleMat = materials->GetMaterial("GrayScaleFacility");
        auto& dot =
            Kestovar::SharedPopups::AddImage(look, "RedDot", {34, 34}, {24, 24}, {0.95f, 0.26f, 0.21f, 1});
        dot.raycastTarget = false;
        dot.gameObject().SetActive(false);
        auto& badge = look.AddComponent<GameNotificationRegister>();
        badge.category = NotificationCategory::SlotOpen;
        badge.redDot = &dot.gameObject();
        widget.notiRegister = &badge;
      },
      true);
}
