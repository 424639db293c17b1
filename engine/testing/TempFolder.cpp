/*
 * Makes a uniquely named folder on construction and deletes it recursively on destruction, unless
 * none was made or it is to be kept.
 */
#include "engine/testing/TempFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/platform/Debug.h"

namespace engine::testing {

TempFolder::TempFolder(const std::filesystem::path& base) {
  std::filesystem::path parent = base;
  if (parent.empty()) {
    std::error_code ec;
    parent = std::filesystem::temp_directory_path(ec);
    if (ec) parent = "/tmp";
  }
  // mkdtemp overwrites the X characters in place, so it needs a writable buffer.
  std::string pattern = (parent / "yuvantra-test-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data()))
    path_ = made;
  else
    Debug::LogWarning("could not create a temporary folder under " + parent.string());
}

TempFolder::~TempFolder() {
  if (path_.empty() || keep_) return;
  std::error_code ec;
  // This overload reports file errors through ec instead of throwing from a destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::testing
