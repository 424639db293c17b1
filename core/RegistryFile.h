#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/system/Color.h"

namespace Kestovar {

// Reading of the registry files under assets/registries. Problems are logged as
// "content: <registry>[<key>].<field>: <what is wrong>".
class RegistryFile {
 public:
  // The whole file; none (with an error naming it) when it cannot be read.
  static std::optional<std::string> ReadText(const std::string& path);
  // "#RRGGBB" or "#RRGGBBAA".
  static bool ParseColor(std::string_view text, engine::Color& color);
  static void Problem(std::string_view registry, std::string_view key, std::string_view field,
                      std::string_view what);
  // A key listed twice: the first entry stays. Not an error: one would stop the save backups.
  static void Repeated(std::string_view registry, std::string_view key);
};

}  // namespace Kestovar
