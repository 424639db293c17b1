#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "data/tables/ILoader.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/Table.h"

namespace Kestovar {

// The registry of the design tables: one table per table class, found by that exact class.
class Tables : public SingletonScriptableObject<Tables>, public ILoader {
 public:
  // Every design table, one entry per class.
  std::vector<std::shared_ptr<Table<>>> tableList;

  // The registered table whose class is exactly T (a table of a class derived from T is not it).
  template <class T>
  std::shared_ptr<T> GetTable() const {
    auto it = tableDic.find(std::type_index(typeid(T)));
    if (it == tableDic.end()) return nullptr;
    return std::static_pointer_cast<T>(it->second);
  }

  // Drops every empty entry and every table of that class, then appends the table.
  void AddTable(std::type_index tableType, std::shared_ptr<Table<>> table);

  // Registers every table under its own class and builds its lookup.
  void Load() override;

 private:
  std::unordered_map<std::type_index, std::shared_ptr<Table<>>> tableDic;
};

}  // namespace Kestovar
