// Start-up cost of the design tables: reading the 69 files and building their lookups.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/platform/Debug.h"

namespace {

std::string TablesFolder() {
  std::string shipped = std::string(YUVANTRA_SOURCE_ASSETS) + "/tables";
  if (std::filesystem::exists(shipped)) return shipped;
  // Before the content exists: the small tables of the loader tests.
  return (std::filesystem::path(YUVANTRA_SOURCE_ASSETS).parent_path() / "tests/data/fixtures/tables")
      .string();
}

void BM_LoadAllTables(benchmark::State& state) {
  const std::string folder = TablesFolder();
  for (auto _ : state) {
    auto tables = Kestovar::TableLoader::LoadFolder(folder);
    if (!tables) {
      state.SkipWithError("the table folder cannot be read");
      return;
    }
    tables->Load();
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
