/*
 * Keeps a clock out of two static values, a reference time and the engine's real time at the
 * moment it was stored. GetGoogleTime awaits a request, lets ReferenceFrom turn it into a local
 * time, stores the pair through SetReference and then calls onLoad; GetCurTime adds the time
 * passed since.
 */
#include "data/player/TimeSystem.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/platform/HttpRequest.h"
#include "engine/rx/Timer.h"
#include "engine/system/DeviceClock.h"
#include "engine/time/Time.h"

namespace {
// The real time at which the reference was taken. Kept in double precision so long sessions do
// not drift.
double gReferenceRealtime = 0;

// The bool exists so that its initializer registers the hook during static initialization. An
// engine reset puts both halves of the clock back together.
const bool gResetRegistered = [] {
  engine::Engine::OnReset([] {
    TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
    gReferenceRealtime = 0;
  });
  return true;
}();
}  // namespace

engine::DateTime TimeSystem::standardTime{0, engine::DateTimeKind::Local};
std::string TimeSystem::ReferenceUrl = "https://www.google.com/";

// With the reference stored at 12.5 s and the engine now at 72.5 s, the result is the reference
// plus 60 s.
engine::DateTime TimeSystem::GetCurTime() {
  // Seconds since the reference was taken (since start-up before that), rounded to the
  // millisecond by AddSeconds.
  const double elapsed = engine::Time::realtimeSinceStartup() - gReferenceRealtime;
  return standardTime.AddSeconds(elapsed);
}

// Both values must change together, or GetCurTime would add time that the new reference already
// contains.
void TimeSystem::SetReference(engine::DateTime local) {
  standardTime = local;
  gReferenceRealtime = engine::Time::realtimeSinceStartup();
}

engine::DateTime TimeSystem::ReferenceFrom(const engine::HttpRequest& request) {
  if (request.succeeded()) {
    if (auto header = request.GetResponseHeader("date")) {
      engine::DateTime utc;
      if (engine::DateTime::TryParseRfc1123(*header, utc)) return utc.ToLocalTime();
      engine::Debug::LogWarning("reference time: unusable date header \"" + *header +
                                "\"; using the device clock");
    } else {
      engine::Debug::LogWarning("reference time: no date header; using the device clock");
    }
  } else {
    engine::Debug::LogWarning("reference time: request failed (" + request.error() +
                              "); using the device clock");
  }
  return engine::DeviceClock::UtcNow().ToLocalTime();
}

engine::Routine TimeSystem::GetGoogleTime(std::function<void()> onLoad) {
  engine::HttpRequest request = engine::HttpRequest::Get(ReferenceUrl, ReferenceTimeoutSeconds);
  co_await request;
  SetReference(ReferenceFrom(request));
  // Runs after the reference is stored, so the callback already reads the new clock.
  if (onLoad) onLoad();
}

engine::DateTime TimeSystem::GetConvertUSTimeFromString(std::string_view strTime) {
  engine::DateTime parsed;
  if (engine::DateTime::TryParseUS(strTime, parsed)) return parsed;
  return engine::DateTime();
}

engine::rx::Observable<float> TimeSystem::CreateCountDownObservable(float countTime) const {
  // A countTime of 3 gives 3, 2, 1 and completes when the next value would be 0; 2.5 gives 2.5,
  // 1.5, 0.5. At 0 or below it completes without a value.
  return engine::rx::Timer(0, 1)
      .Select([countTime](const std::int64_t& n) { return countTime - static_cast<float>(n); })
      .TakeWhile([](const float& v) { return v > 0; });
}
