#pragma once
// A root with the real tutorial system on a headless engine, fixture steps, and fixture maps built
// with the game's own map kit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "data/tables/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "heroes_shop/FlyADSystem.h"
#include "platform/IAnalytics.h"
#include "tests/data/player/FixtureTables.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/TutorialSystem.h"

class UserDataSystem;

namespace tuttest {

// What the fixtures did, in order ("start A", "CloseFlyAds", "end hook" ...).
std::vector<std::string>& Journal();

// A step that waits until the test (or a skip) completes it; it notes its start and its frames.
class WaitStep : public TutorialEntity {
 public:
  void StartEntity() override;
  void Update() override;

  bool started = false;
  bool activeAtStart = false;
  int updates = 0;
  int updatesBeforeTurn = 0;
};

// Completes inside its start.
class InstantStep : public WaitStep {
 public:
  void StartEntity() override;
};

// A game-wide switch the steps below change, as the free-price flags and the like are.
extern bool gSwitch;

// Turns the switch on and records how to turn it off; waits unless `instant`.
class SwitchOnStep : public WaitStep {
 public:
  bool instant = true;
  void StartEntity() override;
};
// Puts the switch back and clears the undo.
class SwitchOffStep : public InstantStep {
 public:
  void StartEntity() override;
};
// Sets the time scale through the ledger.
class TimeScaleStep : public InstantStep {
 public:
  float value = 0;
  bool restores = false;
  void StartEntity() override;
};

// Looks its target up the way every step kind does; a missing register stops it.
class TargetStep : public WaitStep {
 public:
  TutorialIdent id = TutorialIdent::None;
  engine::GameObject* found = nullptr;
  bool missing = false;
  void StartEntity() override;
};

// Records every event it is sent.
class RecordingSender : public IAnalytics {
 public:
  struct Sent {
    std::string name;
    std::vector<KvParameter> args;
    int64_t Int(const std::string& key) const;
  };
  void Event(IngameEventType, const std::string& name, const std::vector<KvParameter>& args) override {
    sent->push_back({name, args});
  }
  std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();
};

class RecordingFlyAds : public FlyADSystem {
 public:
  void CloseFlyAds() override;
  void ResetCoolTime() override;
};

class TutorialTestBed : public ::testing::Test, protected FixtureTables {
 protected:
  TutorialTestBed();
  ~TutorialTestBed() override;

  TutorialSystem& tutorial() { return root.TutorialSystem(); }
  UserDataSystem& user() { return root.UserData(); }

  // A fixture map at the address, made with the game's map kit.
  void Map(const std::string& address, int tutoNum, std::function<void(Kestovar::TutorialMapBuilder&)> steps);
  // The map object loaded at that address under the UI root, or null.
  engine::GameObject* MapObject(const std::string& address) const;
  // The step component on the object of that name under the map, or null.
  template <class T>
  T* StepOf(const std::string& address, const std::string& stepName) const {
    engine::GameObject* map = MapObject(address);
    if (!map) return nullptr;
    for (T* step : map->GetComponentsInChildren<T>(true))
      if (step->gameObject().name() == stepName) return step;
    return nullptr;
  }
  // The "sequence" values of the "m_tutorial" events sent so far.
  std::vector<int64_t> Sequences() const;
  int Count(const std::vector<RecordingSender::Sent>& sent, const std::string& name) const;
  int Errors() const { return h.CountLogs(engine::LogType::Error); }

  engine::testing::Harness h;
  GameRoot root{Kestovar::app::ShippedEntries()};
  engine::Ref<engine::GameObject> uiRoot, hudRoot, worldRoot;
  std::shared_ptr<std::vector<RecordingSender::Sent>> analytics;
  std::shared_ptr<std::vector<RecordingSender::Sent>> attribution;
};

}  // namespace tuttest
