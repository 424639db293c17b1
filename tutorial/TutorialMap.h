#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Button;
}
class TutorialEntity;

// The runner of one tutorial: the component on a map's root. Its steps are the TutorialEntity
// components below it, run strictly one after another in hierarchy order; each step reports its
// end by Done.
class TutorialMap : public engine::Component {
 public:
  // Hidden when the map is created; a step that cannot go on shows it.
  engine::Ref<engine::ui::Button> skipBtn;
  // Steps still to run. The runner holds its steps by reference: a step whose object is gone counts
  // as complete.
  std::deque<engine::Ref<TutorialEntity>> scenario;
  // The tutorial's number, reported as "idx".
  int tutoNum = 0;
  int scenarioSize = 0;
  int scenarioCurSize = 0;
  engine::Ref<TutorialEntity> curEntity;
  // Run by the skip button first; the tutorial system adds the end of a map it starts.
  std::function<void()> skipAction;

  // Hides the skip button, ties it to OnClickSkip, and holds every step back until its turn.
  void Awake() override;

  // Collects the steps and starts the runner.
  void StartMap();
  void OnClickSkip();

  // Shows the skip button, for a step that cannot go on (its target is missing).
  void ShowSkipButton();
  // From StartMap until the runner has ended.
  bool IsRunning() const { return running_; }
  // The skip button was pressed.
  bool IsSkipped() const { return skipped_; }

 private:
  engine::Routine Runner();
  void Begin(const engine::Ref<TutorialEntity>& step);
  void Finish(const engine::Ref<TutorialEntity>& step);
  void DestroyFinished();
  void ReportStep() const;
  void End();

  // Finished steps whose objects still hold steps that have not run; destroyed once those are done.
  std::vector<engine::Ref<TutorialEntity>> finished_;
  bool running_ = false;
  bool skipped_ = false;
};
