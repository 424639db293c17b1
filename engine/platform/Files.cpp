/*
 * Reads, writes, copies, moves and deletes the game's files as wholes. Operations on a path first
 * resolve the name to an absolute, normalised one and refuse it when it falls outside the folders
 * allowed for that access; DataPath only joins. A write fills a temporary file beside the target
 * and renames it over the target; a synced one flushes the file before the rename and the folder
 * after it. RemoveInterruptedWrites later finds stray temporaries by the name pattern the writer
 * uses.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/DataFolders.h"
#include "engine/platform/Debug.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

detail::RenameFunction& RenameHook() {
  static detail::RenameFunction fn;
  return fn;
}

int DoRename(const char* from, const char* to) {
  if (auto& hook = RenameHook()) return hook(from, to);
  return ::rename(from, to);
}

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Logs even when the caller passes no error string, and returns false so that a failing step can
// return the call itself.
bool Fail(std::string* error, const std::string& reason) {
  Debug::LogWarning("Files: " + reason);
  if (error) *error = reason;
  return false;
}

// A folder given by the configuration, made absolute and without a trailing separator.
fs::path Root(const std::string& folder) {
  // An empty result stands for "no such folder", and IsInside then refuses every path.
  if (folder.empty()) return {};
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(folder), ec);
  if (ec) return {};
  p = p.lexically_normal();
  // "/data/save/" ends in an empty file name, and its parent path is "/data/save"; the root "/" is
  // left as it is.
  if (p.has_filename() == false && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// Compares whole path elements, not characters: "/a/bc" is not inside "/a/b", though the text
// begins alike. The root itself counts as inside.
bool IsInside(const fs::path& p, const fs::path& root) {
  if (root.empty()) return false;
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  // A trailing empty element of the root ("/a/b/") does not count.
  return r == root.end() || (std::next(r) == root.end() && r->empty());
}

enum class Access { Read, Write };

// Resolves a name of the game to an absolute, normalised path, or refuses it.
std::optional<fs::path> Resolve(std::string_view name, Access access, std::string* error) {
  if (name.empty()) {
    Fail(error, "empty path refused");
    return std::nullopt;
  }
  // The system calls further on stop at a NUL, so they would act on a shorter path than the one
  // checked here.
  if (name.find('\0') != std::string_view::npos) {
    Fail(error, "path with a NUL byte refused");
    return std::nullopt;
  }
  fs::path data = Root(detail::DataFolder());
  fs::path p(name);
  // Relative names are joined to the data folder for reading too; they are not looked up in the
  // assets folder.
  if (p.is_relative()) {
    if (data.empty()) {
      Fail(error, "no data folder set, refused " + std::string(name));
      return std::nullopt;
    }
    p = data / p;
  }
  // Has to come before the containment check: with data folder "/data", "../x" becomes "/x" and is
  // refused, while "a/../b" becomes "/data/b" and passes.
  p = p.lexically_normal();
  if (IsInside(p, data)) return p;
  if (access == Access::Read && IsInside(p, Root(detail::AssetsFolder()))) return p;
  Fail(error, std::string("path outside the ") +
                  (access == Access::Read ? "data and assets folders" : "data folder") +
                  " refused: " + std::string(name));
  return std::nullopt;
}

bool EnsureFolder(const fs::path& folder, std::string* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Fail(error, "cannot create folder " + folder.string() + ": " + ec.message());
  return true;
}

// Makes a finished rename durable: the directory entry itself has to reach the disk.
void SyncFolder(const fs::path& folder) {
  // Best effort: the rename has already taken effect, so a failure here does not fail the
  // operation.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// write may take less than it is offered: if 60 of 100 bytes go out, the next round starts at byte
// 60 with 40 left. A call interrupted by a signal is repeated.
bool WriteFully(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& p, bool warnIfMissing) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT || warnIfMissing)
      Debug::LogWarning("Files: cannot read " + p.string() + ": " + ErrnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  // A directory can be opened for reading as well, so the type is checked on the open descriptor.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Debug::LogWarning("Files: not a regular file: " + p.string());
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  // The size only saves reallocations; the loop reads until end of file, so a file that grows or
  // shrinks meanwhile still reads to its end.
  bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Debug::LogWarning("Files: cannot read " + p.string() + ": " + ErrnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

// Whether `name` is `base` + ".tmp" + digits + "_" + digits: the temporary name WriteAtomically gives.
bool IsTemporaryOf(std::string_view name, std::string_view base) {
  constexpr std::string_view kTmp = ".tmp";
  // With base "save.dat", "save.dat.tmp412_0" leaves "412_0" and matches; "save.dat.tmp412" has no
  // underscore and does not. A second underscore falls into the last part and fails the digit
  // test.
  if (name.size() <= base.size() + kTmp.size() || name.substr(0, base.size()) != base) return false;
  std::string_view rest = name.substr(base.size() + kTmp.size());
  if (name.substr(base.size(), kTmp.size()) != kTmp) return false;
  const auto underscore = rest.find('_');
  auto digits = [](std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return underscore != std::string_view::npos && digits(rest.substr(0, underscore)) &&
         digits(rest.substr(underscore + 1));
}

bool WriteAtomically(const fs::path& target, std::span<const uint8_t> bytes, std::string* error,
                     bool sync = true) {
  fs::path folder = target.parent_path();
  if (!EnsureFolder(folder, error)) return false;

  static std::atomic<unsigned> counter{0};
  // Beside the target, because rename cannot cross file systems. The process id keeps processes
  // apart, the counter the writes within one.
  fs::path temp = target;
  temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);

  // O_EXCL makes a name that already exists an error instead of writing into that file.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp.string() + ": " + ErrnoText(errno));

  // Takes errno before close and unlink can change it, then removes the temporary; the target has
  // not been touched at this point.
  auto abandon = [&](const std::string& what) {
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, what + " " + target.string() + ": " + ErrnoText(err));
  };
  if (!WriteFully(fd, bytes.data(), bytes.size())) return abandon("cannot write");
  // The bytes must be on disk before the rename; otherwise a power cut could leave the new name
  // pointing at incomplete contents.
  if (sync && ::fsync(fd) != 0) return abandon("cannot sync");
  int closed = ::close(fd);
  // Keeps abandon from closing the descriptor again, when its number may already belong to a file
  // of another thread.
  fd = -1;
  if (closed != 0) return abandon("cannot close");
  if (DoRename(temp.c_str(), target.c_str()) != 0) return abandon("cannot replace");
  if (sync) SyncFolder(folder);
  return true;
}

}  // namespace

// Checks nothing: without a data folder the name comes back as given, and an absolute name
// replaces the folder in the join.
std::string Files::DataPath(std::string_view name) {
  fs::path data = Root(detail::DataFolder());
  if (data.empty()) return std::string(name);
  return (data / fs::path(name)).lexically_normal().string();
}

bool Files::Exists(std::string_view path) {
  // No error text is wanted here, but a refused path still logs a warning.
  auto p = Resolve(path, Access::Read, nullptr);
  if (!p) return false;
  std::error_code ec;
  return fs::exists(*p, ec);
}

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(std::string_view path) {
  auto p = Resolve(path, Access::Read, nullptr);
  if (!p) return std::nullopt;
  return ReadFile(*p, false);
}

bool Files::WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes, std::string* error) {
  auto p = Resolve(path, Access::Write, error);
  if (!p) return false;
  return WriteAtomically(*p, bytes, error);
}

bool Files::WriteAllBytesUnsynced(std::string_view path, std::span<const uint8_t> bytes, std::string* error) {
  auto p = Resolve(path, Access::Write, error);
  if (!p) return false;
  return WriteAtomically(*p, bytes, error, false);
}

bool Files::Copy(std::string_view from, std::string_view to, std::string* error) {
  auto src = Resolve(from, Access::Read, error);
  if (!src) return false;
  auto dst = Resolve(to, Access::Write, error);
  if (!dst) return false;
  // The source is held in memory whole before the target is replaced, so copying a file onto
  // itself works.
  auto bytes = ReadFile(*src, true);
  if (!bytes) return Fail(error, "cannot copy " + src->string() + ": source unreadable");
  return WriteAtomically(*dst, *bytes, error);
}

bool Files::Move(std::string_view from, std::string_view to, std::string* error) {
  // Moving takes the source away, so it needs write access: a file in the assets folder can be
  // copied but not moved.
  auto src = Resolve(from, Access::Write, error);
  if (!src) return false;
  auto dst = Resolve(to, Access::Write, error);
  if (!dst) return false;
  // rename does not create missing folders.
  if (!EnsureFolder(dst->parent_path(), error)) return false;
  if (DoRename(src->c_str(), dst->c_str()) != 0)
    return Fail(error, "cannot move " + src->string() + " to " + dst->string() + ": " + ErrnoText(errno));
  SyncFolder(dst->parent_path());
  // A move between folders changes two directories, and each needs its own sync.
  if (src->parent_path() != dst->parent_path()) SyncFolder(src->parent_path());
  return true;
}

bool Files::Delete(std::string_view path, std::string* error) {
  auto p = Resolve(path, Access::Write, error);
  if (!p) return false;
  if (::unlink(p->c_str()) != 0 && errno != ENOENT)
    return Fail(error, "cannot delete " + p->string() + ": " + ErrnoText(errno));
  return true;
}

std::optional<int64_t> Files::Size(std::string_view path) {
  auto p = Resolve(path, Access::Read, nullptr);
  if (!p) return std::nullopt;
  struct stat st {};
  if (::stat(p->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

int Files::RemoveInterruptedWrites(std::string_view path) {
  // Temporaries match whatever their process id, so call this when no write of the same file is
  // under way.
  auto p = Resolve(path, Access::Write, nullptr);
  if (!p) return 0;
  const std::string base = p->filename().string();
  std::error_code ec;
  fs::directory_iterator it(p->parent_path(), ec);
  if (ec) return 0;
  int removed = 0;
  for (const auto& entry : it) {
    if (!IsTemporaryOf(entry.path().filename().string(), base)) continue;
    // is_regular_file follows links, so a link to a regular file would pass without the first
    // test.
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    if (fs::remove(entry.path(), ec)) {
      ++removed;
      Debug::Log("Removed " + entry.path().string() + ", left by an interrupted write");
    }
  }
  return removed;
}

namespace detail {
void SetRenameFunction(RenameFunction fn) {
  // The hook has no lock: set it while no write or move is running.
  RenameHook() = std::move(fn);
}
}  // namespace detail

}  // namespace engine
