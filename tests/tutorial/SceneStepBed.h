#pragma once
// The village of CardFixture (shipped templates, three floors, the production pieces) with a one-step
// tutorial map run by the game's map kit, for the steps that wait on and change the scene.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tests/village/CardFixture.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialMapBuilder.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"

namespace tuttest {

// Holds the map after the step under test, until the test or a skip ends it.
class HoldStep : public TutorialEntity {};

class SceneStepBed : public CardFixture {
 protected:
  ~SceneStepBed() override { engine::Time::timeScale(1); }

  Kestovar::UISystem& ui() { return root.UISystem(); }

  // A map "Tutorial_2" whose first step is a T set up by `setup`, then a holding step "After";
  // started, with the frame of its load stepped. Returns the running step (none once it is gone).
  template <class T>
  T* Run(std::function<void(Kestovar::TutorialMapBuilder&, T&)> setup = {}) {
    Kestovar::TutorialMapBuilder::Register(h.catalog(), "Tutorial_2", 2,
                                           [setup](Kestovar::TutorialMapBuilder& map) {
                                             auto& step = map.AddStep<T>("Step");
                                             if (setup) setup(map, step);
                                             map.AddStep<HoldStep>("After");
                                           });
    root.TutorialSystem().StartTutorial("2");
    h.Step();
    engine::GameObject* map = MapObject();
    if (!map) return nullptr;
    for (T* step : map->GetComponentsInChildren<T>(true)) return step;
    return nullptr;
  }
  engine::GameObject* MapObject() { return h.Find("UIRoot/Tutorial_2"); }
  // The step under test has ended and the map has gone on to "After".
  bool Finished() {
    engine::GameObject* map = MapObject();
    if (!map) return false;
    for (HoldStep* after : map->GetComponentsInChildren<HoldStep>(true))
      return after->gameObject().activeSelf();
    return false;
  }
  // Skips the running map; its undo ledger runs.
  void Skip() {
    if (engine::GameObject* map = MapObject()) map->GetComponent<TutorialMap>()->OnClickSkip();
    h.Step(2);
  }
  // Opens T as its openers do and steps until its show has ended.
  template <class T>
  T& Open(std::function<void(T&)> setUp = {}) {
    T* opened = nullptr;
    ui().OpenUI<T>([&opened, setUp](T& popup) {
      opened = &popup;
      if (setUp) setUp(popup);
    });
    EXPECT_TRUE(h.StepUntil([&] { return opened != nullptr; }, 2));
    EXPECT_TRUE(h.StepUntil([&] { return opened->showPhase() == Kestovar::UIBase::ShowPhase::Shown; }, 3));
    return *opened;
  }
  // Opens T and steps until the screen manager holds it (its show may still run).
  template <class T>
  T* Load() {
    ui().OpenUI<T>();
    EXPECT_TRUE(h.StepUntil([&] { return ui().GetUI<T>() != nullptr; }, 2));
    h.Step();
    return ui().GetUI<T>();
  }
  // Hides the popup and steps until it has finished hiding.
  void Close(Kestovar::UIBase& popup) {
    engine::Ref<Kestovar::UIBase> held(&popup);
    popup.Hide();
    EXPECT_TRUE(
        h.StepUntil([&] { return !held || held->showPhase() == Kestovar::UIBase::ShowPhase::Hidden; }, 3));
  }
};

}  // namespace tuttest
