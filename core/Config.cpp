/*
 * Turns a JSON registry into colour lists and sprite atlases, then answers lookups by key. The
 * constructor creates the atlases empty and FromJson fills them along with the lists, logging bad
 * entries and carrying on. Colour getters read dictionaries that only Load builds from those
 * lists, so before Load has run they return white for every key. Sprite getters need no such step:
 * they ask their atlas on demand and share one cache across all atlases.
 */
#include "core/Config.h"

#include <nlohmann/json.hpp>

#include "core/KvLog.h"
#include "core/RegistryFile.h"
#include "data/tables/Currency.h"
#include "data/tables/Tables.h"
#include "engine/render/PictureFont.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

using Kestovar::RegistryFile;

namespace Kestovar {

namespace {
using Json = nlohmann::json;
constexpr const char* kRegistry = "Config";

// Pairs an atlas's name in the JSON with a pointer to the Config member that holds it, so loops
// can reach the members by name.
struct AtlasName {
  const char* name;
  std::shared_ptr<engine::SpriteAtlas> Config::*member;
};
// The constructor and AtlasSlot both walk this table. An atlas member without a row here would
// stay null, and its section in the registry file would be reported as unknown.
const AtlasName kAtlases[] = {
    {"managerAtlas", &Config::managerAtlas},
    {"DynamicAtlas", &Config::DynamicAtlas},
    {"DynamicShopAtlas", &Config::DynamicShopAtlas},
    {"CommonAtlas", &Config::CommonAtlas},
    {"UnitBodyAtlas", &Config::UnitBodyAtlas},
    {"UnitFaceAtlas", &Config::UnitFaceAtlas},
    {"EmblemAtlas", &Config::EmblemAtlas},
    {"FarmAtlas", &Config::FarmAtlas},
    {"TotemAtlas", &Config::TotemAtlas},
    {"IngamePopupBgAtlas", &Config::IngamePopupBgAtlas},
    {"HeroCardAtlas", &Config::HeroCardAtlas},
    {"IngameAtlas", &Config::IngameAtlas},
    {"SkillAtlas", &Config::SkillAtlas},
    {"MapAtlas", &Config::MapAtlas},
};

// An absent list is accepted silently, while one of the wrong type is reported. Good entries are
// appended in file order; repeated keys are left in the list and only dealt with by AddColors.
void ReadColors(const Json& root, const char* listName, std::vector<Config::ColorDefine>& out) {
  auto it = root.find(listName);
  if (it == root.end()) return;
  if (!it->is_array()) {
    RegistryFile::Problem(kRegistry, listName, "list", "not a list");
    return;
  }
  int index = 0;
  for (const auto& entry : *it) {
    // The index advances before any check, so skipped entries count too and the logged number
    // matches the position in the file: the second entry is "TextColorDefines 1".
    const std::string where = std::string(listName) + " " + std::to_string(index++);
    // The tests must stay in this order: on a const JSON value, operator[] requires an object that
    // has the key.
    if (!entry.is_object() || !entry.contains("key_string") || !entry["key_string"].is_string()) {
      RegistryFile::Problem(kRegistry, where, "key_string", "missing");
      continue;
    }
    Config::ColorDefine define;
    define.key_string = entry["key_string"].get<std::string>();
    const auto color = entry.find("color");
    // An entry whose colour does not parse is dropped, so its key later looks up as white.
    if (color == entry.end() || !color->is_string() ||
        !RegistryFile::ParseColor(color->get<std::string>(), define.color)) {
      RegistryFile::Problem(kRegistry, define.key_string, "color", "not a colour \"#RRGGBB[AA]\"");
      continue;
    }
    out.push_back(std::move(define));
  }
}

// Adds one atlas's sprites from its JSON list. Only a missing name or a repeated one discards a
// sprite; a bad optional field leaves that field unset and the sprite is still added.
void ReadAtlas(const Json& list, const char* atlasName, engine::SpriteAtlas& atlas) {
  if (!list.is_array()) {
    RegistryFile::Problem(kRegistry, atlasName, "atlas", "not a list");
    return;
  }
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      RegistryFile::Problem(kRegistry, atlasName, "name", "a sprite without a name");
      continue;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = entry["name"].get<std::string>();
    const auto size = entry.find("size");
    // The size must be exactly two numbers: [64, 32] gives the rectangle 0, 0, 64, 32. Any other
    // form is passed over without a report and the rectangle keeps its default.
    if (size != entry.end() && size->is_array() && size->size() == 2 && (*size)[0].is_number() &&
        (*size)[1].is_number()) {
      sprite->rect = engine::Rect(0, 0, (*size)[0].get<float>(), (*size)[1].get<float>());
    }
    const auto color = entry.find("color");
    if (color != entry.end() &&
        (!color->is_string() || !RegistryFile::ParseColor(color->get<std::string>(), sprite->color)))
      RegistryFile::Problem(kRegistry, sprite->name, "color", "not a colour \"#RRGGBB[AA]\"");
    // The picture and the shape's text; a bad one leaves the sprite a shape with its name.
    if (const auto label = entry.find("label"); label != entry.end() && label->is_string())
      sprite->label = label->get<std::string>();
    // The limit counts bytes, not characters, because one emoji takes several bytes in UTF-8. An
    // empty glyph is reported like one that is too long.
    if (const auto glyph = entry.find("glyph"); glyph != entry.end()) {
      if (glyph->is_string() && !glyph->get_ref<const std::string&>().empty() &&
          glyph->get_ref<const std::string&>().size() <= engine::PictureFont::kMaxGlyphBytes)
        sprite->glyph = glyph->get<std::string>();
      else
        RegistryFile::Problem(kRegistry, sprite->name, "glyph", "not one picture (a short emoji text)");
    }
    // A plate that is not a boolean is ignored without a report, as is a label that is not a
    // string.
    if (const auto plate = entry.find("plate"); plate != entry.end() && plate->is_boolean())
      sprite->plate = plate->get<bool>();
    // Checked before Add so that the first sprite of a name stays and later ones are reported and
    // dropped.
    if (atlas.GetSprite(sprite->name)) {
      RegistryFile::Repeated(kRegistry, std::string(atlasName) + "/" + sprite->name);
      continue;
    }
    atlas.Add(std::move(sprite));
  }
}

// emplace does not overwrite, so the first colour given for a key wins and each later one is
// reported. Lists added earlier therefore take priority over those added later.
void AddColors(std::unordered_map<std::string, engine::Color>& dic,
               const std::vector<Config::ColorDefine>& list) {
  for (const auto& define : list)
    if (!dic.emplace(define.key_string, define.color).second)
      RegistryFile::Repeated(kRegistry, define.key_string);
}

engine::Color Find(const std::unordered_map<std::string, engine::Color>& dic, const std::string& key) {
  auto it = dic.find(key);
  return it == dic.end() ? engine::Color::white : it->second;
}
}  // namespace

