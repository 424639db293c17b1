#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on the unscaled clock, as device audio does; advanced in the animation phase.
// Output is silent; only the playback state is kept.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip() const { return clip_; }
  void clip(std::shared_ptr<const AudioClip> c);  // stops and rewinds
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float volume = 1;
  // What the output would use: volume clamped to [0, 1], 0 when muted.
  float effectiveVolume() const;

  void Play();                                    // `clip` from `time`
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  void Stop();                                    // ends everything and rewinds
  void Pause();
  // While the clip or any one-shot plays.
  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  float time() const { return static_cast<float>(time_); }
  void time(float t);

  void OnEnable() override;
  void OnDisable() override;
  void Advance();

 private:
  struct OneShot {
    double remaining;
    int holdFrame;
  };
  std::shared_ptr<const AudioClip> clip_;
  bool playing_ = false;
  double time_ = 0;
  int holdFrame_ = -1;
  std::vector<OneShot> oneShots_;
};

namespace detail {
void TickAudioSources();
}

}  // namespace engine
