/*
 * Shows a facility's efficiency as text on a bar, with a button that opens an explanatory toast.
 * RegisterAssets builds the parts and stores references to them, Awake connects the button, and
 * WaitOneFrame swaps the green image for the red one. The swap goes one way: no code here turns
 * green back on.
 */
#include "village/InGameStoreMoneyStatic.h"

#include "core/GameRoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"

void InGameStoreMoneyStatic::Awake() {
  engine::ui::Button* button = SynergyWarringBtn.get();
  if (!button) return;
  // The listener captures nothing and looks up GameRoot at each click, so it does not depend on
  // this widget.
  button->onClick.AddListener([] {
    auto* root = GameRoot::Instance();
    if (!root) return;
    root->UISystem().OpenUI<Kestovar::PopupToastmessage>([](Kestovar::PopupToastmessage& toast) {
      toast.ShowToast(Kestovar::SharedPopups::Text("str_efficiency_notice"));
    });
  });
}

void InGameStoreMoneyStatic::UpdateValue(const std::string& value) {
  if (engine::ui::Text* label = text.get()) label->text(value);
}

// The wait is 0.3 seconds, not a single frame, and the references are read after it, so a part
// destroyed meanwhile is skipped.
engine::Routine InGameStoreMoneyStatic::WaitOneFrame() {
  co_await engine::WaitForSeconds{0.3f};
  if (engine::ui::Image* green = GreenProgress.get()) green->gameObject().SetActive(false);
  if (engine::GameObject* red = RedObj.get()) red->SetActive(true);
}

void InGameStoreMoneyStatic::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameStoreMoneyStatic",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& widget = root.AddComponent<InGameStoreMoneyStatic>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 240, 56);
        SharedPopups::AddImage(look, "Back", {0, 0}, {240, 56}, {0.1f, 0.1f, 0.1f, 0.8f});
        widget.GreenProgress =
            &SharedPopups::AddImage(look, "GreenProgress", {0, 0}, {240, 56}, {0.4f, 0.73f, 0.42f, 1});
        auto& red = SharedPopups::AddImage(look, "RedObj", {0, 0}, {240, 56}, {0.9f, 0.22f, 0.21f, 1});
        widget.RedObj = &red.gameObject();
        red.gameObject().SetActive(false);
        // The label covers -120 to 64 and the button 68 to 116, which leaves a gap of 4 between
        // them inside the 240 wide bar.
        widget.text = &SharedPopups::AddText(look, "Text", {-28, 0}, {184, 56}, 30);
        widget.SynergyWarringBtn = &SharedPopups::AddButton(look, "SynergyWarringBtn", {92, 0}, {48, 48});
      },
      true);
}
