#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Sizes its own rectangle to what its content asks for (its layout group, text or image).
class ContentSizeFitter : public Component {
 public:
  enum Fit { Unconstrained, MinSize, PreferredSize };
  Fit horizontalFit = Unconstrained;
  Fit verticalFit = Unconstrained;
  void SetLayoutHorizontal() { Apply(0); }
  void SetLayoutVertical() { Apply(1); }

 private:
  void Apply(int axis);
};

}  // namespace engine::ui
