/*
 * Records each request and then either drops it or hands Reply a callback that carries the
 * outcome. Whether a request fails is settled when it is made. The documents map is touched only
 * when the callback runs, so a get sees the sets answered before it.
 */
#include "sdk/testing/ScriptedCloudStore.h"

namespace sdk::testing {

void ScriptedCloudStore::FailSets(int times, std::string error) {
  failSets_ = times;
  setError_ = std::move(error);
}

void ScriptedCloudStore::FailGets(int times) {
  failGets_ = times;
}

void ScriptedCloudStore::SetDocument(const std::string& path, const Document& document,
                                     std::function<void(bool, const std::string&)> done) {
  Record("SetDocument", {path});
  // exchange clears the flag as it reads it, so one request is dropped; it returns before the
  // counter, which leaves a scripted failure for the next set.
  if (std::exchange(neverNext_, false)) return;
  bool fail = failSets_ > 0;
  if (fail) --failSets_;
  // The error is copied now, so a later FailSets does not change this answer.
  Reply([this, path, document, fail, error = fail ? setError_ : std::string(), done = std::move(done)] {
    if (!fail) documents[path] = document;
    if (done) done(!fail, error);
  });
}

void ScriptedCloudStore::GetDocument(const std::string& path,
                                     std::function<void(CloudStatus, const Document&)> done) {
  Record("GetDocument", {path});
  if (std::exchange(neverNext_, false)) return;
  bool fail = failGets_ > 0;
  if (fail) --failGets_;
  Reply([this, path, fail, done = std::move(done)] {
    if (!done) return;
    auto it = documents.find(path);
    if (fail)
      done(CloudStatus::Failed, Document{});
    else if (it == documents.end())
      done(CloudStatus::NotFound, Document{});
    else
      done(CloudStatus::Ok, it->second);
  });
}

}  // namespace sdk::testing
