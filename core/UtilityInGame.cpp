#include "core/UtilityInGame.h"

#include <string_view>

#include "core/Utility.h"
#include "engine/system/BigInteger.h"

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string UtilityInGame::GetChangePromiseString(std::string input, int quest_object_idx,
                                                  const engine::BigInteger& quest_object_value) {
  // "{quest_object_idx}" goes first: it is a prefix of "{quest_object_idx_origin}" only up to the
  // closing brace, so the two never clash.
  ReplaceAll(input, "{quest_object_idx}", "");
  ReplaceAll(input, "{quest_object_idx_origin}", std::to_string(quest_object_idx));
  if (input.find("{quest_value}") == std::string::npos) return input;
  const std::string value = quest_object_value > 10000
                                ? Kestovar::Utility::CalculateMoneyToString(quest_object_value)
                                : quest_object_value.ToString();
  ReplaceAll(input, "{quest_value}", value);
  return input;
}
