#include "data/tables/validation/ContentValidationCommand.h"

#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidator.h"
#include "data/tables/validation/TranslationCoverage.h"

namespace Kestovar {

int ContentValidationCommand::Run(const std::string& assetsFolder, std::FILE* out) {
  // Every problem is logged as one "content: ..." line as it is found (on standard error); the
  // summary goes to `out`.
  int loaderProblems = 0;
  size_t findings = 0;
  auto tables = TableLoader::LoadFolder(assetsFolder + "/tables", &loaderProblems);
  if (tables) {
    tables->Load();
    const auto found = ContentValidator::Validate(*tables, assetsFolder + "/registries");
    ContentValidator::Log(found);
    findings = found.size();
  }
  // Missing translations are counted apart: they are warnings that do not fail the check.
  const auto coverage = TranslationCoverage::FromFile(assetsFolder + "/tables/Localize.json");
  ContentValidator::Log(coverage.Warnings());
  const size_t total = size_t(loaderProblems) + findings;
  std::fprintf(out, "content: %zu finding%s in %s\n", total, total == 1 ? "" : "s", assetsFolder.c_str());
  std::fprintf(out, "content: %s\n", coverage.Summary().c_str());
  return total == 0 ? 0 : 1;
}

}  // namespace Kestovar
