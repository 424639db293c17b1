/*
 * Hands the table's values out as client defaults and writes fetched integers back over existing
 * rows.
 */
#include "data/tables/DefineOverwrite.h"

#include "data/tables/Define.h"
#include "engine/platform/Debug.h"

namespace Kestovar {

std::vector<std::pair<std::string, int64_t>> DefineOverwrite::Defaults(const Define& define) {
  std::vector<std::pair<std::string, int64_t>> defaults;
  defaults.reserve(define.DataList().size());
  for (const auto& row : define.DataList()) {
    if (row) defaults.emplace_back(row->idx(), row->value());
  }
  return defaults;
}

int DefineOverwrite::Apply(Define& define, const RemoteDefineValues& remote) {
  if (!remote.fetched) return 0;
  int written = 0;
  for (const auto& [key, value] : remote.values) {
    auto row = define.GetData(key);
    // Apply never creates rows, so a key added by DefineKeys::CheckRequired can take a remote
    // value only if that check ran first.
    if (!row) continue;
    if (!value) {
      engine::Debug::LogWarning("Define[" + key + "]: the remote value is no integer; the table value " +
                                std::to_string(row->value()) + " is kept");
      continue;
    }
    // Values beyond 32 bits wrap instead of clamping: 4294967301 (2^32 + 5) is stored as 5.
    row->value(TruncateToInt32(*value));
    ++written;
  }
  return written;
}

}  // namespace Kestovar
