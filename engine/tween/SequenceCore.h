#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

// A timeline of nested tweens and callbacks driven by one playhead.
class SequenceCore final : public TweenCore {
 public:
  double duration() const override { return end_; }
  bool isSequence() const override { return true; }

  // Each returns false (and changes nothing) when the element cannot be placed.
  bool Append(std::shared_ptr<TweenCore> child);
  bool Join(std::shared_ptr<TweenCore> child);
  bool Insert(double at, std::shared_ptr<TweenCore> child);
  bool Prepend(std::shared_ptr<TweenCore> child);
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);
  bool AppendCallback(Action callback);
  bool InsertCallback(double at, Action callback);

  void ResetToStart() override;
  void ClearFunctions() override;
  // Every nested tween, depth first (for look-ups by id or target).
  void CollectNested(std::vector<TweenCore*>& out) const;

 protected:
  void Startup() override;
  void Apply(int loop, float fraction, float position) override;
  void KillNested() override;
  Ease defaultEase() const override { return Ease::Linear; }

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    Action callback;
    bool passed = false;               // callback: the playhead is at or after it
  };
  bool CanPlace(const std::shared_ptr<TweenCore>& child, const char* what);
  void Place(double at, std::shared_ptr<TweenCore> child);
  void MoveTo(double p);
  void RewindItems();

  std::vector<Item> items_;
  double end_ = 0, lastStart_ = 0, playhead_ = 0;
  int leg_ = -1;
};

}  // namespace engine::tween::detail
