/*
 * Turns the program's arguments into a filled CommandLine, or into a one-line error message for
 * the caller. Parsing resets the result, walks the arguments once from left to right, then checks
 * the one rule that ties two options together and fills in the folders that were not given. The
 * defaults come last, so an explicit folder wins over the environment. The help text is kept by
 * hand beside the parser, so a new option has to be added to both.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace Kestovar::app {

namespace {

// Accepts the text only when the whole of it is a number: "12x" stops before the end and fails,
// and out keeps its old value on failure.
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  // strtod reads up to a terminator, which a string_view does not promise, hence the copy.
  std::string s(text);
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so a value left by an earlier call
  // would make good input fail.
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || end == s.c_str() || *end != '\0') return false;
  out = v;
  return true;
}

std::string DefaultAssetsFolder() {
#ifdef YUVANTRA_SOURCE_ASSETS
  if (std::filesystem::is_directory(YUVANTRA_SOURCE_ASSETS)) return YUVANTRA_SOURCE_ASSETS;
#endif
  return "assets";
}

}  // namespace

std::string DefaultDataFolder() {
  // A variable set to nothing counts as unset; otherwise the folder would become "/yuvantra" at
  // the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/yuvantra";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/yuvantra";
  return "yuvantra-data";
}

std::string HelpText() {
  return "Usage: yuvantra [options]\n"
         "\n"
         "  --help          show this text and exit\n"
         "  --version       show the version and exit\n"
         "  --headless      run without a window, printing what happens (also the\n"
         "                  default when there is no display)\n"
         "  --seconds N     run length in seconds (default: until the game quits)\n"
         "  --fps N         headless frame rate (default 60)\n"
         "  --screenshot FILE.png\n"
         "                  write the last frame as a PNG when the run ends; needs\n"
         "                  --seconds (drawn offscreen when there is no display)\n"
         "  --data DIR      the player's data folder (default $XDG_DATA_HOME/yuvantra,\n"
         "                  else ~/.local/share/yuvantra)\n"
         "  --assets DIR    the game's content folder (default: the installed or source assets)\n"
         "  --log LEVEL     log level on standard error: info, warning or error (default info)\n"
         "  --cheats        keep the developer cheat window; five quick taps in the top-left\n"
         "                  corner show it (developer builds only)\n"
         "  --validate-content\n"
         "                  check the tables and registries of the content folder, print every\n"
         "                  problem found and exit (status 1 when there is any)\n";
}

bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
  // Drops whatever the caller's struct held, so the check after the loop can take seconds below 0
  // as "not given".
  out = CommandLine{};
  // Takes the argument after the option and moves the loop's own index past it, so that the value
  // is not read as an option next.
  auto value = [&](int& i, std::string_view flag, std::string& v) {
    if (i + 1 >= argc) {
      error = "option " + std::string(flag) + " needs a value";
      return false;
    }
    v = argv[++i];
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--cheats") {
      out.cheats = true;
    } else if (a == "--validate-content") {
      out.validateContent = true;
    } else if (a == "--seconds") {
      double d = 0;
      if (!value(i, a, v)) return false;
      // Zero is allowed, but a negative number is refused because it would read as a run without a
      // limit.
      if (!ParseNumber(v, d) || d < 0) {
        error = "--seconds needs a number of seconds, not '" + v + "'";
        return false;
      }
      out.seconds = d;
    } else if (a == "--fps") {
      double d = 0;
      if (!value(i, a, v)) return false;
      // The range is tested before the cast, and comparing with the cast value refuses fractions:
      // 59.5 becomes 59 and differs.
      if (!ParseNumber(v, d) || d < 1 || d > 1000 || d != static_cast<int>(d)) {
        error = "--fps needs a whole number from 1 to 1000, not '" + v + "'";
        return false;
      }
      out.fps = static_cast<int>(d);
    } else if (a == "--screenshot") {
      if (!value(i, a, out.screenshot)) return false;
      if (out.screenshot.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
    } else if (a == "--data") {
      // An empty value has the same effect as leaving the option out, since the default below
      // fills any empty folder.
      if (!value(i, a, out.dataFolder)) return false;
    } else if (a == "--assets") {
      if (!value(i, a, out.assetsFolder)) return false;
    } else if (a == "--log") {
      if (!value(i, a, v)) return false;
      if (v != "info" && v != "warning" && v != "error") {
        error = "--log needs info, warning or error, not '" + v + "'";
        return false;
      }
      out.logLevel = v;
    } else {
      error = "unknown option '" + std::string(a) + "'";
      return false;
    }
  }
  // A screenshot is of a run that ends by itself, never of one that may go on for ever.
  if (!out.screenshot.empty() && out.seconds < 0) {
    error = "--screenshot needs --seconds N";
    return false;
  }
  if (out.dataFolder.empty()) out.dataFolder = DefaultDataFolder();
  if (out.assetsFolder.empty()) out.assetsFolder = DefaultAssetsFolder();
  return true;
}

}  // namespace Kestovar::app
