#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/tables/Table.h"

// How a table file maps onto its table class; used by the table loader only.
namespace Kestovar::detail {

enum class ColumnType { Int, Float, String, IntList, StringList, Big };
enum class KeyKind { Int, String, Pair };

// One cell as read from a file; a big column arrives as its decimal text.
using CellValue = std::variant<int32_t, float, std::string, std::vector<int32_t>, std::vector<std::string>>;

struct ColumnSpec {
  std::string_view name;
  ColumnType type;
  bool required;               // false: the game never reads it, a row may leave it out
  std::string_view fallback;   // column whose value stands in when this one is left out
  void (*set)(void* row, CellValue&& value);
};

// What the file reader hands to a table: key texts and, per row, the cells read (in column order).
struct ParsedTable {
  std::vector<std::string> firstKey;
  std::vector<std::string> secondKey;
  std::vector<std::vector<std::optional<CellValue>>> rows;
};

struct TableBinding {
  std::string name;
  KeyKind keyKind;
  std::vector<std::string> keyColumns;
  std::vector<ColumnSpec> columns;
  std::function<std::shared_ptr<Table<>>()> create;
  std::function<void(Table<>&, ParsedTable&&, const std::vector<ColumnSpec>&)> fill;
};

template <class TTable>
TableBinding MakeTableBinding(std::string name, std::vector<std::string> keyColumns,
                              std::vector<ColumnSpec> columns) {
  using TData = typename TTable::GenericDataType;
  using TKey = typename TTable::KeyType;
  TableBinding binding;
  binding.name = std::move(name);
  // The kind follows the table class, so the file reader and the lookup always agree.
  if constexpr (std::is_same_v<TKey, int32_t>) {
    binding.keyKind = KeyKind::Int;
  } else if constexpr (std::is_same_v<TKey, std::string>) {
    binding.keyKind = KeyKind::String;
  } else {
    binding.keyKind = KeyKind::Pair;
  }
  binding.keyColumns = std::move(keyColumns);
  binding.columns = std::move(columns);
  binding.create = [] { return std::make_shared<TTable>(); };
  binding.fill = [](Table<>& base, ParsedTable&& parsed, const std::vector<ColumnSpec>& specs) {
    auto& table = static_cast<TTable&>(base);
    std::vector<std::shared_ptr<TData>> rows;
    rows.reserve(parsed.rows.size());
    for (auto& cells : parsed.rows) {
      auto row = std::make_shared<TData>();
      for (size_t i = 0; i < cells.size() && i < specs.size(); ++i) {
        if (cells[i]) specs[i].set(row.get(), std::move(*cells[i]));
      }
      rows.push_back(std::move(row));
    }
    table.FirstKey(std::move(parsed.firstKey));
    table.SecondKey(std::move(parsed.secondKey));
    table.DataList(std::move(rows));
  };
  return binding;
}

// The 69 tables, in registry order.
const std::vector<TableBinding>& AllTableBindings();

void AddVillageTableBindings(std::vector<TableBinding>& out);
void AddBattleTableBindings(std::vector<TableBinding>& out);
void AddShopTableBindings(std::vector<TableBinding>& out);

}  // namespace Kestovar::detail
