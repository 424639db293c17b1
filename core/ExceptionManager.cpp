/*
 * Listens to the engine's log event from Awake to OnDestroy and adds one per error; listening_
 * keeps either call from acting twice, and the count outlasts the listening.
 */
#include "core/ExceptionManager.h"

#include <string>

#include "engine/platform/Application.h"

void ExceptionManager::Awake() {
  if (listening_) return;
  listening_ = true;
  // Only errors count: warnings, assertions and exception reports do not.
  listener_ = engine::Application::logMessageReceived().AddListener(
      [this](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) ++errorCount_;
      });
}

void ExceptionManager::OnDestroy() {
  if (!listening_) return;
  engine::Application::logMessageReceived().RemoveListener(listener_);
  listening_ = false;
}
