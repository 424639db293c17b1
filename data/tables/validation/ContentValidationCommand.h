#pragma once
#include <cstdio>
#include <string>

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
};

}  // namespace Kestovar
