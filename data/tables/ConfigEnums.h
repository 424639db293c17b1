#pragma once

namespace Kestovar {

// The game-wide enumerations. The registry Config inherits them, so the rest of the game names them
// Config::RewardType and so on; the tables and the player records, which come before Config, name
// them through this base.
struct ConfigEnums {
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
};

}  // namespace Kestovar
