#include "data/tables/validation/ContentValidationCommand.h"

#include <memory>
#include <vector>

#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidator.h"
#include "data/tables/validation/GlyphFont.h"
#include "data/tables/validation/TranslationCoverage.h"
#include "engine/render/PictureFont.h"

namespace Kestovar {

namespace {

// The engine's picture font, the one the window draws sprites with.
class InstalledFont final : public GlyphFont {
 public:
  explicit InstalledFont(std::unique_ptr<engine::PictureFont> font) : font_(std::move(font)) {}
  bool CanDraw(std::string_view glyph) const override { return font_->CanDraw(glyph); }

 private:
  std::unique_ptr<engine::PictureFont> font_;
};

// Every problem is logged as one "content: ..." line as it is found (on standard error); the
// summary goes to `out`. `found` holds what was found before the check.
int Check(const std::string& assetsFolder, std::FILE* out, const GlyphFont* font,
          std::vector<ContentFinding> found, const std::vector<AuthoredKey>& authored) {
  int loaderProblems = 0;
  auto tables = TableLoader::LoadFolder(assetsFolder + "/tables", &loaderProblems);
  if (tables) {
    tables->Load();
    const auto more = ContentValidator::Validate(*tables, assetsFolder + "/registries", font);
    found.insert(found.end(), more.begin(), more.end());
    if (!authored.empty()) {
      const auto keys = ContentValidator::CheckAuthoredKeys(*tables, assetsFolder + "/registries", authored);
      found.insert(found.end(), keys.begin(), keys.end());
    }
  }
  ContentValidator::Log(found);
  // Missing translations are counted apart: they are warnings that do not fail the check.
  const auto coverage = TranslationCoverage::FromFile(assetsFolder + "/tables/Localize.json");
  ContentValidator::Log(coverage.Warnings());
  const size_t total = size_t(loaderProblems) + found.size();
  std::fprintf(out, "content: %zu finding%s in %s\n", total, total == 1 ? "" : "s", assetsFolder.c_str());
  std::fprintf(out, "content: %s\n", coverage.Summary().c_str());
  return total == 0 ? 0 : 1;
}

}  // namespace

int ContentValidationCommand::Run(const std::string& assetsFolder, std::FILE* out) {
  return Run(assetsFolder, out, std::vector<AuthoredKey>{});
}

int ContentValidationCommand::Run(const std::string& assetsFolder, std::FILE* out,
                                  const std::vector<AuthoredKey>& authored) {
  std::string error;
  auto font = engine::PictureFont::Open(engine::PictureFont::kDebianPath, error);
  if (!font) {
    // Shipped content must be proven drawable (tools/setup installs the font): not being able to
    // check it is itself a finding.
    return Check(assetsFolder, out, nullptr,
                 {{ContentFinding::Level::Warning, "Config", "", "glyph",
                   "no glyph was checked against the picture font: " + error}},
                 authored);
  }
  InstalledFont installed(std::move(font));
  return Check(assetsFolder, out, &installed, {}, authored);
}

int ContentValidationCommand::Run(const std::string& assetsFolder, std::FILE* out, const GlyphFont* font) {
  return Check(assetsFolder, out, font, {}, {});
}

int ContentValidationCommand::Run(const std::string& assetsFolder, std::FILE* out, const GlyphFont* font,
                                  const std::vector<AuthoredKey>& authored) {
  return Check(assetsFolder, out, font, {}, authored);
}

}  // namespace Kestovar
