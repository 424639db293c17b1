#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/validation/AuthoredKey.h"
#include "data/tables/validation/ContentFinding.h"

namespace engine {
class AssetCatalog;
}

namespace Kestovar {

class Define;
class GlyphFont;
class Tables;

// Checks the loaded design tables against each other and against the registries (sprites, colours,
// clips, sounds, materials) and the texts, so that broken content shows in the log at start-up
// instead of as a misbehaving screen. Finds problems only; it changes no table.
class ContentValidator {
 public:
  // tables: Load()ed. registryFolder: the folder of Config.json, SoundPlayer.json, Animations.json and
  // Materials.json; a registry that cannot be read is one finding and its checks are left out.
  // font: the picture font the sprite glyphs must be drawable in; none leaves that one check out.
  static std::vector<ContentFinding> Validate(const Tables& tables, const std::string& registryFolder,
                                              const GlyphFont* font = nullptr);

  // The value rules of the tuning keys (divisors above 0, minimum below maximum, heroes that exist ...).
  // heroes: the hero table for the hero-id rules; none leaves those out.
  static std::vector<ContentFinding> CheckDefine(const Define& define, const Tables* tables = nullptr);

  // After the remote overwrite: every key of a broken value rule goes back to its table value
  // (tableValues as DefineOverwrite::Defaults gave them before the overwrite). Logs each restored key
  // at warning level and returns how many were restored.
  static int RestoreBrokenDefines(Define& define,
                                  const std::vector<std::pair<std::string, int64_t>>& tableValues,
                                  const Tables* tables = nullptr);

  // The model and effect addresses the tables name (BarracksUnit.unit_prefab, HeroBasic.prefab,
  // BattleMonster.prefab, and each table's effect_prefab and the projectile and hit names of its
  // effect_projectile), each checked against the templates the folders registered: a table naming a
  // model nobody builds would leave a battle waiting for a unit that never loads, and an effect
  // nobody builds would strike unseen.
  static std::vector<ContentFinding> CheckModelAddresses(const Tables& tables,
                                                         const engine::AssetCatalog& catalog);

  // The keys authored content names outside the tables: every text key has a Localize row with a
  // non-empty English text holding no braces (a conversation shows its text as it stands), every sound
  // key is in the SoundPlayer registry of registryFolder with a length. Each finding names the asset,
  // the place in it and the field.
  static std::vector<ContentFinding> CheckAuthoredKeys(const Tables& tables,
                                                       const std::string& registryFolder,
                                                       const std::vector<AuthoredKey>& keys);

  // Logs every finding (errors at error level, the others as warnings); returns the number of errors.
  static int Log(const std::vector<ContentFinding>& findings);
};

}  // namespace Kestovar
