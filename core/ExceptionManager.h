#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Counts the error-level log messages of the run. The save copies its backup only while the count
// is 0, so a run that logged an error never overwrites a good backup.
class ExceptionManager : public engine::Component {
 public:
  int ErrorCount() const { return errorCount_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  int errorCount_ = 0;
  engine::ListenerId listener_ = 0;
  bool listening_ = false;
};
