#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonScriptableObject.h"
#include "data/tables/Tables.h"

class GameRoot;
class UserDataSystem;
class IUserDataMode;
class StageData;
class GameNotificationSystem;
class KvParameter;

// How the player records reach the rest of the game. Every look-up answers none when the part is
// not there (no root yet, tables not loaded), so records also work on their own.
class PlayerContext {
 public:
  static GameRoot* Root();
  static UserDataSystem* UserData();
  // The current data mode.
  static IUserDataMode* Mode();
  // The current data mode's stage hub.
  static ::StageData* Stage();
  static GameNotificationSystem* Notifications();

  static Kestovar::Tables* Tables() { return Kestovar::SingletonScriptableObject<Kestovar::Tables>::Instance(); }
  template <class T>
  static std::shared_ptr<T> Table() {
    auto* tables = Tables();
    return tables ? tables->GetTable<T>() : nullptr;
  }
  // The tuning value of that key; 0 when the row is missing.
  static int Define(std::string_view key);

  // A deferred save.
  static void RequestSave();
  // One analytics event.
  static void SendEvent(const std::string& eventName, const std::vector<KvParameter>& args);
  // The highest main stage reached, the "stage" of most analytics events.
  static int LastPlayMainStageNum();
};
