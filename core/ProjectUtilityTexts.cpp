/*
 * Builds display strings by looking up localized text and wrapping it in colour tags. Colours come
 * from the config by name, with white when no config exists. The grade, level and gain texts all
 * pass through GetColoredText, so the tag format lives in one place.
 */
#include "core/ProjectUtilityShared.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::RewardScreens;
using Kestovar::Config;

// ---------------------------------------------------------------- rich texts

std::string ProjectUtility::GetColoredText(const std::string& color, const std::string& str) {
  // The colour is inserted as given, so a hex value must bring its own #; the overload below adds
  // it.
  return "<color=" + color + ">" + str + "</color>";
}

std::string ProjectUtility::GetColoredText(engine::Color color, const std::string& str) {
  return "<color=#" + engine::ui::ColorUtility::ToHtmlStringRGB(color) + ">" + str + "</color>";
}

std::string Kestovar::GainText(const std::string& text) {
  auto* config = Config::Instance();
  const engine::Color plus = config ? config->GetTextColor("SP_Plus") : engine::Color::white;
  return ProjectUtility::GetColoredText(plus, text);
}

std::string ProjectUtility::GetHeroGradeText(Config::HeroGrade grade) {
  const char* key = nullptr;
  const char* colour = nullptr;
  switch (grade) {
    case Config::HeroGrade::Noraml: key = "str_manager_grade1"; colour = "CardRank_Normal"; break;
    case Config::HeroGrade::Rare: key = "str_manager_grade2"; colour = "CardRank_Rare"; break;
    case Config::HeroGrade::Unique: key = "str_manager_grade3"; colour = "CardRank_Unique"; break;
    // An unknown grade still returns a tag pair around nothing, so the result is not an empty
    // string.
    default: return GetColoredText(engine::Color::white, std::string());
  }
  auto* config = Config::Instance();
  return GetColoredText(config ? config->GetTextColor(colour) : engine::Color::white, Localized(key));
}

std::string ProjectUtility::GetUnitUpgradeText(int lv, int max) {
  // The number shown stops at max: level 12 of 10 reads 10, in the maximum colour.
  const std::string text = std::to_string(std::min(lv, max));
  if (lv < max) return text;
  auto* config = Config::Instance();
  return GetColoredText(config ? config->GetTextColor("Hero_Upgrade_Max") : engine::Color::white, text);
}

std::string ProjectUtility::GetManagerTypeName(Config::ManagerType manager_type) {
  const int value = static_cast<int>(manager_type);
  if (value < 1 || value > 4) return std::string();
  return Localized(engine::Format("str_manager_type{0}", value));
}

// Each description key decides which values fill its placeholders, and in which order. A key not
// listed here returns its text unformatted, so a new description with placeholders needs its own
// branch.
std::string ProjectUtility::GetHeroSkillDesc(const Kestovar::AbilityData& atd) {
  const std::string text = Localized(atd.desc());
  const std::string& key = atd.desc();
  const int power = atd.target_value() * atd.attack_value();
  // Ability values are in thousandths: 2500 is shown as 2.5. The power above is a plain product of
  // two integers.
  const float first = static_cast<float>(atd.value_1()) * 0.001f;
  if (key == "str_ability_desc_101" || key == "str_ability_desc_201" || key == "str_ability_desc_301" ||
      key == "str_ability_desc_601" || key == "str_ability_desc_801" || key == "str_ability_desc_1001" ||
      key == "str_ability_desc_2001")
    return engine::Format(text, power, first);
  if (key == "str_ability_desc_701")
    return engine::Format(text, first, static_cast<float>(atd.value_2()) * 0.001f);
  if (key == "str_ability_desc_10001" || key == "str_ability_desc_10002") return engine::Format(text, power);
  return text;
}
