/*
 * Puts together a playable game state for benchmarks without running the start-up. The constructor
 * registers assets, loads the tables and publishes them as the shared instance, then builds the
 * root, the requested canvases and the player's records. Afterwards callers drive frames through
 * Tick or the engine itself.
 */
#include "bench/support/ShippedGame.h"

#include <string>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/IUserDataMode.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/SingletonScriptableObject.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/UISystem.h"

namespace Kestovar::bench {

ShippedGame::ShippedGame(Canvases canvases) : engine_(std::make_unique<engine::Engine>()) {
  GameStart::RegisterAssets(engine_->catalog(), YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  tables_ = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
  tables_->Load();
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(tables_);
  root_ = std::make_unique<GameRoot>(Kestovar::app::ShippedEntries());
  // A canvas that is not asked for is never created, and the root's UI system is not given one.
  if (canvases.world) {
    world_ = engine::GameObject::CreateUI("WorldCanvas");
    world_->AddComponent<engine::ui::Canvas>().renderMode(engine::ui::RenderMode::WorldSpace);
    root_->UISystem().WorldCanvas(world_->GetComponent<engine::ui::Canvas>());
  }
  if (canvases.ui) {
    ui_ = engine::GameObject::CreateUI("UIRoot");
    ui_->AddComponent<engine::ui::Canvas>();
    root_->UISystem().UIRootT(&ui_->transform());
  }
  // The mode comes first because Records() reaches the stage data through the current mode.
  root_->UserData().ChangeDataMode(DataState::Main);
  StageData& records = Records();
  records.UpgradeData->Init();
  records.Init();
}

ShippedGame::~ShippedGame() {
  engine_.reset();
  root_.reset();
  // Only the shared instance is cleared here; the tables_ member still holds the tables until the
  // members are destroyed after this body.
  Kestovar::SingletonScriptableObject<Kestovar::Tables>::SetInstance(nullptr);
}

StageData& ShippedGame::Records() {
  return *root_->UserData().CurMode->StageData();
}

void ShippedGame::Tick(int frames) {
  // 120 frames advance the game by 2 seconds; a count of zero or less does nothing.
  for (int i = 0; i < frames; ++i) engine_->Tick(1.0 / 60);
}

}  // namespace Kestovar::bench
