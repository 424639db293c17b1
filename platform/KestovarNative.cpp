#include "platform/KestovarNative.h"

#include "core/KvLog.h"
#include "sdk/INativeBridge.h"
#include "sdk/Services.h"

std::string KestovarNative::getLocaleCode() {
  std::string code = sdk::Services::Native().GetLanguage();
  KvLog::Log("locale code: " + code);
  return code;
}

void KestovarNative::Exit() { sdk::Services::Native().Exit(); }
