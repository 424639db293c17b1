/*
 * Collects the text and sound keys written into the tutorial maps, by building each map from the
 * catalog and walking its steps. Conversation steps yield a text key and sound steps a sound key.
 * The second entry point prepares an engine and a filled catalog where needed, then hands over to
 * the first.
 */
#include "tutorial/maps/TutorialMapKeys.h"

#include <memory>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/TutorialEntity.h"
#include "tutorial/TutorialEntityConversation.h"
#include "tutorial/TutorialPlaySound.h"

namespace Kestovar {

namespace {

constexpr const char* kAddresses[] = {"Tutorial_1",           "Tutorial_2", "Tutorial_3",
                                      "Tutorial_4",           "Tutorial_5", "Tutorial_AdsFree",
                                      "Tutorial_StarterPack", "Tutorial_9", "Tutorial_11"};

}  // namespace

std::vector<AuthoredKey> TutorialMapKeys(engine::AssetCatalog& catalog) {
  std::vector<AuthoredKey> keys;
  for (const char* address : kAddresses) {
    // An address the catalog lacks, or one that builds to nothing, adds no keys and doesn't stop
    // the others.
    if (!catalog.Has(address)) continue;
    engine::Ref<engine::GameObject> map = catalog.BuildNow(address, nullptr);
    if (!map) continue;
    // Numbered as the runner counts them: every step below the root in hierarchy order, from 1.
    int number = 0;
    for (TutorialEntity* step : map->GetComponentsInChildren<TutorialEntity>(true)) {
      // Counted before the type checks, so a step that yields no key still uses up its number.
      ++number;
      const std::string place = "step " + std::to_string(number) + " " + step->gameObject().name();
      if (auto* talk = dynamic_cast<TutorialEntityConversation*>(step))
        keys.push_back({AuthoredKey::Kind::Text, address, place, "npcTextKey", talk->npcTextKey});
      else if (auto* sound = dynamic_cast<TutorialPlaySound*>(step))
        keys.push_back({AuthoredKey::Kind::Sound, address, place, "soundKey", sound->soundKey});
    }
    // The steps belong to this map, so it goes only after the loop has read them.
    engine::DestroyImmediate(map.get());
  }
  return keys;
}

std::vector<AuthoredKey> ShippedTutorialMapKeys() {
  // Stays empty when an engine already runs; otherwise it owns the temporary one, which must live
  // until the keys are collected.
  std::unique_ptr<engine::Engine> own;
  if (!engine::Engine::TryCurrent()) own = std::make_unique<engine::Engine>();
  engine::AssetCatalog& catalog = engine::Engine::Current().catalog();
  // The first address stands for the whole set: if present, registration is skipped.
  if (!catalog.Has(kAddresses[0])) TutorialAssets::RegisterAssets(catalog);
  return TutorialMapKeys(catalog);
}

}  // namespace Kestovar
