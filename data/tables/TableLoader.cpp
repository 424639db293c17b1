/*
 * Turns JSON table files into filled table objects, one at a time or a whole folder at once. A
 * binding tells ReadTable which members form the key, how each cell is converted and how the table
 * is filled, while a Reporter logs and counts the problems. A bad cell costs that cell, a bad key
 * costs its row, and a file that cannot be read or parsed gives an empty table. Load is not called
 * here, and GetData finds rows only after it has run.
 */
#include "data/tables/TableLoader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/tables/Define.h"
#include "data/tables/DefineKeys.h"
#include "data/tables/TableBinding.h"
#include "data/tables/Tables.h"
#include "engine/platform/Debug.h"

namespace Kestovar {

namespace {

using detail::CellValue;
using detail::ColumnSpec;
using detail::ColumnType;
using detail::KeyKind;
using detail::ParsedTable;
using detail::TableBinding;
using Json = nlohmann::json;

// The pointer stays valid after the call because the list behind it is a static that is built once
// and not changed.
const TableBinding* FindBinding(std::string_view name) {
  for (const auto& binding : detail::AllTableBindings()) {
    if (binding.name == name) return &binding;
  }
  return nullptr;
}

// Collects the problems of one file and logs each as it is found.
class Reporter {
 public:
  Reporter(const std::string& table, std::string file) : table_(table), file_(std::move(file)) {}
  void File(const std::string& what) {
    Log("content: " + table_ + ": " + (file_.empty() ? "" : file_ + ": ") + what);
  }
  void Row(const std::string& rowLabel, const std::string& what) {
    Log("content: " + table_ + "[" + rowLabel + "]: " + what);
  }
  void Cell(const std::string& rowLabel, std::string_view column, const std::string& what) {
    Log("content: " + table_ + "[" + rowLabel + "]." + std::string(column) + ": " + what);
  }
  int count() const { return count_; }

 private:
  void Log(const std::string& message) {
    ++count_;
    engine::Debug::LogError(message);
  }
  // Held by reference, so the name must outlive the Reporter; the callers pass a binding's name,
  // which lives in the static list.
  const std::string& table_;
  std::string file_;
  int count_ = 0;
};

const char* JsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a fraction";
    default: return "a number";
  }
}

// A short, flat excerpt of a value for an error line: a scalar as written (cut short), a nested
// value by its kind and size only, so that no error text walks the input's depth.
std::string Excerpt(const Json& value) {
  if (value.is_array()) return "[" + std::to_string(value.size()) + " entries]";
  if (value.is_object()) return "{" + std::to_string(value.size()) + " members}";
  std::string text = value.dump();
  constexpr size_t kLongest = 40;
  // The cut counts bytes: a dump of 50 bytes becomes its first 40 followed by the dots.
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

// Deeper than any table needs (rows hold arrays of scalars at most); a file nested further is refused
// while it is parsed, before anything recurses over it.
constexpr int kMaxJsonDepth = 32;

// The threads that read the table files of a folder, the caller's included.
constexpr unsigned kReadingThreads = 4;

// Thrown out of the parse callback. It is not a Json::exception, so ReadTable can tell deep
// nesting from a syntax error and word the report accordingly.
struct TooDeep {};

bool ReadInt(const Json& value, int32_t& out, std::string& error) {
  // This test must come first, because is_number_integer is true for unsigned values too. Read as
  // int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > uint64_t(std::numeric_limits<int32_t>::max())) {
      error = "integer " + value.dump() + " does not fit in 32 bits";
      return false;
    }
    out = int32_t(v);
    return true;
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      error = "integer " + value.dump() + " does not fit in 32 bits";
      return false;
    }
    out = int32_t(v);
    return true;
  }
  // A number such as 3.0 ends here as well: the parser stores it as a float, so it is refused
  // although its value is whole.
  error = std::string("expected an integer, found ") + JsonKind(value) + " " + Excerpt(value);
  return false;
}

// Decimal digits with an optional leading "-": no "+", no spaces, no leading zeros, no "-0".
bool IsBigText(const std::string& text) {
  size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  if (text[start] == '0' && text.size() > start + 1) return false;
  // For "-0" start is 1 and the size is 2, so the leading-zero test above lets it through; "-07",
  // with size 3, is caught there.
  if (start == 1 && text == "-0") return false;
  return true;
}

