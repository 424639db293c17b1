/*
 * Overwrites Time from the Define row when there is one, then waits that long before Done; a
 * resulting Time of zero or less ends the step at once.
 */
#include "tutorial/TutorialEntityEventProductTime.h"

#include "data/player/PlayerContext.h"
#include "data/tables/Define.h"

void TutorialEntityEventProductTime::StartEntity() {
  TutorialEntity::StartEntity();
  if (auto table = Kestovar::PlayerContext::Table<Kestovar::Define>())
    if (auto row = table->GetData("event_gacha_tutorial_machine_time"))
      Time = static_cast<float>(row->value());
  if (Time <= 0) {
    Done();
    return;
  }
  StartCoroutine(WaitTime(Time));
}

engine::Routine TutorialEntityEventProductTime::WaitTime(float waitTime) {
  co_await engine::WaitForSecondsRealtime{waitTime};
  Done();
}