// The atlases must exist before any JSON is read, since FromJson dereferences the slot it gets.
// The name stored here is also the one ReadAtlas puts in its messages.
Config::Config() {
  for (const auto& a : kAtlases) {
    this->*a.member = std::make_shared<engine::SpriteAtlas>();
    (this->*a.member)->name = a.name;
  }
}

Config::~Config() = default;

// Hands out the address of the member itself, so a caller can fill the atlas or put another in its
// place. The address is valid only as long as this Config lives. Sprites already cached are not
// dropped when an atlas is replaced.
std::shared_ptr<engine::SpriteAtlas>* Config::AtlasSlot(std::string_view memberName) {
  for (const auto& a : kAtlases)
    if (memberName == a.name) return &(this->*a.member);
  return nullptr;
}

// Fills the lists and atlases but does not build the colour dictionaries; Load has to follow
// before colours can be looked up.
std::shared_ptr<Config> Config::FromJson(std::string_view text) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches together with valid JSON that is not an object, such as a bare list.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    KvLog::LogError("content: Config: the registry file is not a JSON object");
    return nullptr;
  }
  auto config = std::make_shared<Config>();
  ReadColors(root, "TextColorDefines", config->TextColorDefines);
  ReadColors(root, "EventTextColorDefines", config->EventTextColorDefines);
  ReadColors(root, "ImageColorDefines", config->ImageColorDefines);
  ReadColors(root, "EventImageColorDefines", config->EventImageColorDefines);
  // Without an "atlases" object all atlases simply stay empty, and nothing is logged.
  if (auto atlases = root.find("atlases"); atlases != root.end() && atlases->is_object()) {
    for (const auto& [name, list] : atlases->items()) {
      auto* slot = config->AtlasSlot(name);
      // An unknown atlas name costs only its own section; the loop goes on with the others.
      if (!slot) {
        RegistryFile::Problem(kRegistry, name, "atlases", "no such atlas");
        continue;
      }
      ReadAtlas(list, (*slot)->name.c_str(), **slot);
    }
  }
  return config;
}

