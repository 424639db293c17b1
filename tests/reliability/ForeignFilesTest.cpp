// Foreign files where the game keeps the player's: a picture, an empty file, a save of another
// game's format with the size of a real one, and 100 MB of zeros, each in place of the save, its
// backup, the restore file, the preferences and the keys file. The game must start, say what it
// set aside, keep every original byte, and keep the player's progress.
#include <fcntl.h>
#include <flatbuffers/flatbuffers.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/testing/TempFolder.h"
#include "tests/reliability/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using reliabilitytest::Ran;
using reliabilitytest::RunCommand;

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A FlatBuffers buffer of some other schema: a root table whose slots hold other types than the
// save's, padded with zeros to a given size.
std::vector<uint8_t> OtherSchema(size_t size) {
  flatbuffers::FlatBufferBuilder fbb;
  auto title = fbb.CreateString("another game's profile");
  std::vector<int64_t> scores{9, 8, 7, -6, 1ll << 40};
  auto list = fbb.CreateVector(scores);
  const auto start = fbb.StartTable();
  fbb.AddOffset(4, title);
  fbb.AddElement<int64_t>(6, -1, 0);
  fbb.AddOffset(8, list);
  fbb.AddElement<double>(10, 3.5, 0);
  fbb.AddElement<int32_t>(12, 2147483647, 0);
  fbb.AddOffset(14, title);
  fbb.AddElement<uint8_t>(16, 255, 0);
  fbb.Finish(flatbuffers::Offset<void>(fbb.EndTable(start)));
  std::vector<uint8_t> bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
  if (bytes.size() < size) bytes.resize(size, 0);
  return bytes;
}

struct Target {
  const char* name;     // in the data folder
  const char* mention;  // what the game's log names when it sets the file aside or ignores it
};

const Target kTargets[] = {
    {"Master.dat", "Master.dat"},
    {"Master.dat.savebackup", "Master.dat.savebackup"},  // kept aside before the next copy replaces it
    {"Master.dat.backup", "Master.dat.backup"},
    {"prefs.json", "prefs.json"},
    {"keys.json", "keys.json"},
};
const char* kKinds[] = {"png", "empty", "other-schema", "zeros-100MB"};

class ForeignFiles : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ForeignFiles, TheGameStartsAndKeepsEveryOriginal) {
  const Target& target = kTargets[std::get<0>(GetParam())];
  const std::string kind = kKinds[std::get<1>(GetParam())];
  engine::testing::TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path data = temp.path() / "data";
  const std::string log = (temp.path() / "saved.log").string();
  fs::create_directories(data);
  // The start-up asks a web server for the time before it loads the save, and waits up to ten
  // seconds for an answer; through a proxy that refuses at once, a slow or missing network never
  // decides how far one second of play gets.
  const std::string game = "env https_proxy=http://127.0.0.1:9 http_proxy=http://127.0.0.1:9 " +
                           Quote(YUVANTRA_EXE) + " --headless --seconds 1 --log warning --assets " +
                           Quote(YUVANTRA_SOURCE_ASSETS) + " --data " + Quote(data.string());
  const std::string loop = Quote(RELIABILITY_SAVE_LOOP);

  // A returning player: the game's own first start, then some saves with the backup after each.
  ASSERT_EQ(RunCommand(game).code, 0);
  Ran saved = RunCommand("RELIABILITY_SAVES=25 " + loop + " loop " + Quote(data.string()) + " " + Quote(log) +
                         " backup-every-save");
  ASSERT_EQ(saved.code, 0) << saved.output;
  ASSERT_TRUE(fs::exists(data / "Master.dat.savebackup"));

  std::vector<uint8_t> foreign;
  if (kind == "png") {
    std::vector<uint8_t> rgba(16 * 16 * 4, 0x7f);
    foreign = engine::PngWriter::Encode(16, 16, rgba);
  } else if (kind == "other-schema") {
    foreign = OtherSchema(fs::file_size(data / "Master.dat"));
  }
  const fs::path placed = data / target.name;
  if (kind == "zeros-100MB") {
    Write(placed, {});
    fs::resize_file(placed, 100u * 1024u * 1024u);
  } else {
    Write(placed, foreign);
  }
  // The backup is only rewritten when a copy is due; make it due, as it is every two hours of play.
  if (target.name == std::string("Master.dat.savebackup")) fs::remove(data / "prefs.json");
  // Every file of the folder before the start, by content.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> originals;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.is_regular_file() && entry.path() != placed)
      originals.emplace_back(entry.path().filename().string(), Read(entry.path()));
  const uintmax_t placedSize = fs::file_size(placed);

  Ran started = RunCommand(game);
  EXPECT_EQ(started.code, 0) << started.output;
  // Set aside or ignored: the log names the file.
  if (target.mention) {
    EXPECT_NE(started.output.find(target.mention), std::string::npos) << started.output;
  }

  // The foreign file is still there, in place or under a set-aside name.
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.file_size() != placedSize) continue;
    if (kind == "zeros-100MB") {
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<char> head(4096);
      in.read(head.data(), head.size());
      kept = kept || std::all_of(head.begin(), head.end(), [](char c) { return c == 0; });
    } else {
      kept = kept || Read(entry.path()) == foreign;
    }
  }
  EXPECT_TRUE(kept) << target.name << " (" << kind << ") is gone\n" << started.output;
  // The other files: unchanged, except the save and the preferences the game rewrites as it plays
  // and the desktop's analytics and attribution logs, which every start adds its events to.
  for (const auto& [name, bytes] : originals) {
    if (name == "Master.dat" || name == "prefs.json" || name == "analytics.log" || name == "attribution.log")
      continue;
    // The time of the last backup copy is a preference: with foreign preferences a copy is due, and
    // the village's first save of the run makes it (from the good save just written).
    if (name == "Master.dat.savebackup" && target.name == std::string("prefs.json")) continue;
    EXPECT_EQ(Read(data / name), bytes) << name << " changed or went\n" << started.output;
  }
  // The player's progress came through: the newest save loads.
  Ran check = RunCommand(loop + " check " + Quote(data.string()) + " " + Quote(log));
  EXPECT_EQ(check.code, 0) << check.output << started.output;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  std::string name =
      std::string(kTargets[std::get<0>(info.param)].name) + "_" + kKinds[std::get<1>(info.param)];
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachFileEachKind, ForeignFiles,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Range(0, 4)), CaseName);

}  // namespace
