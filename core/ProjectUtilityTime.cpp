/*
 * Measures spans against TimeSystem's current time: seconds since the saved stage time, seconds
 * left of a limit, and seconds until the last hero has recovered.
 */
#include "core/ProjectUtilityShared.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::RewardScreens;
using Kestovar::Config;

// ---------------------------------------------------------------- game time

int64_t ProjectUtility::GetDiffTimeByStageStartTime() {
  const std::string key(SAVE_STAGE_CLEAR_TIME_KEY);
  if (!engine::Preferences::HasKey(key)) return 0;
  int64_t ticks = 0;
  // A missing or unreadable entry counts as no time passed.
  if (!engine::Parse::TryLong(engine::Preferences::GetString(key), ticks)) return 0;
  const engine::DateTime stored(ticks, engine::DateTimeKind::Local);
  return WholeSeconds(TimeSystem::GetCurTime() - stored);
}

int ProjectUtility::RemainCalculatetime(engine::DateTime starttime, int limittime) {
  const int64_t elapsed = WholeSeconds(TimeSystem::GetCurTime() - starttime);
  // Subtracts in 64 bits and clamps before narrowing, so a very old start cannot wrap around. Past
  // the limit the result is negative: 75 seconds into a limit of 60 gives -15.
  const int64_t remain = static_cast<int64_t>(limittime) - elapsed;
  return static_cast<int>(std::clamp<int64_t>(remain, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

double ProjectUtility::GetHighRecoveryTime() {
  auto* stage = PlayerContext::Stage();
  if (!stage) return -1;
  const HeroData* latest = nullptr;
  for (const auto& [hid, hero] : stage->HeroState) {
    if (!hero || !hero->IsRecoveryNow.Value()) continue;
    // Keeps the latest end time, so the result covers all recovering heroes.
    if (!latest || hero->recoveryTime > latest->recoveryTime) latest = hero.get();
  }
  if (!latest) return -1;
  return (latest->recoveryTime - TimeSystem::GetCurTime()).TotalSeconds();
}
