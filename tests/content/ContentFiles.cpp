/*
 * Loads the JSON content files under the source asset folder and answers lookups on them for the
 * tests. Each lookup goes through one loader that parses a file on first use and keeps the result
 * for the rest of the run, so the returned references stay valid. A file or row that cannot be
 * found comes back as a null value instead of an exception. The text helpers build on the same
 * rows.
 */
#include "ContentFiles.h"

#include <cctype>
#include <fstream>
#include <map>
#include <set>

namespace content_test {
namespace {

// Shared result for failed lookups, so functions returning a reference have something that
// outlives the call.
const nlohmann::json kNull;

const nlohmann::json& Load(const std::string& relative) {
  static std::map<std::string, nlohmann::json> cache;
  auto found = cache.find(relative);
  if (found != cache.end()) return found->second;
  nlohmann::json doc;
  std::ifstream in(std::string(YUVANTRA_SOURCE_ASSETS) + "/" + relative);
  if (in) doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) doc = nullptr;
  // Failures are cached as null too, so a missing file is tried once. Map nodes do not move, so
  // earlier references survive later inserts.
  return cache.emplace(relative, std::move(doc)).first->second;
}

}  // namespace

const nlohmann::json& Table(const std::string& name) {
  return Load("tables/" + name + ".json");
}
const nlohmann::json& Registry(const std::string& name) {
  return Load("registries/" + name + ".json");
}
const nlohmann::json& BuildSettings() {
  return Load("BuildSettings.json");
}

const nlohmann::json& Rows(const std::string& table) {
  const auto& doc = Table(table);
  // The document is const, so indexing a missing key would be undefined rather than inserting it.
  if (!doc.is_object() || !doc.contains("rows")) return kNull;
  return doc["rows"];
}

const nlohmann::json& RowById(const std::string& table, const std::string& column, long long value) {
  const auto& rows = Rows(table);
  if (!rows.is_array()) return kNull;
  for (const auto& row : rows) {
    // The type check comes before the read because get would throw on a text or null cell.
    if (row.contains(column) && row[column].is_number_integer() && row[column].get<long long>() == value)
      return row;
  }
  return kNull;
}

const nlohmann::json& RowByPair(const std::string& table, const std::string& first, long long a,
                                const std::string& second, long long b) {
  const auto& rows = Rows(table);
  if (!rows.is_array()) return kNull;
  for (const auto& row : rows) {
    if (row.value(first, 0LL) == a && row.value(second, 0LL) == b) return row;
  }
  return kNull;
}

std::string English(const std::string& key) {
  static std::map<std::string, std::string> texts;
  if (texts.empty()) {
    const auto& rows = Rows("Localize");
    if (rows.is_array()) {
      for (const auto& row : rows) texts.emplace(row.value("idx", ""), row.value("en", ""));
    }
  }
  auto found = texts.find(key);
  return found == texts.end() ? std::string() : found->second;
}

std::string Placeholders(const std::string& text) {
  std::set<int> used;
  for (size_t i = 0; i < text.size(); ++i) {
    // A doubled brace is skipped whole, so "{{0}}" yields nothing, while "{1:N0} {0} {1}" yields
    // "{0}{1}".
    if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    if (text[i] != '{') continue;
    size_t j = i + 1;
    int index = 0;
    bool digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      index = index * 10 + (text[j] - '0');
      digits = true;
      ++j;
    }
    size_t close = text.find('}', j);
    if (digits && close != std::string::npos && (text[j] == '}' || text[j] == ':')) used.insert(index);
    // Jumps past the format part, so nothing inside the braces is scanned again.
    if (close != std::string::npos) i = close;
  }
  std::string out;
  for (int index : used) out += "{" + std::to_string(index) + "}";
  return out;
}

}  // namespace content_test
