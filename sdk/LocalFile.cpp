/*
 * Reads and writes whole JSON objects by file name. A caller of ReadJson gets nothing for both an
 * unreadable and a damaged file, and can start from defaults either way.
 */
#include "sdk/LocalFile.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"

namespace sdk {

std::optional<nlohmann::ordered_json> LocalFile::ReadJson(std::string_view name) {
  auto bytes = engine::Files::ReadAllBytes(name);
  if (!bytes) return std::nullopt;
  auto j = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false);
  // Valid JSON that is not an object, such as [1], also counts as damaged.
  if (!j.is_discarded() && j.is_object()) return j;
  std::string aside = std::string(name) + ".bad";
  engine::Debug::LogWarning("LocalFile: " + std::string(name) + " is damaged; kept as " + aside +
                            " and started afresh");
  // Moving the file frees its name, so the next WriteJson does not overwrite the damaged bytes.
  engine::Files::Move(name, aside);
  return std::nullopt;
}

bool LocalFile::WriteJson(std::string_view name, const nlohmann::ordered_json& value) {
  std::string text = value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return engine::Files::WriteAllBytes(name, bytes);
}

}  // namespace sdk
