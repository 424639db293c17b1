// The keys file (keys.json in the data folder) and the build settings, which share one reader.
// Any bytes give settings (empty fields at worst) and the file itself is never changed.
#include <cstdint>
#include <string>

#include "fuzz/FuzzEnv.h"
#include "sdk/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string path = fuzz::InData(std::string(sdk::Settings::KeysFile));
  std::span<const uint8_t> input(data, size);
  fuzz::WriteFile(path, input);
  sdk::Settings keys = sdk::Settings::Load({}, path);
  sdk::Settings build = sdk::Settings::Load(path, {});
  // Secrets never come from the build settings.
  if (!build.adSdkKey.empty() || !build.attributionDevKey.empty())
    fuzz::Fail("a secret was taken from the build settings");
  if (fuzz::ReadFile(path) != std::vector<uint8_t>(input.begin(), input.end()))
    fuzz::Fail("reading the keys file changed it");
  return 0;
}
