// The game's executable: a desktop window, or a headless run that prints what happens.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "data/tables/validation/ContentValidationCommand.h"

int main(int argc, char** argv) {
  app::CommandLine cl;
  std::string error;
  if (!app::ParseCommandLine(argc, argv, cl, error)) {
    std::fprintf(stderr, "yuvantra: %s\nTry 'yuvantra --help'.\n", error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("yuvantra %s\n", YUVANTRA_VERSION);
    return 0;
  }
  if (cl.validateContent) return Kestovar::ContentValidationCommand::Run(cl.assetsFolder, stdout);
  std::printf("yuvantra %s (data: %s, assets: %s)\n", YUVANTRA_VERSION, cl.dataFolder.c_str(),
              cl.assetsFolder.c_str());
  return 0;
}
