#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Kestovar {

class UserDataBuffer;

// The player's save files on disk: where they are, how they are read (always through the verifier)
// and written (always whole and atomically), and when the backup copy is due.
class UserDataFiles {
 public:
  // Extension of the copy a cloud download leaves behind, read before the save itself.
  static constexpr std::string_view RestoreSuffix = ".backup";
  // A restore file that failed to read is moved here so it cannot fail every start.
  static constexpr std::string_view RejectedSuffix = ".bad";
  // Where an unreadable save is kept before a fresh one replaces it.
  static constexpr std::string_view DamagedSuffix = ".damaged";

  // The save file in the player's data folder.
  static std::string SavePath(std::string_view fileName);
  // The save path, ".", then the format ("savebackup").
  static std::string BackupPath(std::string_view fileName, std::string_view format);
  // The save path followed by ".backup".
  static std::string RestorePath(std::string_view fileName);

  enum class ReadStatus { Missing, Damaged, Ok };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::shared_ptr<const UserDataBuffer> buffer;
    std::string reason;
  };
  // Reads and verifies a whole file. A missing file is Missing; an unreadable, short, oversized or
  // malformed one is Damaged (with the reason); nothing is logged here.
  static ReadResult Read(std::string_view path);

  // Replaces the file whole; on failure the old file is untouched and the reason is returned.
  static bool Write(std::string_view path, std::span<const uint8_t> bytes, std::string* error = nullptr);

  // Copies a file aside under the first free name of `path` + suffix (then suffix + ".2", ".3" ...),
  // never replacing an earlier copy. The name used, or none when the copy failed.
  static std::optional<std::string> KeepAside(std::string_view path, std::string_view suffix);
  // Renames a file aside, replacing an earlier file of that name; false when it could not.
  static bool MoveAside(std::string_view path, std::string_view suffix, std::string* error = nullptr);

  // Removes what writes of these files left when the game was stopped half-way: files beside each
  // path named as the write's temporary file (path + ".tmp" + digits + "_" + digits), nothing else.
  // The number removed.
  static int RemoveInterruptedWrites(std::span<const std::string> paths);

  // Whether a backup copy is due, given the stored time of the last copy (decimal ticks, none when
  // the key is absent), the game clock's ticks now and the period in seconds. A stored value that is
  // not a number, or that lies after now, counts as absent: a copy is due.
  static bool BackupDue(const std::optional<std::string>& lastCopyTicks, int64_t nowTicks, int periodSeconds);
};

}  // namespace Kestovar
