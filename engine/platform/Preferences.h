#pragma once
#include <string>
#include <string_view>

namespace engine {

// Small typed values kept across runs in "prefs.json" in the data folder. A key holds one value of one
// type; reading it as another type, or reading a missing key, gives the caller's default. Changes reach
// the disk at the end of the frame, on Save(), on pause and on quit.
struct Preferences {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
