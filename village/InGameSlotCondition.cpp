/*
 * Shows a level number on a small plate-and-label row that can face either way. The template
 * registers the plate and the label in scaleComponents, and SetDir applies one scale to the widget
 * and to those children.
 */
#include "village/InGameSlotCondition.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

void InGameSlotCondition::SetLvCnt(int cnt) {
  if (engine::ui::Text* label = text.get()) label->text(engine::Format("Lv.{0}", cnt));
}

// Mirrored, the widget and each listed child get x scale -1, and -1 * -1 = 1 leaves the child's
// own picture unmirrored. The scale is set, not toggled, so repeating a call changes nothing.
void InGameSlotCondition::SetDir(bool Left) {
  const engine::Vector3 scale = Left ? engine::Vector3{1, 1, 1} : engine::Vector3{-1, 1, 1};
  transform().localScale(scale);
  for (const auto& component : scaleComponents)
    if (engine::GameObject* go = component.get()) go->transform().localScale(scale);
  if (engine::ui::LayoutGroup* layout = layoutGroup.get()) layout->reverseArrangement = !Left;
}

void InGameSlotCondition::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameSlotCondition",
      [](engine::GameObject& root) {
        auto& condition = root.AddComponent<InGameSlotCondition>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 200, 56);
        auto& row = look.AddComponent<engine::ui::HorizontalLayoutGroup>();
        row.spacing = 8;
        condition.layoutGroup = &row;
        auto& plate =
            Kestovar::SharedPopups::AddImage(look, "Plate", {0, 0}, {56, 56}, {0.2f, 0.2f, 0.25f, 0.9f});
        condition.scaleComponents.push_back(&plate.gameObject());
        auto& label = Kestovar::SharedPopups::AddText(look, "Text", {0, 0}, {136, 56}, 32);
        condition.text = &label;
        // Without this entry the text would read backwards on a mirrored widget; a child added
        // later needs one too.
        condition.scaleComponents.push_back(&label.gameObject());
        label.text("Lv.1");
      },
      true);
}
