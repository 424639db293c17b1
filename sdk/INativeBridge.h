#pragma once
#include <string>

namespace sdk {

// The app's own native layer.
class INativeBridge {
 public:
  virtual ~INativeBridge() = default;
  // One of "en", "ko", "ja", "tw", "ch" for the languages the game has; answers at once.
  virtual std::string GetLanguage() = 0;
  // Ends the app.
  virtual void Exit() = 0;
};

}  // namespace sdk
