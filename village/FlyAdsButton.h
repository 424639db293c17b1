#pragma once
#include "engine/core/Component.h"

// The flying-ad bonus button of the bottom bar. Its offer, countdown and reward come with the
// flying bonus; the pager sets it up and says when it may show.
class FlyAdsButton : public engine::Component {
 public:
  // Binds the button to the flying bonus; nothing to bind yet.
  void Init() {}
  // Whether the button may show; it has nothing to show yet.
  void SetVisible(bool visible) { allowed_ = visible; }
  void Hide() { allowed_ = false; }
  bool Allowed() const { return allowed_; }

 private:
  bool allowed_ = false;
};