std::shared_ptr<Config> Config::LoadFile(const std::string& path) {
  auto text = RegistryFile::ReadText(path);
  return text ? FromJson(*text) : nullptr;
}

// Clearing first lets Load run again after the lists change without every key being reported as
// repeated. The ordinary list goes in before the event list, so a key found in both keeps its
// ordinary colour.
void Config::Load() {
  textColors_.clear();
  AddColors(textColors_, TextColorDefines);
  AddColors(textColors_, EventTextColorDefines);
  imageColors_.clear();
  AddColors(imageColors_, ImageColorDefines);
  AddColors(imageColors_, EventImageColorDefines);
}

engine::Color Config::GetTextColor(const std::string& key) const {
  return Find(textColors_, key);
}
engine::Color Config::GetImageColor(const std::string& key) const {
  return Find(imageColors_, key);
}

// The colours come from the image dictionary, so white can mean either a type without a case here
// or a key missing from the registry.
engine::Color Config::GetPropertyColor(UnitPropertyType type) const {
  switch (type) {
    case UnitPropertyType::Melee:
      return GetImageColor("BarracksType_Near");
    case UnitPropertyType::Ranged:
      return GetImageColor("BarracksType_Far");
    case UnitPropertyType::Tanker:
      return GetImageColor("BarracksType_Defense");
    default:
      return engine::Color::white;
  }
}

// Grades run from 1 to 3; 0, 4 or any other number gives white without a lookup.
engine::Color Config::GetHeroGradeBGColor(int grade) const {
  switch (grade) {
    case 1:
      return GetImageColor("CardRank_Normal");
    case 2:
      return GetImageColor("CardRank_Rare");
    case 3:
      return GetImageColor("CardRank_Unique");
    default:
      return engine::Color::white;
  }
}

// The cache is consulted before the atlas, so the atlas matters only until the name is first
// found. If GetCommonImg("X") has found a sprite, GetMapImg("X") returns that same sprite even
// when the map atlas holds another "X". Sprite names therefore need to be unique across atlases.
std::shared_ptr<engine::Sprite> Config::GetCachedSprite(const engine::SpriteAtlas* atlas,
                                                        const std::string& key) {
  auto it = spriteCache_.find(key);
  if (it != spriteCache_.end() && it->second) return it->second;
  auto sprite = atlas ? atlas->GetSprite(key) : nullptr;
  // A miss stores null under the key. The test above requires a non-null value, so the next
  // request asks its atlas again and overwrites the entry.
  spriteCache_[key] = sprite;
  return sprite;
}

