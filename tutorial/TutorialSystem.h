#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/Dictionary.h"
#include "tutorial/OneShotHook.h"
#include "tutorial/TutorialIdent.h"
#include "tutorial/TutorialUndoLedger.h"

namespace engine {
class GameObject;
}
class TutorialMap;
class TutorialRegister;

// Starts and ends the scripted tutorials, remembers which ones the player has seen, answers the rest
// of the game whether one runs, and keeps the registry through which the steps find their targets.
// A tutorial is a map object loaded by address under the UI root; the first map of the queue runs,
// maps started meanwhile wait behind it.
class TutorialSystem {
 public:
  // A map loaded by Init: its key and its object.
  struct Map {
    std::string id;
    engine::Ref<engine::GameObject> inst;
  };

  // Above every page (100), popup (10000) and top-layer (20000) order of the screen manager.
  static constexpr int MapSortingOrder = 32001;

  TutorialSystem();
  virtual ~TutorialSystem();
  TutorialSystem(const TutorialSystem&) = delete;
  TutorialSystem& operator=(const TutorialSystem&) = delete;

  engine::Dictionary<TutorialIdent, engine::Ref<TutorialRegister>> registerDic;
  std::vector<Map> scenarioMap;
  // Tutorial key to the address of its map; keys without a row run no map.
  engine::Dictionary<std::string, std::string> LoadMapData;
  // The loaded maps in start order: the first one runs, the others wait.
  std::vector<engine::Ref<engine::GameObject>> Active_ScenarioMap;
  // Fired once when the last map of the queue has ended (or at once for a key already seen), then
  // forgotten. Callers that wait add a handler (AddTutorialEndHandler); callers that own the flow
  // assign one, which replaces the others.
  Kestovar::OneShotHook OnTutorialEnd;
  // Runs each time a map is started by StartTutorial; never cleared.
  std::function<void()> OnTutorialStart;
  // The key of the tutorial started last; empty when none.
  std::string ActiveTutorialKey;
  // While true, the next tap on a stage-map node opens the battle of stage 1 at once.
  bool IsDirectBattle = false;
  // The map started by the last direct start; none after every end.
  engine::Ref<TutorialMap> CurrentMap;
  // True from the moment a map starts directly until the tutorial ends.
  engine::rx::ReactiveProperty<bool> IsActiveTutoProperty{false};

  // A key seen before only runs the end hook; any other key joins the cleared list at once (a run
  // cut short by quitting does not come back) and its map, when it has one, loads under the UI root.
  virtual void StartTutorial(const std::string& key);
  // Ends the running map: the next waiting map starts, or the tutorial ends.
  void EndTuto();
  // Ends that map, exactly once: a second call for it (the skip, then its own runner) does nothing,
  // so it never ends the map waiting behind it.
  void EndTuto(engine::GameObject& map);
  void AddTutorialEndHandler(std::function<void()> handler) { OnTutorialEnd.Add(std::move(handler)); }

  // With an empty key, whether any map is queued; otherwise also whether the key was started last.
  virtual bool IsActive(const std::string& compareKey) const;
  // Whether the key is in the player's cleared tutorials.
  virtual bool IsClearTuto(const std::string& key) const;
  // Lets a cleared tutorial run again.
  virtual void InitTuto(const std::string& key);
  // Marks a tutorial cleared without running it.
  void TutoClear(const std::string& key);

  // The first register of an ident wins until the registry is cleared.
  void AddRegister(TutorialIdent index, TutorialRegister& reg);
  virtual void ClearRegisiter();
  // The register of the ident; none when there is none or its object is gone.
  TutorialRegister* GetRegister(TutorialIdent index) const;
  // The idents whose target is looked up when a step needs it.
  bool IsDynamaicTarget(TutorialIdent id) const;
  // The target of a dynamic ident, or none; targetSubIdx is not read.
  engine::GameObject* GetTarget(TutorialIdent id, int targetIdx, int targetSubIdx);
  // Instantiates every map at once, outside the UI, into scenarioMap.
  void Init();

  // The undo ledger of the map (see TutorialUndoLedger); steps reach it through TutorialEntity.
  void RecordUndo(const TutorialMap& map, const std::string& key, std::function<void()> undo);
  void ClearUndo(const TutorialMap& map, const std::string& key);
  void ChangeTimeScale(const TutorialMap& map, float value);
  void RestoreTimeScale(const TutorialMap& map, float value);
  const Kestovar::TutorialUndoLedger& UndoLedger() const { return undo_; }

 private:
  void LoadMap(const std::string& key, const std::string& address);
  void OnMapLoaded(const std::string& key, const std::string& address, engine::GameObject* obj);
  void StartQueued(engine::GameObject& obj);
  void ReleaseMap(const engine::Ref<engine::GameObject>& obj);
  void AfterMapEnded();

  Kestovar::TutorialUndoLedger undo_;
  // Map loads asked for and not completed yet.
  int loading_ = 0;
  // Completions arriving after this system is gone do nothing.
  std::shared_ptr<TutorialSystem*> self_;
};
