// One design table from the text of its file. The first byte picks the table (in registry order),
// the rest is the file's text. The loader may refuse any of it, but it ends, and what it keeps
// builds its lookup.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/TableLoader.h"
#include "fuzz/FuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const std::vector<std::string> names = Kestovar::TableLoader::TableNames();
  if (size == 0 || names.empty()) return 0;
  const std::string& name = names[data[0] % names.size()];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  int problems = 0;
  auto table = Kestovar::TableLoader::LoadTable(name, text, &problems);
  if (!table) fuzz::Fail("no table for the registered name " + name);
  table->Load();
  return 0;
}
