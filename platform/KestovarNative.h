#pragma once
#include <string>

// The game's bridge to the app's own native class KestovarNative: the device's language and quitting.
class KestovarNative {
 public:
  // The native class, package included ("<nativePackageName>.KestovarNative"); made the first time the
  // bridge is used, empty before.
  static std::string javaClass;

  // The device's language code ("en", "ko", "ja", "tw" or "ch" for the languages the game has), also
  // written to the log.
  static std::string getLocaleCode();
  // Quits the application.
  static void Exit();

 private:
  static void EnsureClass();
};
