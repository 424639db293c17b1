/*
 * Turns an event's parameters into a map of texts and hands them to the attribution service as key
 * and value pairs. An event without a list takes a different call, which passes the name alone.
 */
#include "platform/KvAppsflyerProp.h"

#include <charconv>
#include <utility>

#include "sdk/IAttribution.h"
#include "sdk/Services.h"

std::string KvAppsflyerProp::ValueText(const KvParameter& parameter) {
  switch (parameter.SentKind()) {
    case KvParameter::Kind::Real: {
      char text[32];
      // Without a precision, to_chars writes the shortest digits that read back as the same
      // number, so 0.5 becomes "0.5". It adds no terminating zero, hence the end pointer bounds
      // the string.
      auto end = std::to_chars(text, text + sizeof text, parameter._dvalue).ptr;
      return std::string(text, end);
    }
    case KvParameter::Kind::Integer:
      return std::to_string(parameter._value);
    case KvParameter::Kind::Text:
      break;
  }
  return parameter._strvalue;
}

void KvAppsflyerProp::Event(IngameEventType, const std::string& eventName,
                            const std::vector<KvParameter>& args) {
  engine::Dictionary<std::string, std::string> values;
  // When two parameters share a key, the later value replaces the earlier one.
  for (const KvParameter& p : args) values[p._key] = ValueText(p);
  EventWithParameter(eventName, values);
}

void KvAppsflyerProp::Event(IngameEventType, const std::string& eventName) {
  sdk::Services::Attribution().LogEvent(eventName);
}

void KvAppsflyerProp::EventWithParameter(const std::string& eventName,
                                         const engine::Dictionary<std::string, std::string>& values) {
  std::vector<std::pair<std::string, std::string>> map;
  map.reserve(values.size());
  for (const auto& [key, value] : values) map.emplace_back(key, value);
  sdk::Services::Attribution().LogEvent(eventName, map);
}
