#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tutorial/TutorialIdent.h"

namespace engine {
class GameObject;
}
class TutorialMap;

// The base of every tutorial step. The map's runner activates the step's object, calls StartEntity
// and waits until the step reports its end through Done. An override of StartEntity calls the base
// first (which shows activeList), then does its own work; an instant step calls Done inside it.
class TutorialEntity : public engine::Component {
 public:
  // Set by Done; the runner waits for it (a skip sets it too).
  bool Complete = false;
  // Shown while the step runs.
  std::vector<engine::Ref<engine::GameObject>> activeList;

  virtual void StartEntity();
  // Hides activeList again and completes the step; a second call only hides again.
  virtual void Done();

  // What a step's target lookup found.
  struct Target {
    // The object to point at; none for a dynamic target that is not on screen, or a register whose
    // target is gone (each step kind says what it does then).
    engine::GameObject* object = nullptr;
    // No register holds the ident: the step has been stopped (see StopForMissing) and must return
    // without Done.
    bool missing = false;
  };

  // The one target lookup of every step kind: a dynamic ident asks the tutorial system, any other
  // ident takes its register's Target.
  Target FindTarget(TutorialIdent id, int targetIdx = -1, int targetSubIdx = -1);
  // For a step that cannot go on (a register, a camera or a collider is missing): it keeps waiting,
  // but logs an error naming itself and what it misses, and shows the map's skip button so that the
  // player is never held by a canvas that swallows every touch.
  void StopForMissing(std::string_view what);
  // The map this step belongs to, or none.
  TutorialMap* Map() const;

  // The map's undo ledger (see TutorialUndoLedger): a step that changes a game-wide switch records
  // how to put it back; the step that puts it back clears the key.
  void RecordUndo(const std::string& key, std::function<void()> undo);
  void ClearUndo(const std::string& key);
  // Sets the time scale; when the map ends with no later step having restored it, the scale the map
  // started with comes back.
  void ChangeTimeScale(float value);
  void RestoreTimeScale(float value);
};
