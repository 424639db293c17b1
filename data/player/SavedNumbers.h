#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "data/player/PlayerContext.h"

namespace Kestovar {

// A number a record takes from the save is brought inside what the content allows before a loop,
// an index, an allocation or a later sum uses it. A value put back logs one warning that names the
// record, the field, the value read and the value taken; the rest of the record, and every other
// record, loads as saved. When the table that gives the upper end is missing or empty only the
// lower end holds: the table's own fault is reported by the loader, and the value comes back whole
// once the table does.
class SavedNumbers {
 public:
  static constexpr int kMaxInt = std::numeric_limits<int32_t>::max();

  // value inside [low, high] (high none: [low, kMaxInt]).
  static int Bound(std::string_view record, std::string_view field, int value, int low,
                   std::optional<int> high);
  // A moment in ticks: inside [0, the last tick a date can hold]; `none` (a field's "not set"
  // value, such as -1) is kept as it is.
  static int64_t BoundTicks(std::string_view record, std::string_view field, int64_t ticks,
                            std::optional<int64_t> none = std::nullopt);
  // The same with the field's name made by `name()` only when a value is put back: records read by
  // the hundred name their field by their key, and a read of good values then makes no text.
  template <class Name>
  requires std::invocable<Name&>
  static int Bound(std::string_view record, Name&& name, int value, int low, std::optional<int> high) {
    const int top = high ? std::max(*high, low) : kMaxInt;
    if (value >= low && value <= top) return value;
    return Bound(record, std::string_view(name()), value, low, high);
  }
  template <class Name>
  requires std::invocable<Name&>
  static int64_t BoundTicks(std::string_view record, Name&& name, int64_t ticks,
                            std::optional<int64_t> none = std::nullopt) {
    if ((none && ticks == *none) || IsMoment(ticks)) return ticks;
    return BoundTicks(record, std::string_view(name()), ticks, none);
  }
  // Whether `ticks` lies inside [0, the last tick a date can hold].
  static bool IsMoment(int64_t ticks);
  // A value that cannot be bounded, only set aside: logs the same warning with the fallback's words.
  static void Report(std::string_view record, std::string_view field, int64_t value, std::string_view taken);
  static void Report(std::string_view record, std::string_view field, std::string_view value,
                     std::string_view taken);

  // The highest value a column of table T reaches; none when the table is missing or has no rows.
  template <class T, class Column>
  static std::optional<int> LastOf(Column column) {
    auto table = PlayerContext::Table<T>();
    std::optional<int> last;
    if (!table) return last;
    for (const auto& row : table->DataList()) {
      if (row) last = last ? std::max(*last, static_cast<int>(column(*row))) : static_cast<int>(column(*row));
    }
    return last;
  }
  // Whether table T has at least one row (its rows then say which keys exist).
  template <class T>
  static bool HasRows() {
    auto table = PlayerContext::Table<T>();
    return table && !table->DataList().empty();
  }
};

}  // namespace Kestovar
