/*
 * Builds the object tree of a tutorial map: the constructor sets up the root with its canvas,
 * TutorialMap, touch blocker and skip button, and the Add methods hang steps and their visible
 * parts below it. Order among the root's children matters, because later siblings draw on top: the
 * blocker comes first, steps follow, and the skip button is moved to the end after each new step.
 * Register wraps this in a catalog template, whose callback fills the root through a builder that
 * lives only for that call.
 */
#include "tutorial/TutorialMapBuilder.h"

#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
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

// Anchored to the parent's corners with no extra size, so the object matches its parent's
// rectangle. Objects without a RectTransform are left alone.
void Stretch(engine::GameObject& go) {
  if (engine::ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({0, 0});
  }
}

// With both anchors on the centre, at is an offset from the parent's middle and size is the full
// size. This overrides the stretch that AddShown applies first.
void Place(engine::GameObject& go, engine::Vector2 at, engine::Vector2 size) {
  if (engine::ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition(at);
    rt->sizeDelta(size);
  }
}

// The hand's states: it comes in with "Show" and stays.
std::shared_ptr<const engine::anim::AnimatorController> HandController() {
  // Built on first use and shared by the hands made here, so it is const: a change would reach
  // them all.
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto clip = std::make_shared<engine::anim::AnimationClip>();
        clip->name = "TutorialHand_Show";
        clip->length = 0.3f;
        b.Clip(clip);
        // Show finds its clip by name, so the string must match clip->name; Idle, the default, has
        // no clip.
        b.State("Idle", "").State("Show", "TutorialHand_Show");
        b.Default("Idle");
      });
  return controller;
}

}  // namespace

TutorialMapBuilder::TutorialMapBuilder(engine::GameObject& root, int tutoNum) : root_(root) {
  Stretch(root);
  // A root that already has a canvas keeps it; a second one is not added.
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
    // Measured from the top right corner: 32 in from the right edge and 160 down from the top.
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
        // The builder is gone when the callback returns, so steps must not keep a reference to it.
        // Without a callback the map has no steps and ends as soon as it runs.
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

// The activeList entry is what lets the step show this object in its turn; being a child of the
// step, it is also destroyed along with it.
engine::GameObject& TutorialMapBuilder::AddShown(TutorialEntity& step, const std::string& name) {
  auto shown = engine::GameObject::CreateUI(name, &step.transform());
  Stretch(*shown);
  shown->SetActive(false);
  step.activeList.emplace_back(shown.get());
  return *shown;
}

engine::ui::RectTransform& TutorialMapBuilder::AddMask(TutorialEntity& step, const std::string& name) {
  auto mask = engine::GameObject::CreateUI(name, &step.transform());
  Stretch(*mask);
  auto& frame = mask->AddComponent<engine::ui::Image>();
  frame.color({1, 0.86f, 0.3f, 0.35f});
  // The hole is where the player taps: the frame catches nothing.
  frame.raycastTarget = false;
  // The dim around the hole: four bands reaching from the frame's sides past the screen's edges, so
  // that the screen darkens everywhere but on the target while the mask lies on it.
  constexpr float kReach = 4000;
  struct Band {
    const char* name;
    engine::Vector2 anchorMin, anchorMax, pivot, size;
  };
  // The side bands are as tall as the frame plus 8000 and so cover the corners, while the top and
  // bottom bands keep the frame's width. Nothing overlaps, so the dim is even. A 200 by 100 frame
  // gets sides of 4000 by 8100 and a top of 200 by 4000.
  for (const Band& b : {Band{"DimLeft", {0, 0}, {0, 1}, {1, 0.5f}, {kReach, 2 * kReach}},
                        Band{"DimRight", {1, 0}, {1, 1}, {0, 0.5f}, {kReach, 2 * kReach}},
                        Band{"DimTop", {0, 1}, {1, 1}, {0.5f, 0}, {0, kReach}},
                        Band{"DimBottom", {0, 0}, {1, 0}, {0.5f, 1}, {0, kReach}}}) {
    auto band = engine::GameObject::CreateUI(b.name, &mask->transform());
    if (engine::ui::RectTransform* rt = band->rectTransform()) {
      rt->anchorMin(b.anchorMin);
      rt->anchorMax(b.anchorMax);
      rt->pivot(b.pivot);
      rt->anchoredPosition({0, 0});
      rt->sizeDelta(b.size);
    }
    auto& dim = band->AddComponent<engine::ui::Image>();
    dim.color({0, 0, 0, 0.55f});
    // The bands only darken; holding touches back from the game is left to the blocker.
    dim.raycastTarget = false;
  }
  // Left out of activeList, unlike the AddShown pieces, so the step must show it itself once it is
  // placed.
  mask->SetActive(false);
  return *mask->rectTransform();
}

engine::ui::RectTransform& TutorialMapBuilder::AddPointer(TutorialEntity& step, const std::string& name,
                                                          engine::Vector2 size) {
  engine::GameObject& pointer = AddShown(step, name);
  Place(pointer, {0, 0}, size);
  auto& look = pointer.AddComponent<engine::ui::Image>();
  look.color({1, 1, 1, 0.8f});
  look.raycastTarget = false;
  return *pointer.rectTransform();
}

engine::ui::Text& TutorialMapBuilder::AddCounterText(TutorialEntity& step, engine::Vector2 at,
                                                     const std::string& name) {
  engine::GameObject& counter = AddShown(step, name);
  Place(counter, at, {240, 64});
  auto& text = counter.AddComponent<engine::ui::Text>();
  text.fontSize(44);
  text.raycastTarget = false;
  return text;
}

engine::GameObject& TutorialMapBuilder::AddHand(TutorialEntity& step, const std::string& name) {
  engine::GameObject& hand = AddShown(step, name);
  Place(hand, {0, 0}, {140, 160});
  auto& look = hand.AddComponent<engine::ui::Image>();
  look.color({1, 0.93f, 0.85f, 1});
  look.raycastTarget = false;
  auto& animator = hand.AddComponent<engine::anim::Animator>();
  animator.controller = HandController();
  return hand;
}

engine::ui::Text& TutorialMapBuilder::AddSpeechBubble(TutorialEntity& step, engine::Vector2 at,
                                                      const std::string& name) {
  engine::GameObject& bubble = AddShown(step, name);
  Place(bubble, at, {960, 300});
  bubble.AddComponent<engine::ui::Image>().color({0.1f, 0.1f, 0.14f, 0.92f});
  auto field = engine::GameObject::CreateUI("Text", &bubble.transform());
  Stretch(*field);
  // On a stretched rectangle a negative size is a margin: 30 on each side, leaving 900 by 240 for
  // text in the 960 by 300 bubble.
  field->rectTransform()->sizeDelta({-60, -60});
  auto& text = field->AddComponent<engine::ui::Text>();
  text.fontSize(40);
  text.raycastTarget = false;
  return text;
}

}  // namespace Kestovar
