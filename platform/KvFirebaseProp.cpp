/*
 * Converts each parameter to the analytics service's own form, keeping its kind and order, and
 * logs the event.
 */
#include "platform/KvFirebaseProp.h"

#include "sdk/IAnalytics.h"
#include "sdk/Services.h"

void KvFirebaseProp::Event(IngameEventType, const std::string& eventName,
                           const std::vector<KvParameter>& args) {
  std::vector<sdk::EventParam> params;
  params.reserve(args.size());
  for (const KvParameter& p : args) {
    // Picking the member by kind lets emplace_back build a parameter of that type, so numbers do
    // not arrive as text.
    switch (p.SentKind()) {
      case KvParameter::Kind::Real:
        params.emplace_back(p._key, p._dvalue);
        break;
      case KvParameter::Kind::Integer:
        params.emplace_back(p._key, p._value);
        break;
      case KvParameter::Kind::Text:
        params.emplace_back(p._key, p._strvalue);
        break;
    }
  }
  sdk::Services::Analytics().LogEvent(eventName, params);
}

void KvFirebaseProp::Event(IngameEventType, const std::string& eventName) {
  // Sends the same empty list that an event with zero parameters would.
  sdk::Services::Analytics().LogEvent(eventName, {});
}
