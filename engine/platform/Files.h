#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player's files. Relative names resolve in the data folder; anything that ends up outside the
// data folder (or, for reading, the assets folder) is refused. Nothing here throws: failures return
// false / nullopt, with the reason in `error` when asked and a warning in the log.
struct Files {
  // The data folder joined with a relative name.
  static std::string DataPath(std::string_view name);
  static bool Exists(std::string_view path);
  // nullopt when missing or unreadable; an empty file gives an empty vector.
  static std::optional<std::vector<uint8_t>> ReadAllBytes(std::string_view path);
  // Replaces the file whole: either the new bytes are there, or the old file is untouched.
  static bool WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes,
                            std::string* error = nullptr);
  // As WriteAllBytes, without waiting for the disk to hold the bytes: the file is still replaced
  // whole (a crash of the game leaves the old bytes or the new ones), but a power cut soon after may
  // lose the write. For files kept to be read, such as logs; never for the player's data.
  static bool WriteAllBytesUnsynced(std::string_view path, std::span<const uint8_t> bytes,
                                    std::string* error = nullptr);
  static bool Copy(std::string_view from, std::string_view to, std::string* error = nullptr);
  // Atomic rename; replaces `to`.
  static bool Move(std::string_view from, std::string_view to, std::string* error = nullptr);
  // A missing file counts as deleted.
  static bool Delete(std::string_view path, std::string* error = nullptr);
  static std::optional<int64_t> Size(std::string_view path);
  // Removes what writes of `path` that were stopped half-way left beside it: regular files named
  // like WriteAllBytes's temporaries of that file (`<name>.tmp<pid>_<n>`) and nothing else. The file
  // itself is whole either way. Returns how many were removed; each is logged.
  static int RemoveInterruptedWrites(std::string_view path);
};

namespace detail {
// Stand-in for rename(2) used by WriteAllBytes and Move: returns 0 or -1 with errno set, as the real
// one does. Lets a test interrupt a write between the temporary file and the rename. Empty restores
// the real call.
using RenameFunction = std::function<int(const char* from, const char* to)>;
void SetRenameFunction(RenameFunction fn);
}  // namespace detail

}  // namespace engine
