#pragma once
// Plays a running tutorial map of the shipped game the way a player does: a tap on each conversation,
// a tap on the pointer each tap step lays on its target, and frames while a step waits for the game. It never
// calls game code or changes data; it only reads which step runs and where its target is.
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "screens/HUDBottom.h"
#include "screens/Loading.h"
#include "tests/support/GameHarness.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialEntityClickWait.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace tuttest {

class ShippedMapPlayer {
 public:
  explicit ShippedMapPlayer(GameHarness& h) : h_(h) {}

  // The names of the steps in the order they ran.
  std::vector<std::string> steps;
  // Every tap on a highlighted target that the harness found covered, by step.
  std::vector<std::string> blockedTaps;
  // Tap steps whose target was not there when the step ran.
  std::vector<std::string> missingTargets;

  static TutorialSystem& Tutorial() { return GameRoot::Instance()->TutorialSystem(); }

  // After a boot: the loading screen gone and the village page up, as a player first sees it.
  static bool WaitForTheVillage(GameHarness& h) {
    const bool shown = h.StepUntil(
        [] {
          GameRoot& root = *GameRoot::Instance();
          HUDBottom* bottom = root.UISystem().GetUI<HUDBottom>();
          return bottom && bottom->UIState() == 2 && root.Loading &&
                 !root.Loading->gameObject().activeInHierarchy();
        },
        10);
    h.StepSeconds(2);
    return shown;
  }

  // The map of the running tutorial, or null.
  static TutorialMap* RunningMap() {
    TutorialSystem& tutorial = Tutorial();
    for (const auto& object : tutorial.Active_ScenarioMap)
      if (engine::GameObject* go = object.get())
        if (auto* map = go->GetComponent<TutorialMap>()) return map;
    return nullptr;
  }

  // Plays until no map runs; `onFrame` sees every frame of the play. False when `maxSeconds` of game
  // frames pass first.
  template <class OnFrame>
  bool PlayToEnd(double maxSeconds, OnFrame onFrame) {
    const double frame = 1.0 / 60;
    for (double spent = 0; spent < maxSeconds; spent += frame) {
      onFrame();
      TutorialMap* map = RunningMap();
      if (!map) return !Tutorial().IsActive("");
      TutorialEntity* step = map->curEntity.get();
      if (!step || step->Complete) {
        h_.Step();
        continue;
      }
      const std::string name = step->gameObject().name();
      if (steps.empty() || steps.back() != name) steps.push_back(name);
      if (auto* talk = dynamic_cast<TutorialEntityConversation*>(step)) {
        // A release anywhere reads the line at once, the next one closes it.
        engine::GameObject* bubble = talk->context ? &talk->context->gameObject() : &step->gameObject();
        h_.TapScreen(engine::ui::UiQuery::ScreenPointOf(*bubble));
        continue;
      }
      if (auto* tap = dynamic_cast<TutorialEntityClickWait*>(step)) {
        engine::GameObject* target = Target(*tap);
        if (!target) {
          if (missingTargets.empty() || missingTargets.back() != name) missingTargets.push_back(name);
          h_.Step();
          continue;
        }
        // A target that is still coming in (a popup's show) is tapped once it is on the screen.
        if (!target->activeInHierarchy()) {
          h_.Step();
          continue;
        }
        // The player aims at the step's pointer, which lies on the target; the step passes the tap on.
        engine::ui::RectTransform* pointer = tap->clickobj.get();
        engine::ui::Image* look = pointer ? pointer->gameObject().GetComponent<engine::ui::Image>() : nullptr;
        if (!look || !h_.Tap(*look)) blockedTaps.push_back(name);
        h_.Step();
        continue;
      }
      h_.Step();
    }
    return false;
  }
  bool PlayToEnd(double maxSeconds) {
    return PlayToEnd(maxSeconds, [] {});
  }

 private:
  static engine::GameObject* Target(const TutorialEntityClickWait& tap) {
    TutorialSystem& tutorial = Tutorial();
    if (tutorial.IsDynamaicTarget(tap.id)) return tutorial.GetTarget(tap.id, tap.targetIdx, tap.targetSubIdx);
    TutorialRegister* reg = tutorial.GetRegister(tap.id);
    return reg ? reg->Target.get() : nullptr;
  }

  GameHarness& h_;
};

}  // namespace tuttest
