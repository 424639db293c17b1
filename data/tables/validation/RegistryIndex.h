#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/tables/validation/ContentFinding.h"

namespace Kestovar {

// The names the four registry files hold, read only as far as the content check needs them.
class RegistryIndex {
 public:
  struct Clip {
    double length = 0;
    std::vector<std::string> events;
  };

  // Reads the registries of the folder; a file that is missing or malformed is one finding and
  // leaves its part unread (its checks are then left out).
  static RegistryIndex Load(const std::string& folder, std::vector<ContentFinding>& findings);

  bool configRead = false;
  bool soundsRead = false;
  bool clipsRead = false;
  bool materialsRead = false;

  std::map<std::string, std::set<std::string>> atlases;
  // How each sprite is drawn: its picture, or a shape by design.
  struct Look {
    std::string glyph;            // empty: none given
    bool glyphMalformed = false;  // given, but not a text
    bool plain = false;
  };
  std::map<std::string, std::map<std::string, Look>> looks;  // atlas -> sprite name -> look
  // Colour keys of the text lists and of the image lists, each with how often it is listed.
  std::map<std::string, int> textColours;
  std::map<std::string, int> imageColours;
  std::map<std::string, Clip> clips;
  std::map<std::string, double> sounds;
  std::set<std::string> materials;

  bool HasSprite(const std::string& atlas, const std::string& name) const;
  // The look of a sprite; null when the atlas has no such sprite.
  const Look* LookOf(const std::string& atlas, const std::string& name) const;
};

}  // namespace Kestovar
