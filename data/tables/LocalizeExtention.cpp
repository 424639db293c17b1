/*
 * Looks up visible texts by key and picks the column for a language. The language comes from a
 * bound callback that is asked on each lookup, with Korean standing in while none is bound.
 * Formatting goes through the same lookup, so a missing key yields its marker text there too.
 */
#include "data/tables/LocalizeExtention.h"

#include <array>
#include <utility>

#include "data/tables/Localize.h"
#include "engine/core/Engine.h"

namespace Kestovar {

namespace {

// A function-local static is built on first use, so binding a source does not depend on the
// initialisation order of other files.
std::function<int32_t()>& LanguageSource() {
  static std::function<int32_t()> source;
  return source;
}

// The position is the language value, so the order must match the Language constants: "ja" at
// index 2 is LanguageJa.
constexpr std::array<std::string_view, 5> kLanguageNames = {"en", "ko", "ja", "tw", "ch"};

// The source reads the player data of one engine run; it must not outlive it.
[[maybe_unused]] const bool kResetWithEngine =
    (engine::Engine::OnReset([] { LanguageSource() = nullptr; }), true);

}  // namespace

std::string LocalizeExtention::GetString(const Localize& tableData, const std::string& key) {
  return GetString(tableData, key, CurrentLanguage());
}

std::string LocalizeExtention::GetString(const Localize& tableData, const std::string& key,
                                         int32_t language) {
  auto row = tableData.GetData(key);
  if (!row) return "empty!!" + key;
  switch (language) {
    case LanguageKo:
      return row->ko();
    case LanguageJa:
      return row->ja();
    case LanguageTw:
      return row->tw();
    default:
      return row->en();
  }
}

std::string LocalizeExtention::GetFormatList(const Localize& tableData, const std::string& key,
                                             std::span<const engine::FormatArg> args) {
  return engine::FormatList(GetString(tableData, key), args);
}

void LocalizeExtention::SetLanguageSource(std::function<int32_t()> source) {
  LanguageSource() = std::move(source);
}

int32_t LocalizeExtention::CurrentLanguage() {
  const auto& source = LanguageSource();
  return source ? source() : LanguageKo;
}

bool LocalizeExtention::TryParseLanguage(std::string_view name, int32_t& value) {
  for (size_t i = 0; i < kLanguageNames.size(); ++i) {
    if (kLanguageNames[i] == name) {
      value = int32_t(i);
      return true;
    }
  }
  return false;
}

int32_t LocalizeExtention::NativeLanguage(std::string_view localeCode) {
  // Set beforehand because TryParseLanguage leaves the value alone when the name is unknown, which
  // makes English the fallback.
  int32_t language = LanguageEn;
  TryParseLanguage(localeCode, language);
  return language;
}

}  // namespace Kestovar
