#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

namespace Kestovar {

// Key of the tables looked up by two numbers, (stage number, sub-stage) and the like.
using TableKeyPair = std::pair<int32_t, int32_t>;

struct TableKeyHash {
  size_t operator()(int32_t key) const { return std::hash<int32_t>()(key); }
  size_t operator()(const std::string& key) const { return std::hash<std::string>()(key); }
  size_t operator()(const TableKeyPair& key) const {
    uint64_t packed = (uint64_t(uint32_t(key.first)) << 32) | uint32_t(key.second);
    return std::hash<uint64_t>()(packed);
  }
};

// Reading of key texts, shared by every table.
struct TableKeyText {
  // Decimal 32-bit integer with an optional sign; white space around it is allowed.
  static bool ParseInt(std::string_view text, int32_t& value);
  static std::string ToText(int32_t key) { return std::to_string(key); }
  static std::string ToText(const std::string& key) { return key; }
  static std::string ToText(const TableKeyPair& key);
  static void ReportBadKey(const std::string& table, size_t row, std::string_view which, std::string_view text);
  static void ReportRepeatedPair(const std::string& table, size_t row, const TableKeyPair& key);
  static void ReportMissingKeys(const std::string& table, size_t rows, size_t firstKeys, size_t secondKeys, bool pair);
};

template <class TData = void, class TKey = void>
class Table;

// Every design table derives from Table<>; the registry holds them through it.
template <>
class Table<void, void> {
 public:
  virtual ~Table() = default;
  // Builds the lookup from the serialised lists; nothing to build here.
  virtual void Load() {}
  const std::string& TableName() const { return tableName_; }

 protected:
  explicit Table(std::string tableName) : tableName_(std::move(tableName)) {}

 private:
  std::string tableName_;
};

// A design table: its rows in the designers' order, one key text per row (two for pair keys),
// and the lookup from key to row that Load builds. Rows are shared: every lookup and every walk
// of DataList hands out the same instances.
template <class TData, class TKey>
class Table : public Table<> {
  static_assert(std::is_same_v<TKey, int32_t> || std::is_same_v<TKey, std::string> ||
                    std::is_same_v<TKey, TableKeyPair>,
                "a design table is keyed by an int, a string or a pair of ints");

 public:
  using GenericDataType = TData;
  using KeyType = TKey;
  using Row = std::shared_ptr<TData>;

  // The row with that key, or none.
  Row GetData(const TKey& key) const {
    auto it = dicData.find(key);
    return it == dicData.end() ? nullptr : it->second;
  }
  // Every row in asset order, rows with a repeated key included.
  const std::vector<Row>& DataList() const { return mDataList; }
  void DataList(std::vector<Row> rows) { mDataList = std::move(rows); }
  // One key per distinct key, in the order the lookup took them.
  std::vector<TKey> GetKeys() const {
    std::vector<TKey> keys;
    keys.reserve(dicData.size());
    for (const auto& entry : dicData) keys.push_back(entry.first);
    return keys;
  }
  const std::vector<std::string>& FirstKey() const { return mFirstKey; }
  void FirstKey(std::vector<std::string> keys) { mFirstKey = std::move(keys); }
  const std::vector<std::string>& SecondKey() const { return mSecondKey; }
  void SecondKey(std::vector<std::string> keys) { mSecondKey = std::move(keys); }

  void Load() override {
    dicData.clear();
    dicData.reserve(mFirstKey.size());
    constexpr bool pairKey = std::is_same_v<TKey, TableKeyPair>;
    size_t count = std::min(mFirstKey.size(), mDataList.size());
    if (pairKey) count = std::min(count, mSecondKey.size());
    if (count != mDataList.size() || count != mFirstKey.size() || (pairKey && count != mSecondKey.size())) {
      TableKeyText::ReportMissingKeys(TableName(), mDataList.size(), mFirstKey.size(), mSecondKey.size(), pairKey);
    }
    for (size_t i = 0; i < count; ++i) {
      if constexpr (pairKey) {
        TableKeyPair key;
        if (!TableKeyText::ParseInt(mFirstKey[i], key.first)) {
          TableKeyText::ReportBadKey(TableName(), i, "first key", mFirstKey[i]);
          continue;
        }
        if (!TableKeyText::ParseInt(mSecondKey[i], key.second)) {
          TableKeyText::ReportBadKey(TableName(), i, "second key", mSecondKey[i]);
          continue;
        }
        if (!dicData.emplace(key, mDataList[i]).second) TableKeyText::ReportRepeatedPair(TableName(), i, key);
      } else if constexpr (std::is_same_v<TKey, int32_t>) {
        int32_t key = 0;
        if (!TableKeyText::ParseInt(mFirstKey[i], key)) {
          TableKeyText::ReportBadKey(TableName(), i, "key", mFirstKey[i]);
          continue;
        }
        dicData.emplace(key, mDataList[i]);  // a repeated key keeps its first row, silently
      } else {
        dicData.emplace(mFirstKey[i], mDataList[i]);
      }
    }
  }

 protected:
  explicit Table(std::string tableName) : Table<>(std::move(tableName)) {}

 private:
  std::vector<std::string> mFirstKey;
  std::vector<std::string> mSecondKey;
  std::vector<Row> mDataList;
  tsl::ordered_map<TKey, Row, TableKeyHash> dicData;
};

}  // namespace Kestovar
