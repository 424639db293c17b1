/*
 * Holds the run's two folder paths in process-wide strings, empty until set and stored as given;
 * Files makes them absolute when it uses them.
 */
#include "engine/platform/DataFolders.h"

namespace engine::detail {

namespace {
std::string& Data() {
  static std::string s;
  return s;
}
std::string& AssetsDir() {
  static std::string s;
  return s;
}
}  // namespace

void SetDataFolder(std::string path) { Data() = std::move(path); }
const std::string& DataFolder() { return Data(); }
void SetAssetsFolder(std::string path) { AssetsDir() = std::move(path); }
const std::string& AssetsFolder() { return AssetsDir(); }

}  // namespace engine::detail
