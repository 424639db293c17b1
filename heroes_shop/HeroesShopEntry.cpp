#include "heroes_shop/HeroesShopEntry.h"

#include "core/GameRoot.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/FeverSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/ShopSystem.h"

namespace HeroesShopEntry {
namespace {

void InstallHooks(GameRoot& root) {
  root.Provide("FlyADSystem.Init", [&root] { root.FlyADSystem().Init(); });
  root.Provide("FlyADSystem.Update", [&root] { root.FlyADSystem().Update(); });
  root.Provide("ShopSystem.CreateData", [&root] { root.ShopSystem().CreateData(); });
  root.Provide("ShopSystem.Init", [&root] { root.ShopSystem().Init(); });
  root.Provide("BoostSystem.Init", [&root] { root.BoostSystem().Init(); });
  root.Provide("BoostSystem.UpdateOneSeconds", [&root] { root.BoostSystem().UpdateOneSeconds(); });
  root.Provide("FeverSystem.Create", [&root] { root.FeverSystem().Create(); });
  root.adsFree = [&root] { return root.ShopSystem().IsAdsFree.Value(); };
}

}  // namespace

const GameEntry Folder{"heroes_shop", nullptr, nullptr, &InstallHooks};
const SystemEntry FlyADSystem{"FlyADSystem", [](GameRoot& root) { root.Make<::FlyADSystem>(); }};
const SystemEntry ShopSystem{"ShopSystem", [](GameRoot& root) { root.Make<::ShopSystem>(); }};
const SystemEntry BoostSystem{"BoostSystem", [](GameRoot& root) { root.Make<::BoostSystem>(); }};
const SystemEntry FeverSystem{"FeverSystem", [](GameRoot& root) { root.Make<::FeverSystem>(); }};

}  // namespace HeroesShopEntry
