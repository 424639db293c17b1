#include "sdk/CappedLog.h"

#include <span>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"

namespace sdk {

CappedLog::CappedLog(std::string fileName, std::size_t capBytes)
    : fileName_(std::move(fileName)), cap_(capBytes) {}

void CappedLog::Load() {
  loaded_ = true;
  auto bytes = engine::Files::ReadAllBytes(fileName_);
  if (!bytes) return;
  content_.assign(bytes->begin(), bytes->end());
  if (!content_.empty() && content_.back() != '\n') content_ += '\n';
  if (content_.size() > cap_) Trim(0);
}

// Drops whole lines from the front until the rest is at most half the cap and `room` more bytes fit.
void CappedLog::Trim(std::size_t room) {
  std::size_t keep = std::min(cap_ / 2, cap_ - room);
  std::size_t cut = 0;
  while (content_.size() - cut > keep) {
    std::size_t nl = content_.find('\n', cut);
    cut = nl == std::string::npos ? content_.size() : nl + 1;
  }
  content_.erase(0, cut);
}

bool CappedLog::Append(std::string_view line) {
  if (!loaded_) Load();
  std::size_t size = line.size() + 1;
  if (size > cap_) {
    engine::Debug::LogWarning("CappedLog: a line of " + std::to_string(size) + " bytes does not fit in " +
                              fileName_ + "; dropped");
    return false;
  }
  std::string before = content_;
  if (content_.size() + size > cap_) Trim(size);
  content_.append(line);
  content_ += '\n';
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content_.data()), content_.size());
  // A log is kept to be read: it is replaced whole, but nothing waits for the disk to hold it.
  if (engine::Files::WriteAllBytesUnsynced(fileName_, bytes)) return true;
  content_ = std::move(before);
  return false;
}

}  // namespace sdk
