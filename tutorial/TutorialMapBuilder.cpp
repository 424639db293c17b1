#include "tutorial/TutorialMapBuilder.h"

#include <utility>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialMap.h"
#include "ui/UISystem.h"
#include "ui/widgets/LocalizeString.h"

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

}  // namespace

TutorialMapBuilder::TutorialMapBuilder(engine::GameObject& root, int tutoNum) : root_(root) {
  Stretch(root);
  canvas_ = root.GetComponent<engine::ui::Canvas>();
  if (!canvas_) canvas_ = &root.AddComponent<engine::ui::Canvas>();
  // Its own group on the top layer; the tutorial system puts its order above every screen.
  canvas_->overrideSorting(true);
  canvas_->sortingLayerName(UISystem::STR_SORTINGLAYER_TOP);
  map_ = &root.AddComponent<TutorialMap>();
  map_->tutoNum = tutoNum;

  // While a map runs, no touch reaches the game below except through its steps.
  auto blocker = engine::GameObject::CreateUI("Blocker", &root.transform());
  Stretch(*blocker);
  blocker->AddComponent<engine::ui::Image>().color({0, 0, 0, 0});

  auto skip = engine::GameObject::CreateUI("SkipBtn", &root.transform());
  if (engine::ui::RectTransform* rt = skip->rectTransform()) {
    rt->anchorMin({1, 1});
    rt->anchorMax({1, 1});
    rt->pivot({1, 1});
    rt->anchoredPosition({-32, -160});
    rt->sizeDelta({220, 96});
  }
  skip->AddComponent<engine::ui::Image>().color({0.16f, 0.18f, 0.24f, 0.85f});
  map_->skipBtn = &skip->AddComponent<engine::ui::Button>();
  auto label = engine::GameObject::CreateUI("Label", &skip->transform());
  Stretch(*label);
  auto& text = label->AddComponent<engine::ui::Text>();
  text.fontSize(40);
  text.raycastTarget = false;
  label->AddComponent<LocalizeString>().keyLocalize = "str_intro_skip_btn";
  skip_ = skip.get();
}

void TutorialMapBuilder::Register(engine::AssetCatalog& catalog, const std::string& address, int tutoNum,
                                  std::function<void(TutorialMapBuilder&)> steps) {
  catalog.RegisterTemplate(
      address, address,
      [tutoNum, steps = std::move(steps)](engine::GameObject& root) {
        TutorialMapBuilder map(root, tutoNum);
        if (steps) steps(map);
      },
      true);
}

engine::GameObject& TutorialMapBuilder::StepObject(const std::string& name, engine::GameObject* parent) {
  auto step = engine::GameObject::CreateUI(name, parent ? &parent->transform() : &root_.transform());
  Stretch(*step);
  // Inactive until the runner gives it its turn.
  step->SetActive(false);
  // The skip button stays the last child, drawn above every step.
  skip_->transform().SetAsLastSibling();
  return *step;
}

engine::GameObject& TutorialMapBuilder::AddShown(TutorialEntity& step, const std::string& name) {
  auto shown = engine::GameObject::CreateUI(name, &step.transform());
  Stretch(*shown);
  shown->SetActive(false);
  step.activeList.emplace_back(shown.get());
  return *shown;
}

}  // namespace Kestovar
