/*
 * Looks the wait length up by defineKey in the Define table and ends the step from a realtime
 * coroutine. An empty key, a missing table or row, or a value of zero or less ends it within
 * StartEntity.
 */
#include "tutorial/TutorialEntityDefineWait.h"

#include "core/KvLog.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Define.h"

void TutorialEntityDefineWait::StartEntity() {
  TutorialEntity::StartEntity();
  if (defineKey.empty()) {
    Done();
    return;
  }
  auto table = Kestovar::PlayerContext::Table<Kestovar::Define>();
  auto row = table ? table->GetData(defineKey) : nullptr;
  if (!row) {
    // A wait nobody tuned must not hold the player.
    KvLog::LogWarning("TutorialEntityDefineWait: no Define row '" + defineKey + "'; the step ends at once");
    Done();
    return;
  }
  const float time = static_cast<float>(row->value());
  if (time <= 0) {
    Done();
    return;
  }
  StartCoroutine(WaitTime(time));
}

engine::Routine TutorialEntityDefineWait::WaitTime(float time) {
  co_await engine::WaitForSecondsRealtime{time};
  Done();
}
