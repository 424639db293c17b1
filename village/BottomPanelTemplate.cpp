/*
 * Builds the shared parts with the popup builders and then moves them to their places with Anchor.
 * Build comes first, as its frame is the parent the two Add functions work on.
 */
#include "village/BottomPanelTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/HUDQuestComponenet.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/FlyAdsButton.h"

namespace Kestovar::BottomPanelTemplate {

namespace {

// Puts go at an anchor of its parent with the same pivot.
void Anchor(engine::GameObject& go, engine::Vector2 anchor, engine::Vector2 position) {
  // With equal anchors and pivot, the position is the offset between the same point of parent and
  // object, and the size does not stretch with the parent.
  if (auto* rt = go.rectTransform()) {
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->pivot(anchor);
    rt->anchoredPosition(position);
  }
}

}  // namespace

Parts Build(engine::GameObject& root, UIBase& panel, engine::Vector2 size) {
  PopupTemplateBuilder::Options options;
  options.size = size;
  options.closeButton = true;
  options.dimColor = {0, 0, 0, 0.15f};
  auto built = PopupTemplateBuilder::Build(root, panel, options);
  // Along the foot of the screen, above the pager's tab bar.
  Anchor(*built.frame, {0.5f, 0}, {0, 190});
  return {built.frame, built.content};
}

FlyAdsButton& AddFlyAds(engine::GameObject& frame) {
  engine::GameObject& slot = SharedPopups::AddBox(frame, "FlyAdsBtn", {0, 0}, {160, 160});
  // The box's top edge lies 180 above the frame's; being 160 high, it ends 20 above the frame.
  Anchor(slot, {1, 1}, {-20, 180});
  return FlyAdsButton::Build(slot);
}

HUDQuestComponenet& AddQuest(engine::GameObject& frame) {
  engine::GameObject& slot = SharedPopups::AddBox(frame, "QuestWidget", {0, 0}, {520, 120});
  // Here 140 less the height of 120 leaves the same gap of 20.
  Anchor(slot, {0, 1}, {20, 140});
  return HUDQuestComponenet::Build(slot);
}

}  // namespace Kestovar::BottomPanelTemplate
