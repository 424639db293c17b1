#pragma once

// The platform sign-in wrapper: silent sign-in at start-up and the per-frame step that brings
// sign-in results to the main thread.
class KvPlatformLoginProp {
 public:
  virtual ~KvPlatformLoginProp() = default;

  bool initialised = false;

  // Prepares the sign-in and signs in again, silently, with the platform last used.
  virtual void InitPlatformLogin();
  virtual void Update() {}
};
