#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk {

// A text log of whole lines in the data folder that never grows past its cap: when a line would not
// fit, the older half of the file is dropped first. Each append rewrites the file atomically, without
// waiting for the disk (Files::WriteAllBytesUnsynced).
class CappedLog {
 public:
  static constexpr std::size_t DefaultCap = 1024 * 1024;

  explicit CappedLog(std::string fileName, std::size_t capBytes = DefaultCap);
  // `line` without its line break. False (with a warning) when it could not be written or is longer
  // than the cap on its own.
  bool Append(std::string_view line);
  const std::string& fileName() const { return fileName_; }

 private:
  void Load();
  void Trim(std::size_t room);
  std::string fileName_;
  std::size_t cap_;
  std::string content_;
  bool loaded_ = false;
};

}  // namespace sdk
