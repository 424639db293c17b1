/*
 * Replaces the tuning in the Define table with values from the remote configuration client.
 * FetchRemote is a routine that runs strictly in order: check dependencies, set defaults, fetch,
 * activate, read the values, apply them, then repair what they broke. It waits on a shared flag
 * after each asynchronous request, and a failed check or fetch ends it with the table untouched.
 */
#include "platform/KvRemoteProp.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/KvLog.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Define.h"
#include "data/tables/DefineOverwrite.h"
#include "data/tables/validation/ContentValidator.h"
#include "engine/core/Engine.h"
#include "sdk/IRemoteConfig.h"
#include "sdk/Services.h"

std::vector<std::string> KvRemoteProp::remoteKeys;
// Starts as unavailable, so nothing takes the client for ready before it has answered.
int KvRemoteProp::dependencyStatus = KvRemoteProp::DependencyUnavailableOther;

namespace {
const bool staticsReset = [] {
  engine::Engine::OnReset([] {
    KvRemoteProp::remoteKeys.clear();
    KvRemoteProp::dependencyStatus = KvRemoteProp::DependencyUnavailableOther;
  });
  return true;
}();
}  // namespace

bool KvRemoteProp::isRemoteConfig(const std::string& key) {
  return std::find(remoteKeys.begin(), remoteKeys.end(), key) != remoteKeys.end();
}
int KvRemoteProp::getRemoteValueInt(const std::string&) {
  return 0;
}
float KvRemoteProp::getRemoteValueFloat(const std::string&) {
  return 0;
}
std::string KvRemoteProp::getRemoteValueStr(const std::string&) {
  return {};
}

engine::Routine KvRemoteProp::FetchRemote() {
  auto define = Kestovar::PlayerContext::Table<Kestovar::Define>();
  if (!define) co_return;
  auto& client = sdk::Services::RemoteConfig();

  // The answers may come on a later frame; the shared state outlives this routine if it is stopped.
  struct State {
    bool done = false;
  };
  auto state = std::make_shared<State>();
  client.CheckDependencies([state](int status) {
    // Static, so it is written safely even if the routine was stopped meanwhile.
    dependencyStatus = status;
    state->done = true;
  });
  auto answered = [state] { return state->done; };
  co_await engine::WaitUntil{answered};
  if (dependencyStatus != DependencyAvailable) {
    KvLog::Log("remote configuration is not available (status " + std::to_string(dependencyStatus) +
               "); the tables' tuning stays");
    co_return;
  }

  // Taken before Apply changes the table: these values serve as the client's defaults and later as
  // the originals to restore from.
  const auto tableValues = Kestovar::DefineOverwrite::Defaults(*define);
  client.SetDefaults(tableValues);
  // The flag is lowered before each request, not after, because a client that answers at once
  // would otherwise have its answer erased and the wait would never end.
  state->done = false;
  client.Fetch(0, [state](sdk::FetchStatus) { state->done = true; });
  co_await engine::WaitUntil{answered};
  // The client's own record of its last fetch decides, not what the fetch task reported.
  if (client.LastFetchStatus() != sdk::FetchStatus::Success) {
    KvLog::Log("remote configuration did not fetch; the tables' tuning stays");
    co_return;
  }
  state->done = false;
  client.Activate([state](bool) { state->done = true; });
  co_await engine::WaitUntil{answered};

  Kestovar::RemoteDefineValues remote;
  remote.fetched = true;
  for (const auto& key : client.Keys()) {
    auto value = client.GetValue(key);
    // A key without a value is left out entirely, unlike a non-integer text, which is passed on as
    // nullopt.
    if (!value) continue;
    // A remote text that is not an integer names no value; the row keeps its own.
    int64_t number = 0;
    const auto& text = value->stringValue;
    // The whole text has to be consumed: "12" gives 12, but "12abc" and "1.5" stop early, and a
    // number beyond 64 bits sets an error.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool isInteger =
        parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() && !text.empty();
    remote.values.emplace_back(key, isInteger ? std::optional<int64_t>(number) : std::nullopt);
  }
  Kestovar::DefineOverwrite::Apply(*define, remote);
  // Runs last, since it has to see the overwritten table; tableValues supplies the earlier values
  // for defines that no longer hold up.
  Kestovar::ContentValidator::RestoreBrokenDefines(*define, tableValues, Kestovar::PlayerContext::Tables());
}
