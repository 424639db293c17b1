#pragma once
#include "sdk/IAttribution.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

struct AttributionEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> values;
  int frame = 0;
  // False for an event sent without a value map.
  bool hasMap = true;
};

// Attribution that keeps every event; Init's arguments are in the call record.
class ScriptedAttribution final : public IAttribution, public ScriptedBackend {
 public:
  void Init(const std::string& devKey, const std::string& appId) override;
  void Start() override;
  void LogEvent(const std::string& name,
                const std::vector<std::pair<std::string, std::string>>& values) override;
  void LogEvent(const std::string& name) override;

  const std::vector<AttributionEvent>& events() const { return events_; }
  bool started() const { return started_; }

 private:
  std::vector<AttributionEvent> events_;
  bool started_ = false;
};

}  // namespace sdk::testing
