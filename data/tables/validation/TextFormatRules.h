#pragma once
#include <string_view>
#include <vector>

namespace Kestovar {

// What the game passes to one text when it shows it.
struct TextFormatRule {
  std::string_view key;
  int arguments;  // placeholders {0} … {arguments-1} are filled; 0: shown as it stands
  int shown;      // the first `shown` of them the text must use; the rest it may leave out
  bool literal;   // asked for by name in the code (else named by a table row or a tutorial map)
};

// The texts the game formats or shows by key, with the arguments its callers pass.
class TextFormatRules {
 public:
  static const std::vector<TextFormatRule>& All();
  // The rule of a key, or none when no caller names it directly.
  static const TextFormatRule* Find(std::string_view key);
};

}  // namespace Kestovar
