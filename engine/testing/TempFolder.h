#pragma once
#include <filesystem>

namespace engine::testing {

// A fresh folder under `base` (the system's temporary folder when empty), removed with everything in
// it at the end. Only a folder it made itself is ever removed: when none could be made, path() is
// empty and the destructor leaves the disk alone.
class TempFolder {
 public:
  explicit TempFolder(const std::filesystem::path& base = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Not removed at the end (to look at what a failing test left).
  void Keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

}  // namespace engine::testing
