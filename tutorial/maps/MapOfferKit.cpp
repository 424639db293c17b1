/*
 * Adds the steps and visuals for maps that open the screen below to touches or fly a button onto
 * the HUD. Both functions work at build time: one stores the blocker and the wanted state in a
 * step, the other hangs a captioned square on a step the caller has already added.
 */
#include "tutorial/maps/MapOfferKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialEntityObjectActive.h"
#include "tutorial/TutorialMapBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

namespace Kestovar::MapKit {

namespace {

// The side columns' buttons are squares of this size.
constexpr float kHudButton = 150;

}  // namespace

TutorialEntityObjectActive& CatchTouches(TutorialMapBuilder& map, const std::string& name, bool catches) {
  auto& step = map.AddStep<TutorialEntityObjectActive>(name);
  // The builder's full-screen blocker is what keeps touches from the game below.
  engine::Transform* blocker = map.root().transform().Find("Blocker");
  // Without a "Blocker" under the root the step holds null and has nothing to switch.
  step.obj = blocker ? &blocker->gameObject() : nullptr;
  // Tutorial 11 passes false before its start button, so the buff rows get the touches.
  step.active = catches;
  return step;
}

engine::ui::RectTransform& AddButtonCopy(TutorialMapBuilder& map, TutorialEntity& step,
                                         const std::string& captionKey) {
  engine::GameObject& copy = map.AddShown(step, "ButtonCopy");
  engine::ui::RectTransform& rect = *copy.rectTransform();
  rect.anchorMin({0.5f, 0.5f});
  // Both anchors meet at the centre, so sizeDelta is the real size, 150 by 150, whatever the
  // parent measures.
  rect.anchorMax({0.5f, 0.5f});
  rect.pivot({0.5f, 0.5f});
  rect.sizeDelta({kHudButton, kHudButton});
  auto& look = copy.AddComponent<engine::ui::Image>();
  look.color({0.95f, 0.78f, 0.32f, 1});
  look.raycastTarget = false;
  engine::ui::Text& caption = SharedPopups::AddText(copy, "Caption", {0, 0}, {kHudButton, kHudButton}, 28);
  caption.raycastTarget = false;
  // The caption is given as a key, not as finished text.
  caption.gameObject().AddComponent<LocalizeString>().keyLocalize = captionKey;
  return rect;
}

}  // namespace Kestovar::MapKit
