#pragma once
#include "core/DeveloperTools.h"

#if YUVANTRA_DEVELOPER_TOOLS
#include "engine/core/Component.h"

// The hidden gesture that shows the developer cheat window: five presses of the pointer in the
// top-left corner of the screen within two seconds. A press anywhere else starts the count again.
// Without a cheat window (start-up destroyed it) the gesture shows nothing.
class GestureDetector : public engine::Component {
 public:
  static constexpr int Presses = 5;
  static constexpr double WithinSeconds = 2.0;
  // The corner, as fractions of the screen's width and height from its top-left.
  static constexpr float CornerFraction = 0.15f;

 protected:
  void Update() override;

 private:
  int count_ = 0;
  double firstAt_ = 0;
};
#endif
