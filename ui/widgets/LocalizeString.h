#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A label showing the text of a Localize key in the player's language.
class LocalizeString : public engine::Component {
 public:
  std::string keyLocalize = "str_error";

  // Every label started in the current scene; emptied when that scene goes.
  static std::vector<engine::Ref<LocalizeString>> Localizelist;

  void Start() override;
  void RefreshText();
  // Shows the string as it is, without looking it up.
  void SetText(const std::string& value);

  // RefreshText on every listed label that still exists (after a language change).
  static void RefreshAll();
};
