/*
 * Builds the icon name and the target name of an achievement from its table row. Both methods are
 * stateless; the type table and the naming callbacks are passed in.
 */
#include "data/tables/AchievementExtention.h"

#include "data/tables/AchievementType.h"
#include "data/tables/generated/AchievementData.h"
#include "engine/system/Format.h"

namespace Kestovar {

std::string AchievementExtention::GetTagrgetIconString(const AchievementData& data,
                                                       const AchievementType& types) {
  auto type = types.GetData(data.achievement_type());
  if (!type) return {};
  return engine::Format(type->icon(), data.achievement_type_target_idx());
}

std::string AchievementExtention::GetTargetNameString(
    const AchievementData& data, const std::function<std::string(int32_t)>& currencyName,
    const std::function<std::string(int32_t)>& heroGradeText) {
  const int32_t target = data.achievement_type_target_idx();
  switch (data.achievement_type()) {
    case 1:
    case 2:
      // Calling an empty std::function throws, so without a callback the case falls back to the
      // number: type 1 with target 7 returns "7".
      if (currencyName) return currencyName(target);
      break;
    case 9:
    case 12:
      if (heroGradeText) return heroGradeText(target);
      break;
    default:
      break;
  }
  return std::to_string(target);
}

}  // namespace Kestovar
