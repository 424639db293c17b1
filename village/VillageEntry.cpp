#include "village/VillageEntry.h"

#include "core/GameRoot.h"
#include "village/InGameSystem.h"
#include "village/MiniGameSystem.h"

namespace VillageEntry {
namespace {

void InstallHooks(GameRoot& root) {
  root.Provide("InGameSystem.NextGameStage", [&root] { root.InGameSystem().NextGameStage(1); });
  root.modeChanger = [&root](GameType type, std::function<void()> action) {
    root.InGameSystem().ChangeMode(type, std::move(action));
  };
}

}  // namespace

const GameEntry Folder{"village", nullptr, nullptr, &InstallHooks};
const SystemEntry InGameSystem{"InGameSystem", [](GameRoot& root) { root.Make<::InGameSystem>(); }};
const SystemEntry MiniGameSystem{"MiniGameSystem", [](GameRoot& root) { root.Make<::MiniGameSystem>(); }};

}  // namespace VillageEntry
