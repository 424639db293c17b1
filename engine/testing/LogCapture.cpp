/*
 * Installs a log sink that copies each message into a list, which the count and message queries
 * scan from the start on every call.
 */
#include "engine/testing/LogCapture.h"

namespace engine::testing {

LogCapture::LogCapture() {
  // The sink captures this, so the object has to stay at one address while it is installed.
  detail::SetLogSink([this](LogType type, std::string_view message) {
    entries.push_back({type, std::string(message)});
  });
  detail::SetStderrLevel(LogType::Exception);
}

LogCapture::~LogCapture() {
  // Clears the sink rather than restoring an earlier one, so captures must not overlap.
  detail::SetLogSink(nullptr);
  detail::SetStderrLevel(LogType::Log);
}

int LogCapture::Count(LogType type) const {
  int n = 0;
  for (const auto& e : entries) n += e.type == type;
  return n;
}

int LogCapture::CountContaining(std::string_view text) const {
  // An empty text counts each entry, since find returns 0 for it.
  int n = 0;
  for (const auto& e : entries) n += e.message.find(text) != std::string::npos;
  return n;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
  std::vector<std::string> out;
  for (const auto& e : entries)
    if (e.type == type) out.push_back(e.message);
  return out;
}

std::string LogCapture::All() const {
  std::string out;
  for (const auto& e : entries) out += e.message + "\n";
  return out;
}

}  // namespace engine::testing
