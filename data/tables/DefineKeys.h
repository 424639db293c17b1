#pragma once
#include <string_view>
#include <vector>

namespace Kestovar {

class Define;

// The tuning keys the game reads from the Define table.
class DefineKeys {
 public:
  // Keys whose readers have no fallback: each must have a row.
  static const std::vector<std::string_view>& Required();
  // Keys whose readers keep their own setting when the row is missing.
  static const std::vector<std::string_view>& Optional();

  // Logs each required key without a row, by name, and gives it a row of value 0 so that its
  // readers see 0 instead of none. Returns the number of keys reported.
  static int CheckRequired(Define& define);
};

}  // namespace Kestovar
