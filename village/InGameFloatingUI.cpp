/*
 * Puts a widget where its world object stands and builds the scaled root that widget templates
 * share. Init moves it once; LateUpdate repeats the move through UpdatePos only with TrackingPos
 * set.
 */
#include "village/InGameFloatingUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void InGameFloatingUI::Init(engine::Transform* parent) {
  FollowTrans = parent;
  // Without a parent the widget keeps its present position.
  if (parent) transform().position(parent->position());
}

void InGameFloatingUI::UpdatePos() {
  if (engine::Transform* follow = FollowTrans.get()) transform().position(follow->position());
}

void InGameFloatingUI::LateUpdate() {
  if (TrackingPos) UpdatePos();
}

namespace Kestovar::FloatingTemplate {

engine::GameObject& Root(engine::GameObject& root, float pixelWidth, float pixelHeight) {
  if (engine::ui::RectTransform* rt = root.rectTransform()) {
    rt->pivot({0.5f, 0.5f});
    rt->sizeDelta({pixelWidth * kWorldPerPixel, pixelHeight * kWorldPerPixel});
  }
  auto look = engine::GameObject::CreateUI("Look", &root.transform());
  if (engine::ui::RectTransform* rt = look->rectTransform()) {
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({pixelWidth, pixelHeight});
  }
  // The scale makes both sizes agree: 240 x 150 pixels at 0.02 cover the root's 4.8 x 3 units.
  look->transform().localScale({kWorldPerPixel, kWorldPerPixel, 1});
  return *look;
}

}  // namespace Kestovar::FloatingTemplate
