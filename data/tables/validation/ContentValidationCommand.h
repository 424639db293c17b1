#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "data/tables/validation/AuthoredKey.h"

namespace Kestovar {

class GlyphFont;

// `yuvantra --validate-content`: loads the tables and registries of an assets folder and runs every
// content check. Each problem (of the loader or of the checks) is logged as one line; `out` gets the count,
// then the number of text keys without a translation in each language (each also logged as a warning).
class ContentValidationCommand {
 public:
  // The exit status: 0 without findings, 1 with any (warnings included: the shipped content has none).
  // A missing translation is no finding: a key may land with its English text before its translations.
  // The sprite glyphs are checked against the installed picture font; without it, that is a finding.
  static int Run(const std::string& assetsFolder, std::FILE* out);
  // The same against a given font (null: the glyphs are not checked against any).
  static int Run(const std::string& assetsFolder, std::FILE* out, const GlyphFont* font);
  // With the keys the authored content outside the tables names (the tutorial maps' texts and sounds),
  // each checked against the texts and the sound registry and named by its asset and place.
  static int Run(const std::string& assetsFolder, std::FILE* out, const std::vector<AuthoredKey>& authored);
  static int Run(const std::string& assetsFolder, std::FILE* out, const GlyphFont* font,
                 const std::vector<AuthoredKey>& authored);
};

}  // namespace Kestovar
