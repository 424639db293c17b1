/*
 * Forwards the language query and the quit request to the native bridge, after making sure the
 * native class name has been worked out.
 */
#include "platform/KestovarNative.h"

#include "core/KvLog.h"
#include "engine/core/Engine.h"
#include "sdk/INativeBridge.h"
#include "sdk/Services.h"

std::string KestovarNative::javaClass;

namespace {
// Registered during static initialisation, so an engine reset empties the name and the next call
// builds it again from the settings.
const bool staticsReset = [] {
  engine::Engine::OnReset([] { KestovarNative::javaClass.clear(); });
  return true;
}();
}  // namespace

void KestovarNative::EnsureClass() {
  if (!javaClass.empty()) return;
  const std::string& package = sdk::Services::settings().nativePackageName;
  // Package "a.b" gives "a.b.KestovarNative"; an empty package gives the bare name without a
  // leading dot.
  javaClass = package.empty() ? "KestovarNative" : package + ".KestovarNative";
}

std::string KestovarNative::getLocaleCode() {
  EnsureClass();
  std::string code = sdk::Services::Native().GetLanguage();
  KvLog::Log("cur Locale is " + code);
  return code;
}

void KestovarNative::Exit() {
  EnsureClass();
  sdk::Services::Native().Exit();
}
