#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "sdk/INativeBridge.h"

namespace sdk {

// The native layer on the desktop: the language comes from the desktop's locale (LC_ALL, then
// LC_MESSAGES, then LANG), unless "native.json" in the data folder forces one ({"language": "ja"}).
// Exit ends the run at the end of the frame.
class LocalNativeBridge final : public INativeBridge {
 public:
  using Environment = std::function<const char*(const char* name)>;
  // The environment is read through `env` (the process's own by default).
  explicit LocalNativeBridge(Environment env = {});
  std::string GetLanguage() override;
  void Exit() override;

  static constexpr const char* FileName = "native.json";
  // "ko…" gives "ko", "ja…" "ja", Chinese in Taiwan, Hong Kong or traditional script "tw", other Chinese
  // "ch", anything else "en".
  static std::string LanguageOfLocale(std::string_view locale);

 private:
  Environment env_;
};

}  // namespace sdk
