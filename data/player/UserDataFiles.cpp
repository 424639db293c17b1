/*
 * Works on the player's save files by path and keeps no state between calls. Reading goes from an
 * existence check through the size limit to the verifier, and the returned status and reason tell
 * where it ended. Copies set aside get numbered names, while a file moved aside has one fixed
 * name. The clean-up lists the folder of each path and deletes regular files whose names match the
 * pattern of a temporary file.
 */
#include "data/player/UserDataFiles.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data/player/UserDataBuffer.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/system/Parse.h"
#include "engine/system/TimeSpan.h"

using Kestovar::UserDataBuffer;
using Kestovar::UserDataFiles;

namespace {

bool AllDigits(std::string_view text) {
  // No text at all is not a number, so a name with nothing before or after its underscore is no
  // match.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether `name` is `base` + ".tmp" + digits + "_" + digits, the temporary name of a whole-file write.
bool IsTemporaryOf(std::string_view name, std::string_view base) {
  constexpr std::string_view kTmp = ".tmp";
  if (name.size() <= base.size() + kTmp.size() || name.substr(0, base.size()) != base) return false;
  std::string_view rest = name.substr(base.size());
  if (rest.substr(0, kTmp.size()) != kTmp) return false;
  rest.remove_prefix(kTmp.size());
  // For the base "save", the name "save.tmp12_7" leaves "12_7" here, and "12" and "7" are tested.
  // A second underscore ends up in the last part and fails there.
  const auto underscore = rest.find('_');
  if (underscore == std::string_view::npos) return false;
  return AllDigits(rest.substr(0, underscore)) && AllDigits(rest.substr(underscore + 1));
}

}  // namespace

std::string UserDataFiles::SavePath(std::string_view fileName) {
  return engine::Files::DataPath(fileName);
}

std::string UserDataFiles::BackupPath(std::string_view fileName, std::string_view format) {
  return SavePath(fileName) + "." + std::string(format);
}

std::string UserDataFiles::RestorePath(std::string_view fileName) {
  return SavePath(fileName) + std::string(RestoreSuffix);
}

UserDataFiles::ReadResult UserDataFiles::Read(std::string_view path) {
  ReadResult result;
  if (!engine::Files::Exists(path)) return result;
  // The file exists, so the result counts as damaged until a verified buffer is in hand; the early
  // returns below only add the reason.
  result.status = ReadStatus::Damaged;
  // Refuse a huge file before pulling it into memory.
  if (auto size = engine::Files::Size(path); size && *size > static_cast<int64_t>(UserDataBuffer::MaxBytes)) {
    result.reason = "larger than any save buffer";
    return result;
  }
  auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) {
    result.reason = "could not be read";
    return result;
  }
  result.buffer = UserDataBuffer::FromBytes(std::move(*bytes), &result.reason);
  if (result.buffer) result.status = ReadStatus::Ok;
  return result;
}

bool UserDataFiles::Write(std::string_view path, std::span<const uint8_t> bytes, std::string* error) {
  return engine::Files::WriteAllBytes(path, bytes, error);
}

std::optional<std::string> UserDataFiles::KeepAside(std::string_view path, std::string_view suffix) {
  const std::string base = std::string(path) + std::string(suffix);
  // A handful of earlier incidents is plenty; past that the oldest copies are what matter.
  for (int n = 1; n <= 20; ++n) {
    std::string target = n == 1 ? base : base + "." + std::to_string(n);
    if (engine::Files::Exists(target)) continue;
    if (engine::Files::Copy(path, target)) return target;
    // A failed copy ends the search; the later names are not tried.
    return std::nullopt;
  }
  // All twenty names are taken: nothing is copied, and the caller gets the same answer as for a
  // failed copy.
  return std::nullopt;
}

bool UserDataFiles::MoveAside(std::string_view path, std::string_view suffix, std::string* error) {
  return engine::Files::Move(path, std::string(path) + std::string(suffix), error);
}

bool UserDataFiles::BackupDue(const std::optional<std::string>& lastCopyTicks, int64_t nowTicks,
                              int periodSeconds) {
  if (!lastCopyTicks) return true;
  int64_t last = 0;
  if (!engine::Parse::TryLong(*lastCopyTicks, last)) return true;
  if (last > nowTicks) return true;
  // Whole seconds, rounded down: with a period of 60, a gap of 59.9 seconds counts as 59 and is
  // not due yet.
  const int64_t seconds = (nowTicks - last) / engine::TimeSpan::TicksPerSecond;
  return seconds >= periodSeconds;
}

int UserDataFiles::RemoveInterruptedWrites(std::span<const std::string> paths) {
  namespace fs = std::filesystem;
  int removed = 0;
  for (const auto& path : paths) {
    const fs::path target(path);
    const std::string base = target.filename().string();
    std::error_code ec;
    fs::directory_iterator it(target.parent_path(), ec);
    // A folder that cannot be opened is passed over, and the other paths still get their turn.
    if (ec) continue;
    for (const auto& entry : it) {
      const std::string name = entry.path().filename().string();
      // is_regular_file follows links, so a link to a regular file needs the symlink test as well
      // to be left alone.
      if (!IsTemporaryOf(name, base) || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
      if (fs::remove(entry.path(), ec)) {
        ++removed;
        engine::Debug::Log("Removed " + entry.path().string() + ", left by an interrupted write");
      }
    }
  }
  return removed;
}
