#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Kestovar {

class AchievementData;
class AchievementType;

class AchievementExtention {
 public:
  AchievementExtention() = delete;

  // The sprite name of an achievement: the icon of its AchievementType row used as a format with
  // {0} = achievement_type_target_idx; "" when the type has no row.
  static std::string GetTagrgetIconString(const AchievementData& data, const AchievementType& types);

  // The name of an achievement's target: a currency name for types 1 and 2, a coloured grade name for
  // 9 and 12 (both named by the shared reward and grade texts passed in), the number otherwise.
  static std::string GetTargetNameString(const AchievementData& data,
                                         const std::function<std::string(int32_t)>& currencyName,
                                         const std::function<std::string(int32_t)>& heroGradeText);
};

}  // namespace Kestovar