std::shared_ptr<engine::Sprite> Config::GetDynamicImg(const std::string& key) {
  return GetCachedSprite(DynamicAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetCommonImg(const std::string& key) {
  return GetCachedSprite(CommonAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetIngameImg(const std::string& key) {
  return GetCachedSprite(IngameAtlas.get(), key);
}
// Reads the same atlas as GetEmblemImg, so both give the same sprite for a key.
std::shared_ptr<engine::Sprite> Config::GetClassEmblem(const std::string& key) {
  return GetCachedSprite(EmblemAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetEmblemImg(const std::string& key) {
  return GetCachedSprite(EmblemAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetUnitFaceImg(const std::string& key) {
  return GetCachedSprite(UnitFaceAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetUnitBodyImg(const std::string& key) {
  return GetCachedSprite(UnitBodyAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetDynamicShop(const std::string& key) {
  return GetCachedSprite(DynamicShopAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetManagerImg(const std::string& key) {
  return GetCachedSprite(managerAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetHeroCardImg(const std::string& key) {
  return GetCachedSprite(HeroCardAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetSkillImg(const std::string& key) {
  return GetCachedSprite(SkillAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetTotemImg(const std::string& key) {
  return GetCachedSprite(TotemAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetFarmImg(const std::string& key) {
  return GetCachedSprite(FarmAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetIngamePopupBg(const std::string& key) {
  return GetCachedSprite(IngamePopupBgAtlas.get(), key);
}
std::shared_ptr<engine::Sprite> Config::GetMapImg(const std::string& key) {
  return GetCachedSprite(MapAtlas.get(), key);
}

// Each miss leaves a null entry that the next getter overwrites with its own result. Because the
// cache is shared, the first call already succeeds for a name that any getter has found; the order
// of atlases decides only for names not yet cached.
std::shared_ptr<engine::Sprite> Config::GetImgAll(const std::string& key) {
  if (auto s = GetDynamicImg(key)) return s;
  if (auto s = GetManagerImg(key)) return s;
  return GetCommonImg(key);
}

// Maps 1, 2 and 3 to the three names in order, so GetHeroGradeImg(2) looks up
// "Dynamic_Icon_Grade_A". Any other value gives null without touching the cache.
std::shared_ptr<engine::Sprite> Config::ByFixedName(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                                    int value, const char* one, const char* two,
                                                    const char* three) {
  const char* name = value == 1 ? one : value == 2 ? two : value == 3 ? three : nullptr;
  return name ? GetCachedSprite(atlas.get(), name) : nullptr;
}

std::shared_ptr<engine::Sprite> Config::GetBarracksIconImage(int kind) {
  return ByFixedName(DynamicAtlas, kind, "Dynamic_Icon_Barracks_Near", "Dynamic_Icon_Barracks_Far",
                     "Dynamic_Icon_Barracks_Defense");
}
std::shared_ptr<engine::Sprite> Config::GetUnitTypeIcon(int kind) {
  return ByFixedName(DynamicAtlas, kind, "Dynamic_Icon_Type_Near", "Dynamic_Icon_Type_Far",
                     "Dynamic_Icon_Type_Defense");
}
std::shared_ptr<engine::Sprite> Config::GetHeroGradeFrameImg(int grade) {
  return ByFixedName(DynamicAtlas, grade, "Dynamic_Frame_GradeB", "Dynamic_Frame_GradeA",
                     "Dynamic_Frame_GradeS");
}
std::shared_ptr<engine::Sprite> Config::GetHeroGradeImg(int grade) {
  return ByFixedName(DynamicAtlas, grade, "Dynamic_Icon_Grade_B", "Dynamic_Icon_Grade_A",
                     "Dynamic_Icon_Grade_S");
}
std::shared_ptr<engine::Sprite> Config::GetMonsterGradeIcon(int grade) {
  return ByFixedName(DynamicAtlas, grade, "Dynamic_Icon_Monster1", "Dynamic_Icon_Monster2",
                     "Dynamic_Icon_Monster3");
}
// Unlike the other fixed-name getters, this one draws from IngameAtlas.
std::shared_ptr<engine::Sprite> Config::GetIngameCurrencyImg(int currency) {
  return ByFixedName(IngameAtlas, currency, "Ingame_Icon_Goods_GameMoney", "Ingame_Icon_Goods_Material",
                     "Ingame_Icon_Goods_Gem");
}

// The table has the first say. Once a row names an icon its lookup is final: if the atlas lacks
// that sprite the result is null, and the fixed names are not tried.
std::shared_ptr<engine::Sprite> Config::GetCurrencyImg(CurrencyID id) {
  if (auto* tables = SingletonScriptableObject<Tables>::Instance()) {
    if (auto table = tables->GetTable<Currency>()) {
      if (auto row = table->GetData(static_cast<int32_t>(id)); row && !row->icon().empty())
        return GetDynamicImg(row->icon());
    }
  }
  // Reached when the tables are not available, the currency has no row or its icon is empty.
  // Currencies without a case here then have no sprite.
  switch (id) {
    case CurrencyID::Money:
      return GetDynamicImg("Dynamic_Icon_Goods_GameMoney");
    case CurrencyID::Material:
      return GetDynamicImg("Dynamic_Icon_Goods_Material");
    case CurrencyID::Cash:
      return GetDynamicImg("Dynamic_Icon_Goods_Gem");
    case CurrencyID::HeroTicket:
      return GetDynamicImg("Dynamic_Icon_HeroTicket01");
    case CurrencyID::HeroSuperTicket:
      return GetDynamicImg("Dynamic_Icon_HeroTicket02");
    default:
      return nullptr;
  }
}

}  // namespace Kestovar