// Converts one cell; on a problem returns nothing and sets error (with the list position when there is one).
std::optional<CellValue> ReadCell(const Json& value, ColumnType type, std::string& error,
                                  std::string& position) {
  switch (type) {
    case ColumnType::Int: {
      int32_t v = 0;
      if (!ReadInt(value, v, error)) return std::nullopt;
      return CellValue(v);
    }
    case ColumnType::Float: {
      if (!value.is_number()) {
        error = std::string("expected a number, found ") + JsonKind(value);
        return std::nullopt;
      }
      double v = value.get<double>();
      // The range is checked while the value is still a double, since converting one beyond the
      // float range is undefined. 1e39 is refused here.
      if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) {
        error = "number " + value.dump() + " is not a finite 32-bit float";
        return std::nullopt;
      }
      return CellValue(float(v));
    }
    case ColumnType::String:
      if (!value.is_string()) {
        error = std::string("expected a string, found ") + JsonKind(value);
        return std::nullopt;
      }
      return CellValue(value.get<std::string>());
    case ColumnType::Big:
      if (!value.is_string()) {
        error = std::string("expected decimal digits in a string, found ") + JsonKind(value);
        return std::nullopt;
      }
      if (!IsBigText(value.get_ref<const std::string&>())) {
        error = "\"" + value.get<std::string>() + "\" is not decimal digits with an optional leading \"-\"";
        return std::nullopt;
      }
      return CellValue(value.get<std::string>());
    case ColumnType::IntList: {
      if (!value.is_array()) {
        error = std::string("expected an array of integers, found ") + JsonKind(value);
        return std::nullopt;
      }
      std::vector<int32_t> list;
      list.reserve(value.size());
      for (size_t i = 0; i < value.size(); ++i) {
        int32_t v = 0;
        if (!ReadInt(value[i], v, error)) {
          // Counted from 0, so a bad third entry gives "[2]", which ReadTable appends to the
          // column name. One bad entry drops the whole list, not just itself.
          position = "[" + std::to_string(i) + "]";
          return std::nullopt;
        }
        list.push_back(v);
      }
      return CellValue(std::move(list));
    }
    case ColumnType::StringList: {
      if (!value.is_array()) {
        error = std::string("expected an array of strings, found ") + JsonKind(value);
        return std::nullopt;
      }
      std::vector<std::string> list;
      list.reserve(value.size());
      for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) {
          error = std::string("expected a string, found ") + JsonKind(value[i]);
          position = "[" + std::to_string(i) + "]";
          return std::nullopt;
        }
        list.push_back(value[i].get<std::string>());
      }
      return CellValue(std::move(list));
    }
  }
  return std::nullopt;
}

struct ColumnIndex {
  // The views point into the names held by the binding's columns, so an index must not outlive its
  // binding. The values are positions in that column list.
  std::unordered_map<std::string_view, size_t> byName;
  std::vector<size_t> keyColumns;
};

ColumnIndex IndexOf(const TableBinding& binding) {
  ColumnIndex index;
  for (size_t i = 0; i < binding.columns.size(); ++i) index.byName.emplace(binding.columns[i].name, i);
  // A key column must also be listed among the binding's columns; at throws std::out_of_range when
  // it is not.
  for (const auto& key : binding.keyColumns) index.keyColumns.push_back(index.byName.at(key));
  return index;
}

// Reads the key texts of one row; false (with the problem logged) when the row has no usable key.
bool ReadKey(const TableBinding& binding, const ColumnIndex& index, const Json& row, size_t rowNumber,
             Reporter& report, std::string& first, std::string& second, std::string& label) {
  std::string rowLabel = "row " + std::to_string(rowNumber);
  std::vector<std::string> texts;
  for (size_t k : index.keyColumns) {
    const ColumnSpec& column = binding.columns[k];
    auto member = row.find(std::string(column.name));
    if (member == row.end()) {
      report.Cell(rowLabel, column.name, "key column missing; the row is skipped");
      return false;
    }
    if (binding.keyKind == KeyKind::String) {
      if (!member->is_string()) {
        report.Cell(rowLabel, column.name, std::string("key must be a string, found ") + JsonKind(*member) +
                                               "; the row is skipped");
        return false;
      }
      texts.push_back(member->get<std::string>());
    } else {
      int32_t v = 0;
      std::string error;
      if (!ReadInt(*member, v, error)) {
        report.Cell(rowLabel, column.name, "key: " + error + "; the row is skipped");
        return false;
      }
      // Turned back into text because a table stores its keys as texts, which Table::Load parses
      // again when it builds the lookup.
      texts.push_back(std::to_string(v));
    }
  }
  first = texts[0];
  second = texts.size() > 1 ? texts[1] : std::string();
  // A pair key of 12 and 3 is labelled "(12,3)". Later messages about the row use this label
  // instead of the row number.
  label = binding.keyKind == KeyKind::Pair ? "(" + first + "," + second + ")" : first;
  return true;
}

