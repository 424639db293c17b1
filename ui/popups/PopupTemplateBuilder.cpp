/*
 * Builds the object tree that popups have in common and hands back pointers into it. BuildScreen
 * prepares the root alone; Build calls it first, then adds the backdrop and the frame and, inside
 * the frame, the title, content area and close button. Callers add the screen component to the
 * root beforehand and put their widgets under the returned content. The pointers in Parts only
 * borrow from the tree, and title and closeButton stay null when their option is off.
 */
#include "ui/popups/PopupTemplateBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIScreenAnimator.h"

namespace Kestovar {

namespace {

void Stretch(engine::GameObject& go) {
  if (engine::ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({0, 0});
  }
}

// Uses one point as both anchor and pivot, so position is the distance between matching points of
// the object and its parent: {1, 1} with {-16, -16} puts the top right corner 16 pixels in from
// the parent's.
void Place(engine::GameObject& go, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  if (engine::ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->pivot(anchor);
    rt->anchoredPosition(position);
    rt->sizeDelta(size);
  }
}

}  // namespace

engine::ui::Canvas& PopupTemplateBuilder::BuildScreen(engine::GameObject& root, UIBase& screen,
                                                      UIBaseType type, bool animated) {
  Stretch(root);
  auto* canvas = root.GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = &root.AddComponent<engine::ui::Canvas>();
  // Each screen draws as its own group, so the manager's layer and order take effect under a
  // parent canvas too.
  canvas->overrideSorting(true);
  screen.uiType = type;
  // Screens are made inactive: the manager brings them in, and their show runs only then.
  root.SetActive(false);
  if (animated) UIScreenAnimator::Attach(root, screen);
  return *canvas;
}

PopupTemplateBuilder::Parts PopupTemplateBuilder::Build(engine::GameObject& root, UIBase& popup,
                                                        const Options& options) {
  Parts parts;
  parts.canvas = &BuildScreen(root, popup, UIBaseType::Popup, options.animated);

  // Made before the frame, so that it is the earlier sibling and lies behind it.
  auto dim = engine::GameObject::CreateUI("Dim", &root.transform());
  Stretch(*dim);
  dim->AddComponent<engine::ui::Image>().color(options.dimColor);
  if (options.dimCloses) popup.closeDim = &dim->AddComponent<engine::ui::Button>();
  parts.dim = dim.get();

  auto frame = engine::GameObject::CreateUI("Frame", &root.transform());
  Place(*frame, {0.5f, 0.5f}, {0, 0}, options.size);
  frame->AddComponent<engine::ui::Image>().color(options.frameColor);
  parts.frame = frame.get();

  if (!options.title.empty()) {
    auto title = engine::GameObject::CreateUI("Title", &frame->transform());
    Place(*title, {0.5f, 1}, {0, -24}, {options.size.x - 200, 80});
    auto& text = title->AddComponent<engine::ui::Text>();
    text.text(options.title);
    text.fontSize(44);
    text.raycastTarget = false;
    parts.title = &text;
  }

  auto content = engine::GameObject::CreateUI("Content", &frame->transform());
  Stretch(*content);
  if (engine::ui::RectTransform* rt = content->rectTransform()) {
    rt->offsetMin({32, 32});
    // The title spans 24 to 104 pixels below the frame's top, so an inset of 120 clears it by 16.
    // In the default 860 by 1000 frame the content is 796 by 936 without a title and 796 by 848
    // with one.
    rt->offsetMax({-32, options.title.empty() ? -32.0f : -120.0f});
  }
  parts.content = content.get();

  if (options.closeButton) {
    auto close = engine::GameObject::CreateUI("CloseBtn", &frame->transform());
    Place(*close, {1, 1}, {-16, -16}, {96, 96});
    close->AddComponent<engine::ui::Image>().color({0.85f, 0.3f, 0.3f, 1});
    popup.closeBtn = &close->AddComponent<engine::ui::Button>();
    parts.closeButton = popup.closeBtn.get();
  }
  return parts;
}

}  // namespace Kestovar
