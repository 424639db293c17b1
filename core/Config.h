#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ILoader.h"
#include "core/SingletonScriptableObject.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Color.h"

namespace engine {
struct Sprite;
class SpriteAtlas;
}  // namespace engine

namespace Kestovar {

// Colours and sprites by key, and the game-wide enumerations. Lookups never fail loudly: an
// unknown colour is white, an unknown sprite none.
class Config : public SingletonScriptableObject<Config>, public ILoader {
 public:
  enum class Language : int { en = 0, ko = 1, ja = 2, tw = 3, ch = 4 };
  enum class RewardType : int { Currency = 1, Hero = 2, Item = 3 };
  enum class CurrencyID : int {
    Money = 1,
    Material = 2,
    Cash = 3,
    Rune = 4,
    HeroTicket = 101,
    HeroSuperTicket = 102,
    StoreMoney = 9999,
  };
  enum class ItemID : int {
    EraItem = 1,
    QuestCoin = 2,
    NormalTicket = 101,
    SpecialTicket = 102,
    SToken = 201,
    PotionSmall = 301,
    PotionRegular = 302,
    PotionLarge = 303,
    SkipTicket = 401,
    RunPiece = 501,
    PotionPiece = 502,
    ScrollPiece = 503,
  };
  enum class HeroGrade : int { Common = 0, Noraml = 1, Rare = 2, Unique = 3 };
  enum class ManagerType : int { Distribution = 1, Nocturnal = 2, Driveability = 3, EventGacha = 4 };
  enum class UnitPropertyType : int { None = 0, Melee = 1, Ranged = 2, Tanker = 3 };
  enum class HeroState : int {
    Hp = 1,
    Atk = 2,
    AtkSpeed = 3,
    Range = 4,
    TargetCnt = 5,
    AtkRange = 6,
    DamageDec = 7,
    Immune = 8,
    InstantDeath = 9,
    AbilityValue = 101,
  };
  enum class RecordCountKeys : int {
    None = 0,
    BuyInAppCountTotal = 95,
    PromotionPurchased = 96,
    NormalHeroGachaCnt = 97,
    RareHeroGachaCnt = 98,
    NormalGemFarmingCnt = 99,
    FIX_HERO_GET = 100,
    FIX_HERO_GET_SECOND = 101,
    HeroPackage10103 = 10103,
    HeroPackage10203 = 10203,
    HeroPackage10303 = 10303,
    HeroPackage10403 = 10403,
    HeroPackage10503 = 10503,
    HeroPackage10603 = 10603,
    HeroPackage10703 = 10703,
    HeroPackage10803 = 10803,
    HeroPackage10903 = 10903,
  };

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
