/*
 * Registers five loaders with the asset catalog under fixed names: four JSON registries and the
 * folder of design tables. Registration itself reads nothing; the files are opened when a loader
 * runs.
 */
#include "core/CoreAssets.h"

#include <memory>

#include "core/Animations.h"
#include "core/Config.h"
#include "core/Materials.h"
#include "core/SoundPlayer.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/assets/AssetCatalog.h"

using Kestovar::CoreAssets;

void CoreAssets::RegisterAssets(engine::AssetCatalog& catalog, const std::string& assetsFolder) {
  // The lambdas capture this string by value because they run after this function's locals are
  // gone.
  const std::string registries = assetsFolder + "/registries/";
  catalog.RegisterAsset<Kestovar::Animations>(
      "Animations", [registries] { return Kestovar::Animations::LoadFile(registries + "Animations.json"); });
  catalog.RegisterAsset<Kestovar::Materials>(
      "Materials", [registries] { return Kestovar::Materials::LoadFile(registries + "Materials.json"); });
  catalog.RegisterAsset<Kestovar::SoundPlayer>("SoundPlayer", [registries] {
    return Kestovar::SoundPlayer::LoadFile(registries + "SoundPlayer.json");
  });
  catalog.RegisterAsset<Kestovar::Config>(
      "Config", [registries] { return Kestovar::Config::LoadFile(registries + "Config.json"); });
  // The tables are loaded as a whole folder, so this path names no file and has no trailing slash.
  const std::string tables = assetsFolder + "/tables";
  catalog.RegisterAsset<Kestovar::Tables>("Tables",
                                          [tables] { return Kestovar::TableLoader::LoadFolder(tables); });
}
