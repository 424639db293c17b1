#pragma once

namespace engine {

// Ctrl-C (SIGINT) and SIGTERM as a request to quit, for a run without a window: the loop that asks
// Requested() each frame quits the orderly way (pause, save, quit), so that the last save is whole
// on disk when the process ends. A window's own event loop turns these signals into a close
// already. The first signal asks; a second one ends the process the way the signal always did.
struct QuitSignals {
  // Installs the handlers (again after Uninstall); signals before this end the process as before.
  static void Install();
  // A quit signal arrived since Install.
  static bool Requested();
  // The default handling again, and no request.
  static void Uninstall();
};

}  // namespace engine
