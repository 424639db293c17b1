#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// One animation playing on a track of a SkeletonGraphic.
class TrackEntry {
 public:
  std::string animationName;
  bool loop = false;
  float duration = 0;
  float trackTime() const { return static_cast<float>(trackTime_); }
  // True from the first time the track time reached the duration.
  bool IsComplete() const { return complete_; }
  // Raised when the track time reaches the duration, and at every further loop of a looping entry.
  Event<> Complete;

 private:
  friend class SkeletonGraphic;
  double trackTime_ = 0;   // summed in double: n equal frames end on the n-th
  int completions_ = 0;
  bool complete_ = false;
};

// A stand-in for a skeletal UI animation: named animations with known lengths, played on tracks.
// Nothing of the skeleton is drawn; the graphic draws its rectangle and its name.
class SkeletonGraphic : public Graphic {
 public:
  struct AnimationData {
    std::string name;
    float duration;
  };
  std::vector<AnimationData> animations;
  float timeScale = 1;
  bool unscaledTime = false;

  // Replaces what the track played. Null, with a warning, for an unknown name or a negative track.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // What the track plays now; null when nothing.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks() { tracks_.clear(); }

  bool FillDrawItem(DrawItem& item) const override;

  // Advances every track; the animation pass calls it while enabled on an active object.
  void Advance(float deltaSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  ListenerId hook_ = 0;
};

}  // namespace engine::ui
