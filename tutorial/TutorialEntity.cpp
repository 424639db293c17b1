/*
 * Behaviour the steps share: showing and hiding activeList, finding a target, reporting a dead
 * end, and reaching the tutorial system's undo and time-scale handling. Undo and time-scale calls
 * are tied to the map found among the step's parents. A derived step wraps its own work between
 * StartEntity and Done.
 */
#include "tutorial/TutorialEntity.h"

#include <string>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/time/Time.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"

namespace {

TutorialSystem* Tutorials() {
  auto* root = GameRoot::Instance();
  return root ? &root->TutorialSystem() : nullptr;
}

}  // namespace

void TutorialEntity::StartEntity() {
  for (const auto& shown : activeList) Kestovar::Utility::SetActiveCheck(shown.get(), true);
}

// Only raises a flag for the runner to see, so statements that follow a Done call in a step still
// run.
void TutorialEntity::Done() {
  for (const auto& shown : activeList) Kestovar::Utility::SetActiveCheck(shown.get(), false);
  Complete = true;
}

TutorialEntity::Target TutorialEntity::FindTarget(TutorialIdent id, int targetIdx, int targetSubIdx) {
  auto* tutorials = Tutorials();
  // A dynamic target may come back null without counting as missing, so callers must check object
  // as well as missing.
  if (tutorials && tutorials->IsDynamaicTarget(id))
    return {tutorials->GetTarget(id, targetIdx, targetSubIdx), false};
  TutorialRegister* reg = tutorials ? tutorials->GetRegister(id) : nullptr;
  // Also reached when there is no tutorial system at all, because reg is then null.
  if (!reg) {
    StopForMissing("no register of " + Kestovar::TutorialIdentName(id) + " (" +
                   std::to_string(static_cast<int>(id)) + ")");
    return {nullptr, true};
  }
  return {reg->Target.get(), false};
}

void TutorialEntity::StopForMissing(std::string_view what) {
  TutorialMap* map = Map();
  KvLog::LogError("Tutorial step " + engine::ShortTypeNameOf(*this) + " '" + name() + "'" +
                  (map ? " of map '" + map->name() + "'" : std::string()) +
                  " cannot go on: " + std::string(what));
  if (map) map->ShowSkipButton();
}

TutorialMap* TutorialEntity::Map() const {
  return GetComponentInParent<TutorialMap>();
}

// Without a parent map or a tutorial system the undo is dropped silently, and the change it would
// reverse stays.
void TutorialEntity::RecordUndo(const std::string& key, std::function<void()> undo) {
  auto* tutorials = Tutorials();
  if (TutorialMap* map = Map(); map && tutorials) tutorials->RecordUndo(*map, key, std::move(undo));
}

void TutorialEntity::ClearUndo(const std::string& key) {
  auto* tutorials = Tutorials();
  if (TutorialMap* map = Map(); map && tutorials) tutorials->ClearUndo(*map, key);
}

// With no map or tutorial system the scale is still applied, directly to the engine, but nothing
// records it for a later restore.
void TutorialEntity::ChangeTimeScale(float value) {
  auto* tutorials = Tutorials();
  if (TutorialMap* map = Map(); map && tutorials)
    tutorials->ChangeTimeScale(*map, value);
  else
    engine::Time::timeScale(value);
}

void TutorialEntity::RestoreTimeScale(float value) {
  auto* tutorials = Tutorials();
  if (TutorialMap* map = Map(); map && tutorials)
    tutorials->RestoreTimeScale(*map, value);
  else
    engine::Time::timeScale(value);
}
