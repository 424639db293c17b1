#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kestovar {

class Define;

// What the remote-configuration client fetched: whether the fetch succeeded and, for every key it
// knows, its value read as a 64-bit integer (none when the remote text is no integer).
struct RemoteDefineValues {
  bool fetched = false;
  std::vector<std::pair<std::string, std::optional<int64_t>>> values;
};

// Remote configuration overwrites Define values once at start-up, before any reader runs.
class DefineOverwrite {
 public:
  // The client's defaults: every row in table order, its key with its value.
  static std::vector<std::pair<std::string, int64_t>> Defaults(const Define& define);

  // After a successful fetch each remote key that names a row sets that row's value, cut to the
  // low 32 bits of the 64-bit value. Keys without a row add nothing; a failed fetch changes
  // nothing. Returns the number of rows written.
  static int Apply(Define& define, const RemoteDefineValues& remote);

  static int32_t TruncateToInt32(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }
};

}  // namespace Kestovar
