/*
 * Registers the templates of two build panels. BuildCommon creates the widgets that both have and
 * stores them in the panel's refs, then each template function adds the parts only its own panel
 * has. Both work on the content frame that the template builder returns.
 */
#include "village/PopupBuilding.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

using Kestovar::SharedPopups;

// The parts both build panels have, in one frame.
template <class T>
void BuildCommon(engine::GameObject& content, T& panel) {
  // The two panel classes share no base that declares these fields; the template relies on both
  // using the same member names. Renaming one of them in a single class stops this from compiling.
  panel.Icon = &SharedPopups::AddImage(content, "Icon", {0, 200}, {200, 200});
  panel.textConditionLv = &SharedPopups::AddText(content, "ConditionLv", {0, 40}, {600, 50}, 30);
  engine::GameObject& bar = SharedPopups::AddBox(content, "SliderCondition", {0, -20}, {600, 30});
  bar.AddComponent<engine::ui::Image>().color({0.1f, 0.1f, 0.12f, 1});
  panel.sliderCondition = &bar.AddComponent<engine::ui::Slider>();
  panel.textLock = &SharedPopups::AddText(content, "Lock", {0, -80}, {600, 50}, 28);
  // The button helper hands its label back through the last argument. Starting from null leaves
  // textBuildCost empty if no label comes back.
  engine::ui::Text* cost = nullptr;
  panel.buildBtn = &SharedPopups::AddButton(content, "BuildBtn", {120, -200}, {280, 100}, &cost);
  panel.textBuildCost = cost;
  panel.gotoFacility = &SharedPopups::AddButton(content, "GotoFacility", {-180, -200}, {220, 100});
  // The dot is a child of the build button, so it moves and disappears with it. The ref keeps the
  // game object and not the image, so the whole dot can be switched on and off.
  panel.redDot = &SharedPopups::AddImage(panel.buildBtn->gameObject(), "RedDot", {120, 40}, {32, 32},
                                         {0.9f, 0.2f, 0.2f, 1})
                      .gameObject();
}

}  // namespace

void PopupBottomSlot::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBottomSlot",
      [](engine::GameObject& root) {
        // The component has to exist first, because the builder and BuildCommon both take it.
        auto& panel = root.AddComponent<PopupBottomSlot>();
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, panel, {});
        BuildCommon(*parts.content, panel);
        panel.slotImg = &SharedPopups::AddImage(*parts.content, "SlotImg", {0, 380}, {400, 120});
        panel.textFacilityTitle = &SharedPopups::AddText(*parts.content, "Title", {0, 320}, {700, 60}, 40);
        panel.textFacilityDesc = &SharedPopups::AddText(*parts.content, "Desc", {0, 100}, {700, 80}, 28);
        // It has the build button's x and size but sits 120 lower, which leaves 20 between two
        // buttons 100 tall.
        panel.lockBtn = &SharedPopups::AddButton(*parts.content, "LockBtn", {120, -320}, {280, 100});
      },
      true);
}

void PopupBuilding::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBuilding",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupBuilding>();
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, {});
        BuildCommon(*parts.content, popup);
        // One box is kept as a bare object here, where PopupBottomSlot has separate title and
        // description texts.
        popup.facilityInfo = &SharedPopups::AddBox(*parts.content, "FacilityInfo", {0, 320}, {700, 120});
      },
      true);
}
