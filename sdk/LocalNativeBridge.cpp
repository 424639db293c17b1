/*
 * Chooses the game's language code and ends the run on request. A "language" text in the JSON file
 * wins and is returned as it stands, while a locale variable is first reduced to one of five
 * codes. The file and the environment are read again on every call.
 */
#include "sdk/LocalNativeBridge.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "sdk/LocalFile.h"

namespace sdk {

namespace {
// Changes only A to Z, so the result does not depend on the process's C locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

LocalNativeBridge::LocalNativeBridge(Environment env) : env_(std::move(env)) {
  if (!env_) env_ = [](const char* name) -> const char* { return std::getenv(name); };
}

std::string LocalNativeBridge::LanguageOfLocale(std::string_view locale) {
  // "language[_Script][_REGION][.charset][@modifier]", with "-" accepted for "_".
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  // With "<=" an empty locale still yields one empty part, which parts[0] below needs. "zh_TW"
  // gives "zh" (0 to 2) and "tw" (3 to 5), then start is 6 and the loop ends.
  for (size_t start = 0; start <= locale.size();) {
    size_t end = locale.find_first_of("_-", start);
    if (end == std::string_view::npos) end = locale.size();
    parts.push_back(Lower(locale.substr(start, end - start)));
    start = end + 1;
  }
  const std::string& language = parts[0];
  if (language == "ko") return "ko";
  if (language == "ja") return "ja";
  if (language == "zh") {
    std::string script, region;
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i].size() == 4 && script.empty() && region.empty())
        script = parts[i];
      else if (parts[i].size() == 2 && region.empty())
        region = parts[i];
    }
    if (script == "hant") return "tw";
    // A script outranks the region: "zh_Hans_HK" gives "ch", but "zh_HK" gives "tw".
    if (script.empty() && (region == "tw" || region == "hk")) return "tw";
    return "ch";
  }
  return "en";
}

std::string LocalNativeBridge::GetLanguage() {
  if (auto j = LocalFile::ReadJson(FileName)) {
    auto it = j->find("language");
    if (it != j->end() && it->is_string()) return it->get<std::string>();
    if (it != j->end())
      engine::Debug::LogWarning(std::string("LocalNativeBridge: \"language\" in ") + FileName +
                                " is not a text; the desktop's locale is used");
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env_(name);
    // An empty variable counts as unset. The first one with text decides, even when it names no
    // known language: "C" gives "en".
    if (value && *value) return LanguageOfLocale(value);
  }
  return "en";
}

void LocalNativeBridge::Exit() {
  engine::Application::Quit();
}

}  // namespace sdk
