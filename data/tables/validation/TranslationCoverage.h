#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/validation/ContentFinding.h"

namespace Kestovar {

// Which rows of the text file have no Korean, Japanese or traditional Chinese text of their own.
// The loader shows the English text in a language column a row leaves out, so the loaded table
// cannot tell a missing translation from one that reads like the English ("MAX", "Lv.{0}"); the
// file can. A missing translation is a warning, never an error: a new key may land with its
// English text first.
class TranslationCoverage {
 public:
  static constexpr std::array<std::string_view, 3> kLanguages = {"ko", "ja", "tw"};

  // From the text of Localize.json; a text that is no table of rows reads as not read() (the
  // loader reports what is wrong with it).
  static TranslationCoverage FromText(std::string_view fileText);
  static TranslationCoverage FromFile(const std::string& path);

  bool read() const { return read_; }
  // The keys without a text in kLanguages[language], in file order.
  const std::vector<std::string>& Untranslated(size_t language) const { return untranslated_.at(language); }
  // One warning for each key and language without a text.
  std::vector<ContentFinding> Warnings() const;
  // "untranslated keys: ko 0, ja 3, tw 0" (or why the file could not be read).
  std::string Summary() const;

 private:
  bool read_ = false;
  std::array<std::vector<std::string>, kLanguages.size()> untranslated_;
};

}  // namespace Kestovar
