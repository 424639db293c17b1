/*
 * Builds an invisible UI child that covers a target and sorts above the tutorial maps, then
 * removes itself once its step is complete or gone.
 */
#include "tutorial/TutorialTapCatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace Kestovar {

TutorialTapCatcher& TutorialTapCatcher::Lay(engine::GameObject& target, TutorialEntity& step) {
  auto go = engine::GameObject::CreateUI("TutorialTapCatcher", &target.transform());
  if (engine::ui::RectTransform* rt = go->rectTransform()) {
    // Anchors on the parent's corners with a zero size delta make the catcher follow the target's
    // rectangle exactly, even when that resizes.
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({0, 0});
  }
  auto& canvas = go->AddComponent<engine::ui::Canvas>();
  canvas.overrideSorting(true);
  canvas.sortingLayerName(UISystem::STR_SORTINGLAYER_TOP);
  // One above the maps: 32001 + 1 = 32002.
  canvas.sortingOrder(TutorialSystem::MapSortingOrder + 1);
  // Fully transparent, but an image is still needed for touches to hit.
  go->AddComponent<engine::ui::Image>().color({0, 0, 0, 0});
  auto& catcher = go->AddComponent<TutorialTapCatcher>();
  catcher.owner = &step;
  return catcher;
}

void TutorialTapCatcher::LateUpdate() {
  TutorialEntity* step = owner.get();
  if (!step || step->Complete) engine::Destroy(&gameObject());
}

}  // namespace Kestovar
