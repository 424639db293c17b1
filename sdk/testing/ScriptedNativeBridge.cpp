/*
 * Notes both calls through Record; exitCount() counts the Exit ones, and the process keeps
 * running.
 */
#include "sdk/testing/ScriptedNativeBridge.h"

namespace sdk::testing {

std::string ScriptedNativeBridge::GetLanguage() {
  Record("GetLanguage");
  return language;
}

void ScriptedNativeBridge::Exit() {
  Record("Exit");
}

}  // namespace sdk::testing
