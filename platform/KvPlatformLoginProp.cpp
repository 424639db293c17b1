#include "platform/KvPlatformLoginProp.h"

// The sign-in with the remembered platform comes with the cloud save; here the wrapper is ready.
void KvPlatformLoginProp::InitPlatformLogin() {
  initialised = true;
}
