#pragma once
#include <memory>
#include <string>

#include "data/tables/Define.h"
#include "data/tables/Localize.h"
#include "data/tables/Tables.h"

// Fixture tables built per test: rows appended under their key texts, lookups rebuilt each time.
class FixtureTables {
 protected:
  // Appends a row under its key text (two key texts for pair-keyed tables) and rebuilds the lookups.
  template <class TTable, class TRow>
  std::shared_ptr<TRow> AddRow(std::shared_ptr<TRow> row, const std::string& key,
                               const std::string& second = "") {
    auto table = tables->GetTable<TTable>();
    if (!table) {
      table = std::make_shared<TTable>();
      tables->tableList.push_back(table);
    }
    auto rows = table->DataList();
    rows.push_back(row);
    table->DataList(rows);
    auto first = table->FirstKey();
    first.push_back(key);
    table->FirstKey(first);
    if (!second.empty()) {
      auto seconds = table->SecondKey();
      seconds.push_back(second);
      table->SecondKey(seconds);
    }
    tables->Load();
    return row;
  }
  // An empty table of that class.
  template <class TTable>
  void AddEmptyTable() {
    tables->tableList.push_back(std::make_shared<TTable>());
    tables->Load();
  }
  // A text row: the words in every language.
  void Text(const std::string& key, const std::string& words) {
    auto row = std::make_shared<Kestovar::LocalizeData>();
    row->idx(key);
    row->en(words);
    row->ko(words);
    row->ja(words);
    row->tw(words);
    AddRow<Kestovar::Localize>(row, key);
  }
  void Define(const std::string& key, int value) {
    auto row = std::make_shared<Kestovar::DefineData>();
    row->idx(key);
    row->value(value);
    AddRow<Kestovar::Define>(row, key);
  }

  std::shared_ptr<Kestovar::Tables> tables = std::make_shared<Kestovar::Tables>();
};
