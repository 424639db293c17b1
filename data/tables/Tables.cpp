/*
 * Keeps two views of the tables: the list, which AddTable edits, and the lookup by exact class,
 * which Load rebuilds from it. A table added after Load is not found by GetTable until Load runs
 * again.
 */
#include "data/tables/Tables.h"

#include <algorithm>
#include <string>

#include "engine/platform/Debug.h"

namespace Kestovar {

void Tables::AddTable(std::type_index tableType, std::shared_ptr<Table<>> table) {
  std::erase_if(tableList, [&](const std::shared_ptr<Table<>>& entry) {
    return !entry || std::type_index(typeid(*entry)) == tableType;
  });
  tableList.push_back(std::move(table));
}

void Tables::Load() {
  tableDic.clear();
  for (size_t i = 0; i < tableList.size(); ++i) {
    const auto& table = tableList[i];
    if (!table) {
      engine::Debug::LogWarning("Tables: entry " + std::to_string(i) + " holds no table");
      continue;
    }
    std::type_index type(typeid(*table));
    if (!tableDic.emplace(type, table).second) {
      // The registry is filled with one table per class; a second one would be unreachable.
      engine::Debug::LogError("Tables: a second " + table->TableName() + " table at entry " +
                              std::to_string(i) + " is ignored");
      continue;
    }
    // Reached only by the table that took its class above, so an ignored duplicate is not loaded
    // here.
    table->Load();
  }
}

}  // namespace Kestovar
