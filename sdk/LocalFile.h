#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace sdk {

// The JSON state files of the local backends, in the data folder.
class LocalFile {
 public:
  // nullopt when the file is missing. A damaged file is set aside (".bad" appended) with a warning and
  // also reads as missing, so the backend starts afresh without destroying what was there.
  static std::optional<nlohmann::ordered_json> ReadJson(std::string_view name);
  // Atomic whole-file write; false (and a warning) on failure.
  static bool WriteJson(std::string_view name, const nlohmann::ordered_json& value);
};

}  // namespace sdk
