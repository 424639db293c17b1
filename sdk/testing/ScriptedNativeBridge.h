#pragma once
#include "sdk/INativeBridge.h"
#include "sdk/testing/ScriptedBackend.h"

namespace sdk::testing {

// A native layer that answers any language text and only records Exit.
class ScriptedNativeBridge final : public INativeBridge, public ScriptedBackend {
 public:
  std::string GetLanguage() override;
  void Exit() override;

  std::string language = "en";
  int exitCount() const { return CountCalls("Exit"); }
};

}  // namespace sdk::testing
