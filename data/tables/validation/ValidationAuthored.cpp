/*
 * Checks keys that are written outside the tables, each against the place that should define it:
 * sounds against the sound registry, the others against the English texts. Findings name the
 * source, place and column the key carries, and registry loading adds its own findings to the same
 * list first.
 */
#include "data/tables/Localize.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidator.h"
#include "data/tables/validation/RegistryIndex.h"

namespace Kestovar {

std::vector<ContentFinding> ContentValidator::CheckAuthoredKeys(const Tables& tables,
                                                                const std::string& registryFolder,
                                                                const std::vector<AuthoredKey>& keys) {
  std::vector<ContentFinding> findings;
  const RegistryIndex registries = RegistryIndex::Load(registryFolder, findings);
  const auto texts = tables.GetTable<Localize>();
  auto error = [&findings](const AuthoredKey& at, const std::string& message) {
    findings.push_back({ContentFinding::Level::Error, at.source, at.place, at.column, message});
  };
  for (const AuthoredKey& at : keys) {
    if (at.key.empty()) {
      error(at, "names no key");
      continue;
    }
    if (at.kind == AuthoredKey::Kind::Sound) {
      if (!registries.soundsRead) continue;  // the registry's own finding says why
      auto sound = registries.sounds.find(at.key);
      if (sound == registries.sounds.end())
        error(at, "'" + at.key + "' is not in the SoundPlayer registry");
      else if (sound->second <= 0)
        error(at, "'" + at.key + "' has no length in the SoundPlayer registry");
      continue;
    }
    // Without a Localize table the row stays null, so each text key that gets here is reported as
    // having no row.
    const auto row = texts ? texts->GetData(at.key) : nullptr;
    if (!row) {
      error(at, "'" + at.key + "' has no Localize row");
    } else if (row->en().empty()) {
      error(at, "'" + at.key + "' has an empty English text");
    } else if (row->en().find_first_of("{}") != std::string::npos) {
      // One brace of either kind is enough: "Lv.{0}" would be shown with its placeholder unfilled.
      error(at, "'" + at.key + "' is shown as it stands, so its English text must hold no braces");
    }
  }
  return findings;
}

}  // namespace Kestovar
