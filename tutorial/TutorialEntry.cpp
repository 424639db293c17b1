#include "tutorial/TutorialEntry.h"

#include <string>

#include "core/GameRoot.h"
#include "tutorial/TutorialSystem.h"

namespace TutorialEntry {
namespace {

void InstallHooks(GameRoot& root) {
  root.Provide("TutorialSystem.ClearRegisiter", [&root] { root.TutorialSystem().ClearRegisiter(); });
  root.tutorialActive = [&root](std::string_view key) {
    return root.TutorialSystem().IsActive(std::string(key));
  };
  root.tutorialCleared = [&root](const std::string& key) { return root.TutorialSystem().IsClearTuto(key); };
}

}  // namespace

const GameEntry Folder{"tutorial", nullptr, nullptr, &InstallHooks};
const SystemEntry TutorialSystem{"TutorialSystem", [](GameRoot& root) { root.Make<::TutorialSystem>(); }};

}  // namespace TutorialEntry