// The table is created before the file is looked at, so each early return hands back an empty
// table rather than null. Problems with unknown members, the table name or the key list are only
// counted, and reading goes on.
std::shared_ptr<Table<>> ReadTable(const TableBinding& binding, std::string_view fileText, Reporter& report) {
  auto table = binding.create();
  ParsedTable parsed;
  Json root;
  try {
    root = Json::parse(fileText.begin(), fileText.end(), [](int depth, Json::parse_event_t event, Json&) {
      // The callback sees the start of an object or array before its contents are parsed, so
      // throwing here stops the descent at once. Returning true keeps the value in the result.
      if (depth > kMaxJsonDepth &&
          (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
        throw TooDeep{};
      return true;
    });
  } catch (const Json::exception& e) {
    report.File(std::string("not valid JSON (") + e.what() + "); the table is loaded empty");
    return table;
  } catch (const TooDeep&) {
    report.File("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels; the table is loaded empty");
    return table;
  }
  if (!root.is_object()) {
    report.File("the file must hold a JSON object; the table is loaded empty");
    return table;
  }
  const ColumnIndex index = IndexOf(binding);
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() != "table" && it.key() != "key" && it.key() != "rows")
      report.File("unknown member \"" + it.key() + "\"");
  }
  auto name = root.find("table");
  if (name == root.end() || !name->is_string() || name->get<std::string>() != binding.name) {
    report.File("\"table\" must be \"" + binding.name + "\"");
  }
  auto key = root.find("key");
  Json expectedKey = binding.keyColumns;
  // Order matters in this comparison: two key columns listed the other way round are reported. The
  // file's list is only checked, and the key columns used below come from the binding.
  if (key == root.end() || *key != expectedKey) {
    report.File("\"key\" must be " + expectedKey.dump() + "; the rows are keyed by it");
  }
  auto rows = root.find("rows");
  if (rows == root.end() || !rows->is_array()) {
    report.File("\"rows\" must be an array; the table is loaded empty");
    return table;
  }

  parsed.rows.reserve(rows->size());
  parsed.firstKey.reserve(rows->size());
  if (binding.keyKind == KeyKind::Pair) parsed.secondKey.reserve(rows->size());
  for (size_t r = 0; r < rows->size(); ++r) {
    const Json& row = (*rows)[r];
    if (!row.is_object()) {
      report.Row("row " + std::to_string(r), "a row must be a JSON object; the row is skipped");
      continue;
    }
    std::string first, second, label;
    if (!ReadKey(binding, index, row, r, report, first, second, label)) continue;

    for (auto member = row.begin(); member != row.end(); ++member) {
      if (!index.byName.count(member.key()))
        report.Cell(label, member.key(), "not a column of " + binding.name);
    }
    // Each cell stands at its column's position because fill pairs cells and specs by index. A
    // cell left empty is never set, so the row keeps the value it was constructed with.
    std::vector<std::optional<CellValue>> cells(binding.columns.size());
    for (size_t c = 0; c < binding.columns.size(); ++c) {
      const ColumnSpec& column = binding.columns[c];
      auto member = row.find(std::string(column.name));
      bool fromFallback = false;
      // The fallback is tried only when the member is absent. One that is present but of the wrong
      // type is reported and left at its default.
      if (member == row.end() && !column.fallback.empty()) {
        member = row.find(std::string(column.fallback));
        fromFallback = true;
      }
      if (member == row.end()) {
        // When the fallback column was tried and is absent too, nothing is said here; that
        // column's own turn in the loop reports it if it is required.
        if (column.required && !fromFallback) report.Cell(label, column.name, "missing");
        continue;
      }
      std::string error, position;
      cells[c] = ReadCell(*member, column.type, error, position);
      // A fallback column reports its own problems.
      if (!cells[c] && !fromFallback)
        report.Cell(label, std::string(column.name) + position, error + "; the default is used");
    }
    // Keys and cells are appended together, after the last point where a row can be skipped,
    // because Table::Load matches them by position. If row 1 of three is skipped, row 2 becomes
    // entry 1 in each list.
    parsed.firstKey.push_back(std::move(first));
    if (binding.keyKind == KeyKind::Pair) parsed.secondKey.push_back(std::move(second));
    parsed.rows.push_back(std::move(cells));
  }
  binding.fill(*table, std::move(parsed), binding.columns);
  return table;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes this test and comes back as an empty string, so it is reported as invalid
  // JSON and not as unreadable.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace

// Null means the name is unknown; text that cannot be used gives an empty table instead. The count
// in problems is overwritten, not added to, and the pointer may be null.
std::shared_ptr<Table<>> TableLoader::LoadTable(std::string_view tableName, std::string_view fileText,
                                                int* problems) {
  const TableBinding* binding = FindBinding(tableName);
  if (!binding) {
    engine::Debug::LogError("content: " + std::string(tableName) + ": no such design table");
    if (problems) *problems = 1;
    return nullptr;
  }
  Reporter report(binding->name, "");
  auto table = ReadTable(*binding, fileText, report);
  if (problems) *problems = report.count();
  return table;
}

// Null is returned only when the folder is not a readable directory. A missing file inside it
// counts as one problem and leaves that table empty, so the set still has an entry for each
// binding.
std::shared_ptr<Tables> TableLoader::LoadFolder(const std::string& folder, int* problems) {
  int total = 0;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    engine::Debug::LogError("content: the table folder " + folder + " cannot be read");
    if (problems) *problems = 1;
    return nullptr;
  }
  // The files are read on a few threads at once. What each table's reading logs is kept and written
  // afterwards in table order, so the log and the result are those of reading them one by one.
  const auto& bindings = detail::AllTableBindings();
  struct Read {
    std::shared_ptr<Table<>> table;
    int problems = 0;
    std::vector<engine::detail::LogCapture::Message> messages;
    std::exception_ptr thrown;
  };
  // Sized once before any thread starts and not resized afterwards. Each thread writes only to the
  // entries whose index it has drawn, so the entries need no lock.
  std::vector<Read> read(bindings.size());
  std::atomic<std::size_t> next{0};
  auto readSome = [&] {
    // The atomic increment gives each index to exactly one thread. With three tables the draws 0,
    // 1 and 2 are read, and a thread that draws 3 or more stops.
    for (std::size_t i; (i = next++) < bindings.size();) {
      const auto& binding = bindings[i];
      engine::detail::LogCapture capture;
      try {
        std::filesystem::path path = std::filesystem::path(folder) / (binding.name + ".json");
        Reporter report(binding.name, path.string());
        if (auto text = ReadFile(path)) {
          read[i].table = ReadTable(binding, *text, report);
        } else {
          report.File("cannot be read; the table is loaded empty");
          read[i].table = binding.create();
        }
        read[i].problems = report.count();
      } catch (...) {
        // An exception that escaped a helper thread would end the program through std::terminate,
        // so it is stored here and rethrown on the caller's thread.
        read[i].thrown = std::current_exception();
      }
      read[i].messages = capture.Take();
    }
  };
  std::vector<std::thread> helpers;
  const unsigned cores = std::thread::hardware_concurrency();
  // Counting starts at 1 because the caller reads too: 8 cores give three helpers, while 1 core,
  // or 0 when the number is unknown, gives none and the caller reads everything.
  for (unsigned k = 1; k < std::min(cores, kReadingThreads); ++k) helpers.emplace_back(readSome);
  readSome();
  // The helpers use this function's locals by reference, so they must be finished before the
  // results are read or the function returns.
  for (auto& helper : helpers) helper.join();

  auto tables = std::make_shared<Tables>();
  tables->tableList.reserve(bindings.size());
  for (Read& r : read) {
    // Replayed before the rethrow, so the messages of a table whose reading threw are still
    // written. Those of the tables after it are not, and problems is then left unset.
    engine::detail::Replay(r.messages);
    // Read one by one, the first throw would have ended the reading here.
    if (r.thrown) std::rethrow_exception(r.thrown);
    total += r.problems;
    tables->tableList.push_back(std::move(r.table));
  }
  for (const auto& table : tables->tableList) {
    // The define table is recognised by its type, not its name, and what its check returns is
    // added to the same total.
    if (auto define = std::dynamic_pointer_cast<Define>(table)) total += DefineKeys::CheckRequired(*define);
  }
  if (problems) *problems = total;
  return tables;
}

// The names come in binding order, which is also the order of tableList after LoadFolder, so equal
// positions refer to the same table.
std::vector<std::string> TableLoader::TableNames() {
  std::vector<std::string> names;
  for (const auto& binding : detail::AllTableBindings()) names.push_back(binding.name);
  return names;
}

}  // namespace Kestovar
