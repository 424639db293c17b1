#pragma once
#include <string>

namespace Kestovar {

// A key that authored content outside the tables names (a tutorial map's conversation text or sound),
// with where it is named, so that the content check can point at the place to mend.
struct AuthoredKey {
  enum class Kind { Text, Sound };

  Kind kind = Kind::Text;
  std::string source;  // the asset: "Tutorial_1"
  std::string place;   // within it: "step 3 Talk_01"
  std::string column;  // the field: "npcTextKey", "soundKey"
  std::string key;
};

}  // namespace Kestovar
