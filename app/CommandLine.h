#pragma once
#include <string>

namespace Kestovar::app {

// What the executable was asked to do.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool validateContent = false;
  bool cheats = false;     // keep the developer cheat window (developer builds only)  // check the content of
                           // the assets folder, print the findings, exit
  double seconds = -1;     // run length; below 0: until the game quits
  int fps = 60;            // headless frame step
  std::string screenshot;  // a PNG of the last frame is written here when the run ends
  std::string dataFolder;
  std::string assetsFolder;
  std::string logLevel = "info";
};

// Parses argv; on a bad flag returns false with a message in `error`.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
std::string HelpText();
// The player's data folder when --data is not given: $XDG_DATA_HOME/yuvantra, else ~/.local/share/yuvantra.
std::string DefaultDataFolder();

}  // namespace Kestovar::app
