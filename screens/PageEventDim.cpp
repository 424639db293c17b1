/*
 * Registers a see-through black page and, on every enable, waits for the end of the frame to move
 * its canvas into the SortingLayer layer at order 0.
 */
#include "screens/PageEventDim.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PageEventDim::OnEnable() {
  UIBase::OnEnable();
  // Started on each enable, as the order set at one opening may be replaced at the next.
  StartCoroutine(SortIntoWorld());
}

engine::Routine PageEventDim::SortIntoWorld() {
  // After the screen manager's own ordering of this frame, which would undo it.
  co_await engine::WaitForEndOfFrame{};
  if (engine::ui::Canvas* own = canvas()) {
    own->overrideSorting(true);
    own->sortingLayerName(SortingLayer);
    own->sortingOrder(0);
  }
}

void PageEventDim::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageEventDim",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageEventDim>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page, false);
        auto& dim = Kestovar::SharedPopups::AddImage(root, "Dim", {0, 0}, {4000, 4000}, {0, 0, 0, 0.55f});
        // Taps go through the dim to what lies under it.
        dim.raycastTarget = false;
      },
      true);
}
