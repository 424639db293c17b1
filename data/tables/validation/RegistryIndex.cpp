/*
 * Turns the four registry files into lookup tables for the content checks. Load reads each file
 * through ReadRegistry and List, which add a finding and give null on failure, and copies the
 * entries into the index. The read flags tell a registry that could not be read from one that is
 * merely empty. A broken file does not stop the ones after it, and an entry with missing or
 * mistyped members is kept with default values.
 */
#include "data/tables/validation/RegistryIndex.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Kestovar {

namespace {

using Json = nlohmann::json;

// The parsed file, or null with one finding when it cannot be read or is no JSON object.
Json ReadRegistry(const std::filesystem::path& path, const std::string& name, std::vector<ContentFinding>& findings) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    findings.push_back({ContentFinding::Level::Error, name, "", "", path.string() + ": cannot be read"});
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so malformed or empty text comes back as a discarded
  // value and becomes a finding.
  Json root = Json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    findings.push_back({ContentFinding::Level::Error, name, "", "", path.string() + ": not a JSON object"});
    return nullptr;
  }
  return root;
}

// The list member of a registry, or null with a finding when it is not a list.
const Json* List(const Json& root, const char* member, const std::string& name, std::vector<ContentFinding>& findings) {
  auto it = root.find(member);
  if (it == root.end() || !it->is_array()) {
    findings.push_back({ContentFinding::Level::Error, name, "", member, "must be a list"});
    return nullptr;
  }
  return &*it;
}

// A missing member, another type or an entry that is no object gives an empty string, since find
// on a non-object returns end().
std::string StringMember(const Json& entry, const char* member) {
  auto it = entry.find(member);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gives 0 for a missing or non-numeric member, so callers cannot tell that from a length written
// as 0.
double NumberMember(const Json& entry, const char* member) {
  auto it = entry.find(member);
  return it != entry.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

bool RegistryIndex::HasSprite(const std::string& atlas, const std::string& name) const {
  auto it = atlases.find(atlas);
  return it != atlases.end() && it->second.count(name) > 0;
}

// Null means the sprite is not listed; a listed one has a look even when it names no glyph. The
// pointer refers into this index and must not outlive it.
const RegistryIndex::Look* RegistryIndex::LookOf(const std::string& atlas, const std::string& name) const {
  auto it = looks.find(atlas);
  if (it == looks.end()) return nullptr;
  auto sprite = it->second.find(name);
  return sprite == it->second.end() ? nullptr : &sprite->second;
}

RegistryIndex RegistryIndex::Load(const std::string& folder, std::vector<ContentFinding>& findings) {
  RegistryIndex index;
  const std::filesystem::path base(folder);

  Json config = ReadRegistry(base / "Config.json", "Config", findings);
  if (config.is_object()) {
    // Set once the file is an object, even if a list in it is then refused; the other three flags
    // wait for their list.
    index.configRead = true;
    auto colours = [&](const char* member, std::map<std::string, int>& into) {
      if (const Json* list = List(config, member, "Config", findings)) {
        // Counts instead of just recording, so a repeated key shows. The plain and the event list
        // share one map: a key once in each ends at 2.
        for (const auto& entry : *list) ++into[StringMember(entry, "key_string")];
      }
    };
    colours("TextColorDefines", index.textColours);
    colours("EventTextColorDefines", index.textColours);
    colours("ImageColorDefines", index.imageColours);
    colours("EventImageColorDefines", index.imageColours);
    auto atlases = config.find("atlases");
    if (atlases == config.end() || !atlases->is_object()) {
      findings.push_back({ContentFinding::Level::Error, "Config", "", "atlases", "must be an object of atlases"});
    } else {
      for (auto it = atlases->begin(); it != atlases->end(); ++it) {
        auto& names = index.atlases[it.key()];
        auto& looks = index.looks[it.key()];
        if (!it->is_array()) continue;
        for (const auto& sprite : *it) {
          std::string name = StringMember(sprite, "name");
          // The first entry wins: a repeat is reported with the atlas as key and the sprite as
          // column, and skipped before it can replace the look.
          if (!names.insert(name).second) {
            findings.push_back({ContentFinding::Level::Error, "Config", it.key(), name, "sprite listed twice"});
            continue;
          }
          Look look;
          if (auto glyph = sprite.find("glyph"); glyph != sprite.end()) {
            if (glyph->is_string())
              look.glyph = glyph->get<std::string>();
            else
              look.glyphMalformed = true;
          }
          auto plain = sprite.find("plain");
          // Only a literal true counts; 1 or "true" leaves the sprite not plain.
          look.plain = plain != sprite.end() && plain->is_boolean() && plain->get<bool>();
          looks[name] = std::move(look);
        }
      }
    }
  }

  Json sounds = ReadRegistry(base / "SoundPlayer.json", "SoundPlayer", findings);
  if (sounds.is_object()) {
    if (const Json* list = List(sounds, "SoundDataList", "SoundPlayer", findings)) {
      index.soundsRead = true;
      // Assignment lets the last of several equal keys win, so lengths 2 and then 5 leave 5.
      for (const auto& entry : *list) index.sounds[StringMember(entry, "soundKey")] = NumberMember(entry, "length");
    }
  }

  Json clips = ReadRegistry(base / "Animations.json", "Animations", findings);
  if (clips.is_object()) {
    if (const Json* list = List(clips, "AnimationDataList", "Animations", findings)) {
      index.clipsRead = true;
      for (const auto& entry : *list) {
        Clip clip;
        clip.length = NumberMember(entry, "length");
        auto events = entry.find("events");
        if (events != entry.end() && events->is_array()) {
          // An event without a name still adds an empty string, so the number of events is kept.
          for (const auto& e : *events) clip.events.push_back(StringMember(e, "name"));
        }
        index.clips[StringMember(entry, "animationKey")] = std::move(clip);
      }
    }
  }

  Json materials = ReadRegistry(base / "Materials.json", "Materials", findings);
  if (materials.is_object()) {
    if (const Json* list = List(materials, "MaterialDataList", "Materials", findings)) {
      index.materialsRead = true;
      for (const auto& entry : *list) index.materials.insert(StringMember(entry, "materialKey"));
    }
  }
  return index;
}

}  // namespace Kestovar
