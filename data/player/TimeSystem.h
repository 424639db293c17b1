#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/rx/Observable.h"
#include "engine/system/DateTime.h"

namespace engine {
class HttpRequest;
}

// The game clock: a reference time fetched once at start-up plus the real time since then, so
// moving the device clock during a run changes nothing.
class TimeSystem {
 public:
  // The reference time (local); the zero date-time until it has been fetched.
  static engine::DateTime standardTime;
  // Any server that answers with a standard "date" header will do.
  static std::string ReferenceUrl;
  // How long start-up waits for the reference before it trusts the device clock.
  static constexpr double ReferenceTimeoutSeconds = 10;

  // The game clock (local ticks). Every time rule of the game reads it.
  static engine::DateTime GetCurTime();
  // Fetches the reference time and then calls onLoad when given. Never waits longer than the
  // time-out; any failure falls back to the device clock.
  static engine::Routine GetGoogleTime(std::function<void()> onLoad = {});
  // The reference time itself, without the time elapsed since.
  static engine::DateTime TimeUTC() { return standardTime; }
  // The reference a finished request gives: its "date" header as local time, or the device clock.
  static engine::DateTime ReferenceFrom(const engine::HttpRequest& request);
  // Parsed as United States English; the zero date-time when the text does not parse.
  static engine::DateTime GetConvertUSTimeFromString(std::string_view strTime);

  // Whole-second countdown: countTime, countTime - 1, ... one second apart while above 0, then
  // completion. The first value comes at once.
  engine::rx::Observable<float> CreateCountDownObservable(float countTime) const;

 private:
  static void SetReference(engine::DateTime local);
};
