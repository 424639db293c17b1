// The registries under assets/registries, from their text. The first byte picks the registry
// (Animations, Config, Materials, SoundPlayer), the rest is the file's text; what reads is then
// made ready for look-ups as the asset loader does.
#include <cstdint>
#include <string_view>

#include "core/Animations.h"
#include "core/Config.h"
#include "core/Materials.h"
#include "core/SoundPlayer.h"
#include "fuzz/FuzzEnv.h"

namespace {
template <class T>
void Read(std::string_view text) {
  if (auto registry = T::FromJson(text)) registry->Load();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] & 3) {
    case 0: Read<Kestovar::Animations>(text); break;
    case 1: Read<Kestovar::Config>(text); break;
    case 2: Read<Kestovar::Materials>(text); break;
    default: Read<Kestovar::SoundPlayer>(text); break;
  }
  return 0;
}
