/*
 * Runs one tutorial from start to end. StartMap queues the step components found below the map,
 * and the Runner coroutine takes them off one at a time, starting each with Begin and checking its
 * Complete flag frame by frame. A finished step is normally destroyed before the next begins,
 * unless its object still holds waiting steps. Skipping empties the queue and completes the
 * current step, so a skipped map leaves through the same End as a finished one.
 */
#include "tutorial/TutorialMap.h"

#include <string>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "data/player/KvParameter.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "screens/HUDBottom.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"

namespace {

// Counts t itself as under ancestor, so a second step on the same object also keeps that object
// alive.
bool IsAtOrUnder(const engine::Transform& t, const engine::Transform& ancestor) {
  for (const engine::Transform* p = &t; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

KvAnalyticsProp* Analytics() {
  auto* root = GameRoot::Instance();
  return root ? &root->PluginSystem().AnalyticsProp() : nullptr;
}

}  // namespace

void TutorialMap::Awake() {
  // A step's per-frame work never runs before its turn, whatever the template left active.
  for (TutorialEntity* step : GetComponentsInChildren<TutorialEntity>(true)) step->enabled(false);
  if (engine::ui::Button* button = skipBtn.get()) {
    button->gameObject().SetActive(false);
    // The listener holds a reference rather than a bare pointer, so a press after the map is gone
    // does nothing.
    engine::Ref<TutorialMap> self(this);
    button->onClick.AddListener([self] {
      if (TutorialMap* map = self.get()) map->OnClickSkip();
    });
  }
}

void TutorialMap::StartMap() {
  if (running_) {
    KvLog::LogWarning("Tutorial map '" + name() + "' is already running");
    return;
  }
  scenario.clear();
  for (TutorialEntity* step : GetComponentsInChildren<TutorialEntity>(true)) scenario.emplace_back(step);
  scenarioSize = scenarioCurSize = static_cast<int>(scenario.size());
  running_ = true;
  if (!gameObject().activeInHierarchy()) {
    // Its runner could not run: end the map rather than leave the tutorial marked as running.
    KvLog::LogError("Tutorial map '" + name() + "' was started while hidden; it ends at once");
    End();
    return;
  }
  StartCoroutine(Runner());
}

engine::Routine TutorialMap::Runner() {
  if (!scenario.empty()) {
    Begin(scenario.front());
    scenario.pop_front();
    while (true) {
      // A step whose object has gone counts as complete.
      while (curEntity && !curEntity->Complete) co_await engine::NextFrame{};
      // Counted down before reporting, so the sequence starts at 1: with three steps the first
      // reports 3 - 2 = 1 and the last reports 3.
      --scenarioCurSize;
      ReportStep();
      if (scenario.empty()) break;
      // Must come before the pop: the next step still counts as waiting here, so an object that
      // holds it is kept. The last step never gets here and goes with the map.
      Finish(curEntity);
      engine::Ref<TutorialEntity> next = scenario.front();
      scenario.pop_front();
      Begin(next);
    }
  }
  End();
}

void TutorialMap::Begin(const engine::Ref<TutorialEntity>& step) {
  curEntity = step;
  TutorialEntity* entity = step.get();
  if (!entity) return;
  entity->enabled(true);
  entity->gameObject().SetActive(true);
  entity->StartEntity();
}

void TutorialMap::Finish(const engine::Ref<TutorialEntity>& step) {
  finished_.push_back(step);
  DestroyFinished();
}

// Rechecks the kept steps each time one finishes. If A holds B and C follows elsewhere, A is kept
// while B is queued and goes once B is finished and only C is left.
void TutorialMap::DestroyFinished() {
  auto holdsWaitingStep = [this](const engine::Transform& obj) {
    for (const auto& waiting : scenario)
      if (TutorialEntity* step = waiting.get(); step && IsAtOrUnder(step->transform(), obj)) return true;
    return false;
  };
  for (auto it = finished_.begin(); it != finished_.end();) {
    TutorialEntity* step = it->get();
    if (!step) {
      it = finished_.erase(it);
      continue;
    }
    // A step whose object still holds steps to come waits, switched off, until they are done; one on
    // the map's own object goes with the map.
    if (&step->gameObject() == &gameObject() || holdsWaitingStep(step->transform())) {
      // Only the component is disabled; the object stays active, because a nested step cannot show
      // under an inactive parent.
      step->enabled(false);
      ++it;
      continue;
    }
    engine::Destroy(&step->gameObject());
    it = finished_.erase(it);
  }
}

void TutorialMap::ReportStep() const {
  auto* analytics = Analytics();
  if (!analytics) return;
  // The map numbered 60 reports as tutorial 1.
  const int idx = tutoNum == 60 ? 1 : tutoNum;
  analytics->AllEvent(IngameEventType::None, "m_tutorial",
                      {KvParameter("idx", idx), KvParameter("sequence", scenarioSize - scenarioCurSize)});
}

// Finished, skipped and hidden maps all end here, so the finish event of map 4 is sent in each
// case.
void TutorialMap::End() {
  running_ = false;
  if (auto* root = GameRoot::Instance()) root->TutorialSystem().EndTuto(gameObject());
  if (tutoNum == 4) {
    if (auto* analytics = Analytics())
      analytics->TargetEvent(KvAnalyticsProp::Analytics::Firebase, IngameEventType::None, "m_tutorial_finish",
                             {});
  }
  if (markedForDestroy()) return;
  if (!engine::Assets::ReleaseInstance(&gameObject())) engine::Destroy(&gameObject());
}

void TutorialMap::OnClickSkip() {
  skipped_ = true;
  auto action = skipAction;
  if (action) action();
  // The runner notices this at its next check, finds the queue empty and ends. Skipping in step 2
  // of 5 still reports sequence 2.
  if (TutorialEntity* step = curEntity.get()) step->Complete = true;
  scenario.clear();
  // The HUD comes back as the steps left it hidden.
  if (auto* root = GameRoot::Instance()) {
    auto& ui = root->UISystem();
    ui.ScreenAction(true, Kestovar::UIBase::HUDType::All);
    ui.SetFloatingUIActiveAll(true);
    if (auto* bottom = ui.GetUI<HUDBottom>()) bottom->UpdateButtonState();
  }
}

void TutorialMap::ShowSkipButton() {
  if (engine::ui::Button* button = skipBtn.get()) button->gameObject().SetActive(true);
}
