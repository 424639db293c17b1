#pragma once
#include <gtest/gtest.h>

#include <string>

#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/Tables.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/PreferencesFlush.h"
#include "engine/system/Random.h"
#include "engine/testing/TempFolder.h"
#include "tests/data/LogCapture.h"
#include "tests/data/player/FixtureTables.h"

// The player records on their own, without the game: the fixture's player data in the main data
// mode (the records find it through PlayerContext), fixture tables built per test, a fixed game clock
// (2024-03-05 12:00:00) and a temporary data folder for the preference store. No signal has a
// listener and every hook is unanswered unless a test sets one.
class RecordFixture : public ::testing::Test, protected FixtureTables {
 protected:
  RecordFixture() : savedHooks(Kestovar::PlayerContext::hooks()) {
    engine::detail::SetDataFolder(folder);
    engine::Random::InitState(12345);
    TimeSystem::standardTime = engine::DateTime(2024, 3, 5, 12, 0, 0, 0, engine::DateTimeKind::Local);
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables);
    Kestovar::PlayerContext::hooks().userData = [this] { return &userData; };
    user().ChangeDataMode(DataState::Main);
  }
  ~RecordFixture() override {
    Kestovar::PlayerContext::hooks() = savedHooks;
    Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
    TimeSystem::standardTime = engine::DateTime(0, engine::DateTimeKind::Local);
    engine::detail::ResetPreferences();
    engine::detail::SetDataFolder({});
  }

  UserDataSystem& user() { return userData; }
  IUserDataMode& mode() { return *user().CurMode; }
  StageData& stage() { return *mode().StageData(); }
  void ClearTutorial(const std::string& key) { user().Tutorial.push_back(key); }

  Kestovar::PlayerContext::Hooks savedHooks;
  engine::testing::TempFolder temp;
  std::string folder = temp.path().string();
  LogCapture log;
  UserDataSystem userData;
};
