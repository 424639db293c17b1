#pragma once
// Small builders for the UI tests: canvases, images and buttons placed in screen pixels.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

inline Canvas& MakeCanvas(const std::string& name, const std::string& layer, int order,
                          Transform* parent = nullptr, bool overrideSorting = false) {
  GameObject& go = *GameObject::CreateUI(name, parent);
  Canvas& canvas = go.AddComponent<Canvas>();
  canvas.sortingLayerName(layer);
  canvas.sortingOrder(order);
  canvas.overrideSorting(overrideSorting);
  if (parent != nullptr) {
    // A nested canvas covers its parent.
    RectTransform& rt = *go.rectTransform();
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 1});
    rt.sizeDelta({0, 0});
  }
  return canvas;
}

// Places a rect so that its centre is at `center` in its parent's lower-left based space
// (screen pixels under a root screen canvas).
inline void Place(RectTransform& rt, Vector2 center, Vector2 size) {
  rt.anchorMin({0, 0});
  rt.anchorMax({0, 0});
  rt.pivot({0.5f, 0.5f});
  rt.sizeDelta(size);
  rt.anchoredPosition(center);
}

template <class T = Image>
T& MakeGraphic(const std::string& name, Component& parent, Vector2 center = {540, 960},
               Vector2 size = {200, 200}) {
  GameObject& go = *GameObject::CreateUI(name, &parent.transform());
  Place(*go.rectTransform(), center, size);
  return go.AddComponent<T>();
}

}  // namespace uitest

#include "engine/ui/Button.h"

namespace uitest {

inline Button& MakeButton(const std::string& name, Component& parent, Vector2 center = {540, 960},
                          Vector2 size = {200, 200}) {
  Image& image = MakeGraphic<Image>(name, parent, center, size);
  Button& button = image.gameObject().AddComponent<Button>();
  button.targetGraphic = &image;
  return button;
}

}  // namespace uitest
