#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/Tables.h"

class UserDataSystem;
class IUserDataMode;
class StageData;
class KvParameter;

namespace Kestovar {

// How the player records reach what lies outside them. What they tell the game goes out as
// PlayerSignals; what they ask of it goes through the hooks below, which core answers once at
// start-up (the folders' entries). Every look-up answers none when the part is not there (no game,
// tables not loaded), so records also work on their own.
class PlayerContext {
 public:
  // The questions the records ask of the game. An unanswered one gets the answer of a game that is
  // not there: no player data, no village, no tutorial running, no premium pass.
  struct Hooks {
    // The player data the records belong to (the root's).
    std::function<UserDataSystem*()> userData;
    // Whether the village is loaded and its gathering ground has room for one more walker.
    std::function<bool()> villageGroundHasRoom;
    // Whether the village is loaded with a subjugation ground.
    std::function<bool()> subjugationGroundExists;
    // Whether that subjugation ground has room for one more walker.
    std::function<bool()> subjugationGroundHasRoom;
    // Whether the tutorial of that key runs.
    std::function<bool(const std::string&)> tutorialActive;
    // Whether the premium quest pass was bought.
    std::function<bool()> premiumPass;
  };
  static Hooks& hooks();

  static UserDataSystem* UserData();
  // The current data mode.
  static IUserDataMode* Mode();
  // The current data mode's stage hub.
  static ::StageData* Stage();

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
  // One analytics event (raises PlayerSignals::AnalyticsEvent).
  static void SendEvent(const std::string& eventName, const std::vector<KvParameter>& args);
  // The highest main stage reached, the "stage" of most analytics events.
  static int LastPlayMainStageNum();
};

}  // namespace Kestovar
