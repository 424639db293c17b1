#pragma once
// Shared by the content checks only; not for other callers.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/tables/Tables.h"
#include "data/tables/validation/ContentFinding.h"
#include "data/tables/validation/RegistryIndex.h"

namespace Kestovar {

class GlyphFont;

// The tables, registries and findings of one validation run, with the helpers every check uses.
class ValidationContext {
 public:
  ValidationContext(const Tables& tables, const RegistryIndex& registries,
                    std::vector<ContentFinding>& findings, const GlyphFont* font = nullptr)
      : registries(registries), font(font), tables_(tables), findings_(findings) {}

  // The registered table, or an empty one when the registry has none (its checks then see no rows).
  template <class T>
  const T& Get() const {
    if (auto table = tables_.GetTable<T>()) return *table;
    static const T empty;
    return empty;
  }

  // Calls fn(row, key text) for every row in table order; the key text is the loader's row label.
  template <class T, class F>
  void ForRows(const T& table, F&& fn) const {
    const auto& rows = table.DataList();
    const auto& first = table.FirstKey();
    const auto& second = table.SecondKey();
    constexpr bool pair = std::is_same_v<typename T::KeyType, TableKeyPair>;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i]) continue;
      std::string key = i < first.size() ? first[i] : "row " + std::to_string(i);
      if (pair) key = "(" + key + "," + (i < second.size() ? second[i] : std::string("?")) + ")";
      fn(*rows[i], key);
    }
  }

  template <class T>
  bool Has(int32_t key) const {
    return Get<T>().GetData(key) != nullptr;
  }

  void Error(std::string_view table, const std::string& key, const std::string& column, const std::string& message) {
    findings_.push_back({ContentFinding::Level::Error, std::string(table), key, column, message});
  }
  void Warning(std::string_view table, const std::string& key, const std::string& column, const std::string& message) {
    findings_.push_back({ContentFinding::Level::Warning, std::string(table), key, column, message});
  }

  const Tables& tables() const { return tables_; }
  const RegistryIndex& registries;
  const GlyphFont* font;  // null: glyphs are not checked against the picture font

 private:
  const Tables& tables_;
  std::vector<ContentFinding>& findings_;
};

// The checks, one group per source file.
namespace validation {
void CheckKeysAndLists(ValidationContext& context);
void CheckRewards(ValidationContext& context);
void CheckVillage(ValidationContext& context);
void CheckHeroes(ValidationContext& context);
void CheckBattle(ValidationContext& context);
void CheckQuestsAndShop(ValidationContext& context);
void CheckTexts(ValidationContext& context);
void CheckRegistries(ValidationContext& context);
void CheckPictures(ValidationContext& context);
// The placeholder indexes a text uses, ascending; false when its braces are malformed.
bool Placeholders(std::string_view text, std::vector<int>& used);
// The colours of a text's colour tags in order; false when a tag is broken (an unreadable colour, no
// closing ">") or an opening and a closing tag do not pair up.
bool ColourTags(std::string_view text, std::vector<std::string>& colours);
}  // namespace validation

}  // namespace Kestovar
