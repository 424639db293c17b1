#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/system/Format.h"

namespace Kestovar {

class Localize;

// Every visible text of the game: the Localize row of a key, in the player's language.
// Languages are the values of Config::Language: en 0, ko 1, ja 2, tw 3, ch 4.
class LocalizeExtention {
 public:
  LocalizeExtention() = delete;

  // The text of key in the current language; a key without a row shows as "empty!!" + key, unlogged,
  // so that a missing text is plain to see on the screen.
  static std::string GetString(const Localize& tableData, const std::string& key);
  // The same in the given language: ko 1, ja 2, tw 3, and the en column for every other value
  // (ch has no column of its own). An empty cell stays empty.
  static std::string GetString(const Localize& tableData, const std::string& key, int32_t language);

  // The text of key used as a format ({0}, {1:N0} ...). A text that asks for more arguments than given,
  // or has broken braces, logs a warning and comes back unformatted instead of failing the screen.
  template <class... A>
  static std::string GetFormat(const Localize& tableData, const std::string& key, const A&... args) {
    const engine::FormatArg list[sizeof...(A) + 1] = {engine::FormatArg(args)..., engine::FormatArg()};
    return GetFormatList(tableData, key, std::span<const engine::FormatArg>(list, sizeof...(A)));
  }
  static std::string GetFormatList(const Localize& tableData, const std::string& key,
                                   std::span<const engine::FormatArg> args);

  // The player's language, read on every lookup so that a change shows with the next text. The player
  // data binds it at start-up; until then (and after binding an empty function) the language is ko,
  // the player data's own default.
  static void SetLanguageSource(std::function<int32_t()> source);
  static int32_t CurrentLanguage();

  // The language of a new player from the device's locale code: a code that is exactly the name of a
  // language ("en", "ko", "ja", "tw", "ch") gives it; anything else, "JA" or "ja-JP" included, gives en.
  static int32_t NativeLanguage(std::string_view localeCode);
  // The language named exactly (case-sensitive) by name; false and value unchanged otherwise.
  static bool TryParseLanguage(std::string_view name, int32_t& value);

  static constexpr int32_t LanguageEn = 0;
  static constexpr int32_t LanguageKo = 1;
  static constexpr int32_t LanguageJa = 2;
  static constexpr int32_t LanguageTw = 3;
  static constexpr int32_t LanguageCh = 4;
};

}  // namespace Kestovar
