#pragma once
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

// Remote configuration of the tuning values: once per run, at start-up, the service may overwrite any
// Define value; everyone else reads Define as usual.
class KvRemoteProp {
 public:
  // The dependency status before the check has answered: unavailable for a reason of its own.
  static constexpr int DependencyUnavailableOther = -1;
  static constexpr int DependencyAvailable = 0;

  // Never filled: every Define key is a remote key, so the game keeps no list of its own.
  static std::vector<std::string> remoteKeys;
  // The analytics platform's answer to the dependency check of FetchRemote.
  static int dependencyStatus;

  // Gives the client every Define row as its default, fetches, and after a successful fetch and
  // activation writes every known key over its Define row. A client that is not available or a
  // failed fetch leaves Define as loaded. Values that break a tuning rule go back to the table's.
  static engine::Routine FetchRemote();

  // Nothing in the game asks these; they answer as for a key the service does not know.
  static const std::vector<std::string>& getRemoteKeys() { return remoteKeys; }
  static bool isRemoteConfig(const std::string& key);
  static int getRemoteValueInt(const std::string& key);
  static float getRemoteValueFloat(const std::string& key);
  static std::string getRemoteValueStr(const std::string& key);
};
