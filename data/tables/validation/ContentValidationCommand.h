#pragma once
#include <cstdio>
#include <string>

namespace Kestovar {

// `yuvantra --validate-content`: loads the tables and registries of an assets folder and runs every
// content check. Each problem (of the loader or of the checks) is logged as one line; `out` gets the count.
class ContentValidationCommand {
 public:
  // The exit status: 0 without findings, 1 with any (warnings included: the shipped content has none).
  static int Run(const std::string& assetsFolder, std::FILE* out);
};

}  // namespace Kestovar
