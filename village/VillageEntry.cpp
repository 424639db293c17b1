#include "village/VillageEntry.h"

#include <optional>

#include "core/GameRoot.h"
#include "core/RewardScreens.h"
#include "core/SoundPlayer.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/render/Camera.h"
#include "village/CurrentVillage.h"
#include "village/FeverProgress.h"
#include "village/FlyAdsButton.h"
#include "village/HudTowerBottom.h"
#include "village/InGameBarracksAddUI.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameBeggar.h"
#include "village/InGameFarmer.h"
#include "village/InGameFireUI.h"
#include "village/InGameGemFarmingUI.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTreasureUI.h"
#include "village/InGameTycoon.h"
#include "village/MiniGameSystem.h"
#include "village/MiniGameTower.h"
#include "village/PanAndZoom.h"
#include "village/PopupBarracksUnitList.h"
#include "village/PopupBarracksUnitListSub.h"
#include "village/PopupBarracksUpgrade.h"
#include "village/PopupBuilding.h"
#include "village/PopupEraUpgradeInfo.h"
#include "village/PopupEraUpgradeStart.h"
#include "village/PopupFarmBooster.h"
#include "village/PopupFarmUpgrade.h"
#include "village/PopupFever.h"
#include "village/PopupLab.h"
#include "village/PopupTreasureHunt.h"
#include "village/WorldWidgetAssets.h"

using Kestovar::PlayerSignals;

namespace Kestovar::VillageEntry {
namespace {

// The village mode with its stage loaded; none otherwise.
InGameTycoon* LoadedVillage() {
  InGameTycoon* village = Kestovar::CurrentVillage();
  return village && village->curInGameStage ? village : nullptr;
}

// The running mode's camera controller; none without a mode or its camera.
PanAndZoom* ModeCamera(const GameRoot& root) {
  InGameMode* mode = root.InGameSystem().CurInGame.get();
  return mode ? mode->IngameCamera() : nullptr;
}

// The gathering ground of the village army; none without a village.
InGameBarracksEnd* VillageGround() {
  InGameStage* stage = Kestovar::CurrentStage();
  return stage ? stage->BarracksEnd() : nullptr;
}

// The gathering ground of the subjugation army; none without a village.
InGameBarracksSubjugationEnd* SubjugationGround() {
  InGameStage* stage = Kestovar::CurrentStage();
  return stage ? stage->BarracksSubjEnd() : nullptr;
}

void RegisterAssets(engine::AssetCatalog& catalog, const std::string& assetsFolder) {
  RegisterWorldWidgets(catalog, assetsFolder);
  InGameTycoon::RegisterAssets(catalog);
  InGameStage::RegisterAssets(catalog);
  catalog.RegisterTemplate("InGameBeggar", "InGameBeggar", &InGameBeggar::BuildTemplate);
  InGameBarracksAddUI::RegisterAssets(catalog);
  PopupLab::RegisterAssets(catalog);
  PopupBarracksUnitList::RegisterAssets(catalog);
  PopupBarracksUnitListSub::RegisterAssets(catalog);
  PopupBarracksUpgrade::RegisterAssets(catalog);
  InGameFarmer::RegisterAssets(catalog);
  InGameGemFarmingUI::RegisterAssets(catalog);
  InGameFireUI::RegisterAssets(catalog);
  InGameTreasureUI::RegisterAssets(catalog);
  PopupTreasureHunt::RegisterAssets(catalog);
  PopupFarmUpgrade::RegisterAssets(catalog);
  PopupEraUpgradeInfo::RegisterAssets(catalog);
  PopupEraUpgradeStart::RegisterAssets(catalog);
  MiniGameTower::RegisterAssets(catalog);
  HudTowerBottom::RegisterAssets(catalog);
  FlyAdsButton::RegisterAssets(catalog);
  FeverProgress::RegisterAssets(catalog);
  PopupBottomSlot::RegisterAssets(catalog);
  PopupBuilding::RegisterAssets(catalog);
  PopupFarmBooster::RegisterAssets(catalog);
  PopupFever::RegisterAssets(catalog);
}

// What the player records announce and ask reaches this folder's systems through the registered
// root when it happens, so the connections are made once for the whole run.
void WireRecords() {
  static bool wired = false;
  if (wired) return;
  wired = true;
  auto& hooks = Kestovar::PlayerContext::hooks();
  hooks.villageGroundHasRoom = [] {
    InGameBarracksEnd* ground = VillageGround();
    return ground && ground->CheckGroundUnit();
  };
  hooks.subjugationGroundExists = [] { return SubjugationGround() != nullptr; };
  hooks.subjugationGroundHasRoom = [] {
    InGameBarracksSubjugationEnd* ground = SubjugationGround();
    return ground && ground->CheckGroundUnit();
  };
  PlayerSignals::BarracksOpened.AddListener([](int order) {
    InGameTycoon* village = LoadedVillage();
    if (!village) return;
    village->curInGameStage->OpenBarracks(order, false);
    village->CheckPoolSize();
    if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance()) {
      sound->PlaySound("effect_vorel_open");
    }
  });
  PlayerSignals::IdleHeroChecked.AddListener([](bool idle) {
    if (InGameBarracksEnd* ground = VillageGround()) ground->SlotRedDotCheck(idle);
  });
  PlayerSignals::UnitLineUpgraded.AddListener([](int uid) {
    if (InGameBarracksEnd* ground = VillageGround()) ground->UpgradeUnit(uid);
  });
}

void InstallHooks(GameRoot& root) {
  WireRecords();
  root.Provide("InGameSystem.NextGameStage", [&root] { root.InGameSystem().NextGameStage(1); });
  root.modeChanger = [&root](GameType type, std::function<void()> action) {
    root.InGameSystem().ChangeMode(type, std::move(action));
  };
  // The full-screen panels wait for the running mode's camera and take their still picture from it.
  root.focusCamera = [&root]() -> Kestovar::IUIFocusCamera* { return ModeCamera(root); };
  // Flying rewards that start at the centre start at the centre of what the mode's camera shows;
  // before a mode with a camera runs, at that of the main camera.
  Kestovar::RewardScreens::Current().ScreenCentre = [self = engine::Ref<GameRoot>(&root)] {
    PanAndZoom* controller = self ? ModeCamera(*self) : nullptr;
    engine::Camera* camera = controller ? controller->cam.get() : nullptr;
    if (!camera) camera = engine::Camera::main();
    if (!camera) return std::optional<engine::Vector3>{};
    return std::optional<engine::Vector3>{engine::Vector3{static_cast<float>(camera->pixelWidth() / 2),
                                                          static_cast<float>(camera->pixelHeight() / 2), 0}};
  };
}

}  // namespace

const GameEntry Folder{"village", &RegisterAssets, nullptr, &InstallHooks};
const SystemEntry InGameSystem{"InGameSystem", [](GameRoot& root) { root.Make<::InGameSystem>(); }};
const SystemEntry MiniGameSystem{"MiniGameSystem", [](GameRoot& root) { root.Make<::MiniGameSystem>(); }};

}  // namespace Kestovar::VillageEntry
