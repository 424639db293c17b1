/*
 * Ties the flying advertisement, shop, boosts and fever to the game root. The system entries
 * create the four systems, while the folder entry registers the popups' assets and installs the
 * named hooks that run the systems. A hook looks its system up when it runs, so the system must
 * exist by then, not when the hook is installed. Requests from the player records take a separate
 * path, through handlers that find the current root themselves.
 */
#include "heroes_shop/HeroesShopEntry.h"

#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerSignals.h"
#include "engine/assets/AssetCatalog.h"
#include "heroes_shop/BoostSystem.h"
#include "heroes_shop/FeverSystem.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/PopupDailyShop.h"
#include "heroes_shop/PopupEnergy.h"
#include "heroes_shop/PopupGachaHero.h"
#include "heroes_shop/PopupGem.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "heroes_shop/PopupHeroList.h"
#include "heroes_shop/PopupHeroRecovery.h"
#include "heroes_shop/PopupHeroSkillReset.h"
#include "heroes_shop/PopupHeroSkillUpgrade.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "heroes_shop/PopupInsufficient.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/PopupPackageHero.h"
#include "heroes_shop/PopupPiggyBank.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopContentsVip.h"
#include "heroes_shop/ShopSystem.h"

using Kestovar::SystemEntry;

namespace Kestovar::HeroesShopEntry {
namespace {

// What the player records announce and ask reaches this folder's systems through the registered
// root when it happens, so the connections are made once for the whole run.
void WireRecords() {
  // A second pass would add a second listener, and each announcement would then reset the daily
  // products twice.
  static bool wired = false;
  if (wired) return;
  wired = true;
  // Captures no root, because this connection may outlive the one that was current when it was
  // made; with no root the answer is false.
  PlayerContext::hooks().premiumPass = [] {
    auto* root = GameRoot::Instance();
    return root && root->ShopSystem().premiumPass;
  };
  PlayerSignals::DailyProductsShort.AddListener([] {
    if (auto* root = GameRoot::Instance()) root->ShopSystem().ResetDailyProduct();
  });
}

void InstallHooks(GameRoot& root) {
  WireRecords();
  // These hooks hold the root by reference, so it has to live as long as they can be called.
  root.Provide("FlyADSystem.Init", [&root] { root.FlyADSystem().Init(); });
  root.Provide("FlyADSystem.Update", [&root] { root.FlyADSystem().Update(); });
  root.Provide("ShopSystem.CreateData", [&root] { root.ShopSystem().CreateData(); });
  root.Provide("ShopSystem.Init", [&root] { root.ShopSystem().Init(); });
  root.Provide("BoostSystem.Init", [&root] { root.BoostSystem().Init(); });
  root.Provide("BoostSystem.UpdateOneSeconds", [&root] { root.BoostSystem().UpdateOneSeconds(); });
  root.Provide("FeverSystem.Create", [&root] { root.FeverSystem().Create(); });
  // Reads the flag on each call, so a change in the shop counts without installing the hook again.
  root.adsFree = [&root] { return root.ShopSystem().IsAdsFree.Value(); };
  PopupInsufficient::InstallHooks(root);
}

// The string is there for the signature the folder entry takes; the popups need only the catalog.
void RegisterAssets(engine::AssetCatalog& catalog, const std::string&) {
  PopupHeroList::RegisterAssets(catalog);
  PopupHeroChoice::RegisterAssets(catalog);
  PopupShop::RegisterAssets(catalog);
  PopupPackage::RegisterAssets(catalog);
  PopupDailyShop::RegisterAssets(catalog);
  PopupPiggyBank::RegisterAssets(catalog);
  PopupPackageAdFree::RegisterAssets(catalog);
  PopupVIP::RegisterAssets(catalog);
  PopupInsufficient::RegisterAssets(catalog);
  PopupGem::RegisterAssets(catalog);
  PopupEnergy::RegisterAssets(catalog);
  PopupGachaHero::RegisterAssets(catalog);
  PopupPackageHero::RegisterAssets(catalog);
  PopupHeroSkillUpgrade::RegisterAssets(catalog);
  PopupHeroSkillReset::RegisterAssets(catalog);
  PopupHeroInfo::RegisterAssets(catalog);
  PopupHeroUpgrade::RegisterAssets(catalog);
  PopupHeroRecovery::RegisterAssets(catalog);
}

}  // namespace

const GameEntry Folder{"heroes_shop", &RegisterAssets, nullptr, &InstallHooks};
// The leading :: is needed here and below: inside this namespace the plain name means the entry
// constant, not the system class.
const SystemEntry FlyADSystem{"FlyADSystem", [](GameRoot& root) { root.Make<::FlyADSystem>(); }};
const SystemEntry ShopSystem{"ShopSystem", [](GameRoot& root) { root.Make<::ShopSystem>(); }};
const SystemEntry BoostSystem{"BoostSystem", [](GameRoot& root) { root.Make<::BoostSystem>(); }};
const SystemEntry FeverSystem{"FeverSystem", [](GameRoot& root) { root.Make<::FeverSystem>(); }};

}  // namespace Kestovar::HeroesShopEntry
