/*
 * Answers size queries for layout from the components on one object. Each query asks the first
 * enabled layout element, and a negative value there means unset and passes the question on. Next
 * comes the first enabled layout group, and for preferred sizes an enabled text, then an enabled
 * image with a sprite. Axis 0 is width and any other value is height.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

enum class Kind { Min, Preferred, Flexible };

LayoutElement* ElementOf(const GameObject& go) {
  LayoutElement* found = nullptr;
  // The walk visits each layout element, so the null test is what keeps the first enabled one
  // instead of the last.
  go.ForEachComponent<LayoutElement>([&](LayoutElement& e) {
    if (found == nullptr && e.enabled()) found = &e;
  });
  if (found != nullptr) detail::LayoutRead(*found);
  return found;
}

float FromElement(const LayoutElement& e, Kind kind, int axis) {
  switch (kind) {
    case Kind::Min: return axis == 0 ? e.minWidth : e.minHeight;
    case Kind::Preferred: return axis == 0 ? e.preferredWidth : e.preferredHeight;
    case Kind::Flexible: return axis == 0 ? e.flexibleWidth : e.flexibleHeight;
  }
  return -1;
}

float FromContent(const GameObject& go, Kind kind, int axis) {
  LayoutGroup* group = nullptr;
  go.ForEachComponent<LayoutGroup>([&](LayoutGroup& g) {
    if (group == nullptr && g.enabled()) group = &g;
  });
  // A group answers all three kinds, so a text or image on the same object is not consulted once
  // one is enabled.
  if (group != nullptr) {
    switch (kind) {
      case Kind::Min: return group->totalMinSize(axis);
      case Kind::Preferred: return group->totalPreferredSize(axis);
      case Kind::Flexible: return std::max(0.0f, group->totalFlexibleSize(axis));
    }
  }
  if (kind != Kind::Preferred) return 0;
  if (Text* t = go.GetComponent<Text>(); t != nullptr && t->enabled()) {
    detail::LayoutRead(*t);
    return axis == 0 ? t->preferredWidth() : t->preferredHeight();
  }
  if (Image* i = go.GetComponent<Image>(); i != nullptr && i->enabled() && i->sprite()) {
    detail::LayoutRead(*i);
    const Sprite& s = *i->sprite();
    // A sprite 200 wide at 50 pixels per unit gives 200 * 100 / 50 = 400. A density of zero or
    // less counts as 100, which also keeps the division valid.
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    return (axis == 0 ? s.rect.width : s.rect.height) * 100.0f / ppu;
  }
  return 0;
}

float Get(const RectTransform& rect, Kind kind, int axis) {
  const GameObject& go = rect.gameObject();
  if (LayoutElement* e = ElementOf(go)) {
    float v = FromElement(*e, kind, axis);
    // Zero counts as set: a preferred width of 0 hides the content's size, while -1 falls through
    // to it.
    if (v >= 0) return v;
  }
  return FromContent(go, kind, axis);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Get(rect, Kind::Min, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // A min of 80 with a preferred size of 50 gives 80.
  return std::max(Get(rect, Kind::Min, axis), Get(rect, Kind::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Get(rect, Kind::Flexible, axis);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  LayoutElement* e = ElementOf(rect.gameObject());
  return e != nullptr && e->ignoreLayout;
}

}  // namespace engine::ui
