#pragma once
#include <map>

#include "sdk/ICloudStore.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

// An in-memory document store. Failures are scripted per call; latency and held answers come from
// ScriptedBackend. The document changes when the set is answered, as it would on the server.
class ScriptedCloudStore final : public ICloudStore, public ScriptedBackend {
 public:
  void SetDocument(const std::string& path, const Document& document,
                   std::function<void(bool ok, const std::string& error)> done) override;
  void GetDocument(const std::string& path, std::function<void(CloudStatus, const Document&)> done) override;

  // The next `times` sets fail with `error` and change nothing.
  void FailSets(int times = 1, std::string error = "scripted failure");
  // The next `times` gets answer Failed.
  void FailGets(int times = 1);
  // The next set or get is never answered.
  void NeverAnswerNext() { neverNext_ = true; }

  std::map<std::string, Document> documents;

 private:
  int failSets_ = 0, failGets_ = 0;
  std::string setError_;
  bool neverNext_ = false;
};

}  // namespace sdk::testing
