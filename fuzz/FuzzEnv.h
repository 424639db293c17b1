#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestovar {
class Tables;
}

// What every fuzz target shares: a private data folder for this process (removed at exit), the
// shipped assets, the shipped design tables loaded once, and a quiet log (FUZZ_LOG=1 echoes it).
namespace fuzz {

void Init();
const std::string& DataFolder();
const std::string& AssetsFolder();
// The data folder joined with a relative name.
std::string InData(std::string_view name);
// Empties the data folder (sub-folders too) and forgets the loaded preferences.
void ClearDataFolder();
void WriteFile(const std::string& path, std::span<const uint8_t> bytes);
std::vector<uint8_t> ReadFile(const std::string& path);
// Whether some file under the data folder holds exactly these bytes.
bool SomeFileHolds(std::span<const uint8_t> bytes);
// The shipped tables, loaded once and installed as the game's instance.
std::shared_ptr<Kestovar::Tables> ShippedTables();
// Stops the run with a message: an invariant of the loader was broken (libFuzzer keeps the input).
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
