/*
 * Finds the text rows that lack a column for one of three languages by reading the JSON text
 * itself. FromFile loads the whole file and hands it to FromText, which collects the keys for each
 * language. Warnings and Summary then report from those lists, and Summary says so when no table
 * of rows could be read.
 */
#include "data/tables/validation/TranslationCoverage.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Kestovar {

namespace {

// Matched to kLanguages by index, so both arrays must keep the same order: index 1 is "ja" here
// and "Japanese" there.
constexpr std::array<std::string_view, 3> kLanguageNames = {"Korean", "Japanese", "traditional Chinese"};

}  // namespace

TranslationCoverage TranslationCoverage::FromText(std::string_view fileText) {
  TranslationCoverage coverage;
  // With exceptions turned off, malformed JSON gives a discarded value, which is no object, so the
  // next line returns a coverage that is not read.
  const auto root = nlohmann::json::parse(fileText.begin(), fileText.end(), nullptr, false);
  if (!root.is_object()) return coverage;
  const auto rows = root.find("rows");
  if (rows == root.end() || !rows->is_array()) return coverage;
  coverage.read_ = true;
  for (const auto& row : *rows) {
    // A row without a text key is the loader's finding; it has nothing to translate.
    if (!row.is_object()) continue;
    const auto key = row.find("idx");
    if (key == row.end() || !key->is_string()) continue;
    for (size_t i = 0; i < kLanguages.size(); ++i) {
      // Looks for the column and not at its value, so a text equal to the English one still counts
      // as translated.
      if (!row.contains(std::string(kLanguages[i])))
        coverage.untranslated_[i].push_back(key->get<std::string>());
    }
  }
  return coverage;
}

TranslationCoverage TranslationCoverage::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str());
}

std::vector<ContentFinding> TranslationCoverage::Warnings() const {
  std::vector<ContentFinding> warnings;
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    for (const auto& key : untranslated_[i]) {
      warnings.push_back({ContentFinding::Level::Warning, "Localize", key, std::string(kLanguages[i]),
                          "no " + std::string(kLanguageNames[i]) + " text; the English text is shown"});
    }
  }
  return warnings;
}

std::string TranslationCoverage::Summary() const {
  if (!read_) return "untranslated keys: unknown (the text file could not be read)";
  std::string text = "untranslated keys:";
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    text +=
        (i == 0 ? " " : ", ") + std::string(kLanguages[i]) + " " + std::to_string(untranslated_[i].size());
  }
  return text;
}

}  // namespace Kestovar
