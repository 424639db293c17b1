/*
 * Keeps playback positions without producing sound. Sources register themselves on construction,
 * and each tick advances the registered ones by the unscaled frame time. The main clip has a
 * position that can pause, loop and rewind, while one-shots are separate countdowns. Both remember
 * the frame they began in and skip its tick, so a sound starts with its full length.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Tolerance in seconds, so that rounding in summed frame times does not keep a finished sound
// alive for one more frame.
constexpr double kSlack = 1e-6;
detail::ComponentRegistry<AudioSource>& Registry() {
  static detail::ComponentRegistry<AudioSource> r;
  return r;
}
}  // namespace

AudioSource::AudioSource() { Registry().Add(this); }
AudioSource::~AudioSource() { Registry().Remove(this); }

void AudioSource::clip(std::shared_ptr<const AudioClip> c) {
  clip_ = std::move(c);
  playing_ = false;
  time_ = 0;
}

float AudioSource::effectiveVolume() const {
  // NaN is caught here because std::clamp would pass it through.
  if (mute || std::isnan(volume)) return 0;
  return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::time(float t) {
  // A negative length becomes 0 to keep the clamp bounds in order; without a clip the position is
  // always 0.
  double len = clip_ ? std::max(0.0f, clip_->length) : 0.0;
  time_ = std::clamp(std::isnan(t) ? 0.0 : static_cast<double>(t), 0.0, len);
}

void AudioSource::Play() {
  if (!clip_) return;
  // Playing again while already playing neither rewinds nor holds; after Pause it resumes from the
  // kept position.
  if (!playing_) holdFrame_ = Time::frameCount();
  playing_ = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float) {
  if (!c || c->length <= 0) return;
  // Only the length is copied, so the countdown does not depend on the clip staying alive.
  oneShots_.push_back({c->length, Time::frameCount()});
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() { playing_ = false; }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance() {
  if (!isActiveAndEnabled() || markedForDestroy()) return;
  const int frame = Time::frameCount();
  const double dt = Time::unscaledDeltaTime();
  for (auto& s : oneShots_)
    if (s.holdFrame != frame) s.remaining -= dt;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= kSlack; });
  // One-shots were counted down above this return, so they run on while the main clip is paused or
  // missing.
  if (!playing_ || !clip_ || holdFrame_ == frame) return;
  const double len = std::max(0.0f, clip_->length);
  time_ += dt;
  if (time_ + kSlack < len) return;
  if (loop && len > 0) {
    // Keeps the overshoot: with length 2, position 1.9 and a step of 0.3, 2.2 wraps to 0.2. A
    // position just short of the end survives fmod unchanged, so the next line moves it to 0.
    time_ = std::fmod(time_, len);
    if (len - time_ <= kSlack) time_ = 0;
  } else {
    playing_ = false;
    time_ = 0;
  }
}

namespace detail {
void TickAudioSources() {
  Registry().ForEachLive([](AudioSource& c) { c.Advance(); });
}
}  // namespace detail

}  // namespace engine
