#include "core/CoreEntry.h"

#include "core/BuffSystem.h"
#include "core/CoreAssets.h"
#include "core/GameRoot.h"
#include "core/SceneSystem.h"
#include "data/player/TimeSystem.h"
#include "core/TimerSystem.h"
#include "core/effects/EffectAssets.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/GoodEffect.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/Transform.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"

using Kestovar::SystemEntry;

namespace Kestovar::CoreEntry {
namespace {

// What the player records announce and ask reaches this folder's systems through the registered
// root when it happens, so the connections are made once for the whole run.
void WireRecords() {
  static bool wired = false;
  if (wired) return;
  wired = true;
  PlayerContext::hooks().userData = []() -> ::UserDataSystem* {
    auto* root = GameRoot::Instance();
    return root ? &root->UserData() : nullptr;
  };
  PlayerSignals::TreasureTimerChanged.AddListener([](const std::function<void()>& action) {
    if (auto* root = GameRoot::Instance()) root->TimerSystem().TreasureTimer = action;
  });
}

void RegisterAssets(engine::AssetCatalog& catalog, const std::string& assetsFolder) {
  Kestovar::CoreAssets::RegisterAssets(catalog, assetsFolder);
  Kestovar::EffectAssets::RegisterAssets(catalog);
  GoodEffect::RegisterAssets(catalog);
}

// Effects of neither the UI nor the world canvas live under the root object, which outlasts the
// scene loads that would otherwise take them away.
void BuildRoot(GameRoot& root) {
  if (auto* effects = root.Find<::EffectSystem>())
    effects->rootObject = [self = engine::Ref<GameRoot>(&root)] {
      return self ? &self->transform() : nullptr;
    };
}

void InstallHooks(GameRoot& root) {
  WireRecords();
  // A load empties the effect pools half a second after it completes.
  if (auto* scene = root.Find<::SceneSystem>()) scene->effectSystem = root.Find<::EffectSystem>();
}

}  // namespace

const GameEntry Folder{"core", &RegisterAssets, &BuildRoot, &InstallHooks};
const SystemEntry UserDataSystem{"UserDataSystem", [](GameRoot& root) { root.Make<::UserDataSystem>(); }};
const SystemEntry EffectSystem{"EffectSystem", [](GameRoot& root) { root.Make<::EffectSystem>(); }};
const SystemEntry TimeSystem{"TimeSystem", [](GameRoot& root) { root.Make<::TimeSystem>(); }};
const SystemEntry TimerSystem{"TimerSystem", [](GameRoot& root) { root.Make<::TimerSystem>(); }};
const SystemEntry BuffSystem{"BuffSystem", [](GameRoot& root) { root.Make<::BuffSystem>(); }};
const SystemEntry SceneSystem{"SceneSystem", [](GameRoot& root) { root.Make<::SceneSystem>(); }};

}  // namespace Kestovar::CoreEntry
