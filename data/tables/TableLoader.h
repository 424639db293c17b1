#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/Table.h"

namespace Kestovar {

class Tables;

// Reads the design tables from their files (one JSON file per table, named after its class).
// Reading is strict: every problem is logged at error level as
// "content: <Table>[<key>].<column>: <what is wrong>", and the rest of the file still loads.
class TableLoader {
 public:
  // The registry with every table of the folder, not yet Load()ed. A table whose file is missing
  // or unreadable is empty. Gives none only when the folder itself cannot be read.
  // problems, when given, receives the number of problems logged.
  static std::shared_ptr<Tables> LoadFolder(const std::string& folder, int* problems = nullptr);

  // One table from the text of its file; none for a name that is no table.
  static std::shared_ptr<Table<>> LoadTable(std::string_view tableName, std::string_view fileText,
                                            int* problems = nullptr);

  // The table names, in registry order.
  static std::vector<std::string> TableNames();
};

}  // namespace Kestovar
