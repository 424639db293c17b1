#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Fills a design table with rows built in the test and builds its lookup, keyed the way the loader
// would key it (one key text per row, two for pair-keyed tables).
template <class TTable>
void FillTable(
    TTable& table, std::vector<std::shared_ptr<typename TTable::GenericDataType>> rows,
    const std::function<std::string(const typename TTable::GenericDataType&)>& firstKey,
    const std::function<std::string(const typename TTable::GenericDataType&)>& secondKey = nullptr) {
  std::vector<std::string> first, second;
  for (const auto& row : rows) {
    first.push_back(firstKey(*row));
    if (secondKey) second.push_back(secondKey(*row));
  }
  table.FirstKey(std::move(first));
  if (secondKey) table.SecondKey(std::move(second));
  table.DataList(std::move(rows));
  table.Load();
}
