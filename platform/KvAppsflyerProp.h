#pragma once
#include <string>

#include "engine/system/Dictionary.h"
#include "platform/IAnalytics.h"

// The sender of the attribution service: every value goes out as text, keyed by its parameter name.
class KvAppsflyerProp : public IAnalytics {
 public:
  void Event(IngameEventType eventType, const std::string& eventName,
             const std::vector<KvParameter>& args) override;
  void Event(IngameEventType eventType, const std::string& eventName) override;
  // The event with that map, as it is.
  void EventWithParameter(const std::string& eventName,
                          const engine::Dictionary<std::string, std::string>& values);

  // The text a parameter is sent as: the real's shortest exact form, the integer in decimal digits, or
  // the text itself.
  static std::string ValueText(const KvParameter& parameter);
};
