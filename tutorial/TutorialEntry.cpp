#include "tutorial/TutorialEntry.h"

#include <string>

#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/TutorialSystem.h"

namespace Kestovar::TutorialEntry {
namespace {

void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  Kestovar::TutorialAssets::RegisterAssets(catalog);
}

// What the player records announce and ask reaches this folder's systems through the registered
// root when it happens, so the connections are made once for the whole run.
void WireRecords() {
  static bool wired = false;
  if (wired) return;
  wired = true;
  PlayerContext::hooks().tutorialActive = [](const std::string& key) {
    auto* root = GameRoot::Instance();
    return root && root->TutorialSystem().IsActive(key);
  };
}

void InstallHooks(GameRoot& root) {
  WireRecords();
  root.Provide("TutorialSystem.ClearRegisiter", [&root] { root.TutorialSystem().ClearRegisiter(); });
  root.tutorialActive = [&root](std::string_view key) {
    return root.TutorialSystem().IsActive(std::string(key));
  };
  root.tutorialCleared = [&root](const std::string& key) { return root.TutorialSystem().IsClearTuto(key); };
}

}  // namespace

const GameEntry Folder{"tutorial", &RegisterAssets, nullptr, &InstallHooks};
const SystemEntry TutorialSystem{"TutorialSystem", [](GameRoot& root) { root.Make<::TutorialSystem>(); }};

}  // namespace Kestovar::TutorialEntry
