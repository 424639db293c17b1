/*
 * Forwards each message unchanged to engine::Debug at the matching level, without filtering or
 * prefix.
 */
#include "core/KvLog.h"

#include "engine/platform/Debug.h"

void KvLog::Log(std::string_view message) {
  engine::Debug::Log(message);
}
void KvLog::LogWarning(std::string_view message) {
  engine::Debug::LogWarning(message);
}
void KvLog::LogError(std::string_view message) {
  engine::Debug::LogError(message);
}
