#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/tables/ConfigEnums.h"
#include "data/tables/ILoader.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Color.h"

namespace engine {
struct Sprite;
class SpriteAtlas;
}  // namespace engine

namespace Kestovar {

// Colours and sprites by key, and the game-wide enumerations (ConfigEnums). Lookups never fail loudly: an
// unknown colour is white, an unknown sprite none.
class Config : public SingletonScriptableObject<Config>, public ILoader, public ConfigEnums {
 public:
  struct ColorDefine {
    std::string key_string;
    engine::Color color;
  };
  // One reward: a RewardType, an index within it and an amount.
  struct RewardItemData {
    RewardItemData() = default;
    RewardItemData(int type, int idx, engine::BigInteger count)
        : rewardType(type), rewardIdx(idx), rewardValue(count) {}
    int rewardType = 0;
    int rewardIdx = 0;
    engine::BigInteger rewardValue;
  };

  std::vector<ColorDefine> TextColorDefines;
  std::vector<ColorDefine> EventTextColorDefines;
  std::vector<ColorDefine> ImageColorDefines;
  std::vector<ColorDefine> EventImageColorDefines;

  std::shared_ptr<engine::SpriteAtlas> managerAtlas, DynamicAtlas, DynamicShopAtlas, CommonAtlas,
      UnitBodyAtlas, UnitFaceAtlas, EmblemAtlas, FarmAtlas, TotemAtlas, IngamePopupBgAtlas, HeroCardAtlas,
      IngameAtlas, SkillAtlas, MapAtlas;

  Config();
  ~Config() override;

  // The registry file's text; problems are logged and the rest still loads.
  static std::shared_ptr<Config> FromJson(std::string_view text);
  // None (with an error) when the file cannot be read or parsed.
  static std::shared_ptr<Config> LoadFile(const std::string& path);

  // Builds the colour dictionaries; the event lists join the same dictionaries.
  void Load() override;

  engine::Color GetTextColor(const std::string& key) const;
  engine::Color GetImageColor(const std::string& key) const;
  engine::Color GetPropertyColor(UnitPropertyType type) const;
  engine::Color GetHeroGradeBGColor(int grade) const;

  // Cached by sprite name alone, whatever the atlas: a name found once is returned from every
  // getter afterwards; a name not found is asked again next time.
  std::shared_ptr<engine::Sprite> GetCachedSprite(const engine::SpriteAtlas* atlas, const std::string& key);

  std::shared_ptr<engine::Sprite> GetDynamicImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetCommonImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetIngameImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetClassEmblem(const std::string& key);
  std::shared_ptr<engine::Sprite> GetEmblemImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetUnitFaceImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetUnitBodyImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetDynamicShop(const std::string& key);
  std::shared_ptr<engine::Sprite> GetManagerImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetHeroCardImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetSkillImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetTotemImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetFarmImg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetIngamePopupBg(const std::string& key);
  std::shared_ptr<engine::Sprite> GetMapImg(const std::string& key);
  // The first found in the dynamic, the manager and then the common atlas.
  std::shared_ptr<engine::Sprite> GetImgAll(const std::string& key);

  std::shared_ptr<engine::Sprite> GetBarracksIconImage(int kind);
  std::shared_ptr<engine::Sprite> GetUnitTypeIcon(int kind);
  std::shared_ptr<engine::Sprite> GetHeroGradeFrameImg(int grade);
  std::shared_ptr<engine::Sprite> GetHeroGradeImg(int grade);
  std::shared_ptr<engine::Sprite> GetMonsterGradeIcon(int grade);
  std::shared_ptr<engine::Sprite> GetIngameCurrencyImg(int currency);
  // By the icon of the currency's table row, else a fixed name for the main currencies.
  std::shared_ptr<engine::Sprite> GetCurrencyImg(CurrencyID id);

  // The atlas of that member name ("DynamicAtlas"), none for another name.
  std::shared_ptr<engine::SpriteAtlas>* AtlasSlot(std::string_view memberName);

 private:
  std::shared_ptr<engine::Sprite> ByFixedName(const std::shared_ptr<engine::SpriteAtlas>& atlas, int value,
                                              const char* one, const char* two, const char* three);
  std::unordered_map<std::string, engine::Color> textColors_;
  std::unordered_map<std::string, engine::Color> imageColors_;
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> spriteCache_;
};

}  // namespace Kestovar
