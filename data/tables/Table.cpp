/*
 * Parses key texts into 32-bit integers and words the errors that the lookup building in
 * Table::Load logs. ParseInt only answers true or false; the caller decides which report to send
 * and whether the row is skipped.
 */
#include "data/tables/Table.h"

#include <charconv>
#include <limits>

#include "engine/platform/Debug.h"

namespace Kestovar {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool TableKeyText::ParseInt(std::string_view text, int32_t& value) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The sign is already taken off, and from_chars would accept a minus of its own, so without this
  // digit test "--5" would be read as 5.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  // 64 bits leave room for the magnitude 2147483648, which is valid only with a minus in front.
  int64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The end check refuses trailing characters, as in "12x"; the error check refuses digits too
  // large even for 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < std::numeric_limits<int32_t>::min() || signedValue > std::numeric_limits<int32_t>::max())
    return false;
  // Written only on success, so a refused text leaves the caller's value as it was.
  value = int32_t(signedValue);
  return true;
}

std::string TableKeyText::ToText(const TableKeyPair& key) {
  return "(" + std::to_string(key.first) + "," + std::to_string(key.second) + ")";
}

void TableKeyText::ReportBadKey(const std::string& table, size_t row, std::string_view which,
                                std::string_view text) {
  engine::Debug::LogError("content: " + table + "[row " + std::to_string(row) + "]: " + std::string(which) +
                          " \"" + std::string(text) +
                          "\" is not a 32-bit integer; the row is left out of the lookup");
}

void TableKeyText::ReportRepeatedPair(const std::string& table, size_t row, const TableKeyPair& key) {
  engine::Debug::LogError("table data exception: " + table + "[" + ToText(key) + "] repeats at row " +
                          std::to_string(row) + "; the first row keeps the key");
}

void TableKeyText::ReportMissingKeys(const std::string& table, size_t rows, size_t firstKeys,
                                     size_t secondKeys, bool pair) {
  std::string message = "content: " + table + ": " + std::to_string(rows) + " rows but " +
                        std::to_string(firstKeys) + " key texts";
  if (pair) message += " and " + std::to_string(secondKeys) + " second key texts";
  engine::Debug::LogError(message + "; rows without a key are left out of the lookup");
}

}  // namespace Kestovar
