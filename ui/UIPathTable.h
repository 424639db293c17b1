/*
 * Gives each screen and widget class a compile-time constant with its asset address and parenting
 * flags, plus a runtime table of the same data keyed by class name. UISystem reads the flags when
 * it picks the parent for a load and hands the Path text to the asset loader. Address and constant
 * name often differ, so neither can be derived from the other. The depth constants further down
 * order the containers of world widgets against one another.
 */
#pragma once
#include <array>
#include <string_view>

#include "ui/FloatingDepthAttribute.h"
#include "ui/UIPathAttribute.h"

namespace Kestovar {

// The addresses of every screen and world widget of the game, one constant per class. A class takes its row:
//   static constexpr UIPathAttribute uiPath = UIPathTable::PopupMessage;
// and its subsystem registers the template under that address.
struct UIPathTable {
  // The first flag is Hud, the second World. With true, false the load resolves to Place::Hud and
  // the instance is created under HUDUIRootT().
  static constexpr UIPathAttribute HUD{"UI/Page/HUD", true, false};
  // Without flags both default to false, so this one goes under the main UI root, unlike its
  // neighbours under the HUD root. HudTowerBottom does the same.
  static constexpr UIPathAttribute HUDBottom{"UI/Page/HUDBottom"};
  static constexpr UIPathAttribute HUDLeft{"UI/Page/HUDLeft", true, false};
  static constexpr UIPathAttribute HUDQuest{"UI/Page/HUDQuest", true, false};
  // The constant is spelled HudRight while the address says HUDRight. Text comparison of a
  // string_view is case-sensitive, so keep each spelling as it stands.
  static constexpr UIPathAttribute HudRight{"UI/Page/HUDRight", true, false};
  static constexpr UIPathAttribute HudTowerBottom{"UI/Page/HUDTowerBottom"};
  // The only row that sets World: a load through OpenUI or PreLoadUI puts it under the transform
  // of the world canvas, or under no parent while no canvas is set.
  static constexpr UIPathAttribute PageEventDim{"UI/Page/PageEventDim", false, true};
  static constexpr UIPathAttribute PageFever{"UI/Page/PageFever"};
  static constexpr UIPathAttribute PageFeverInsertCoin{"UI/Page/PageFeverInsertCoin"};
  static constexpr UIPathAttribute PageIntro{"UI/Page/PageIntro"};
  static constexpr UIPathAttribute PageIntroFirst{"UI/Page/PageIntroFirst"};
  static constexpr UIPathAttribute PageNavigator{"UI/Page/PageNavigator"};
  static constexpr UIPathAttribute PageStageStart{"UI/Page/PageStageStart"};
  static constexpr UIPathAttribute PageTutorialBattle{"UI/Page/PageTutorialBattle"};
  // A Page constant may have an address in the Popup folder. The folder decides nothing: the
  // parent comes from the two flags, and the sorting layer and hide handling come from the
  // screen's UIType().
  static constexpr UIPathAttribute PageBattle{"UI/Popup/PageBattle"};
  static constexpr UIPathAttribute PageDungeon{"UI/Popup/PageDungeon"};
  static constexpr UIPathAttribute PopupAchievement{"UI/Popup/PopupAchievement"};
  static constexpr UIPathAttribute PopupAddReward{"UI/Popup/PopupAddReward"};
  static constexpr UIPathAttribute PopupAttendanceSystem{"UI/Popup/PopupAttendanceSystem"};
  // The address leaves out the "Unit" of the constant's name, here and in the next row. Renaming a
  // class therefore calls for no change of its address, and the other way round.
  static constexpr UIPathAttribute PopupBarracksUnitList{"UI/Popup/PopupBarracksList"};
  static constexpr UIPathAttribute PopupBarracksUnitListSub{"UI/Popup/PopupBarracksListSub"};
  static constexpr UIPathAttribute PopupBarracksUpgrade{"UI/Popup/PopupBarracksUpgrade"};
  static constexpr UIPathAttribute PopupBattleInfo{"UI/Popup/PopupBattleInfo"};
  static constexpr UIPathAttribute PopupBattleInfoQuick{"UI/Popup/PopupBattleInfoQuick"};
  static constexpr UIPathAttribute PopupBattleResult{"UI/Popup/PopupBattleResult"};
  // The address shares no word with the constant, so a search for the class name among the assets
  // will not find this template; search for the address.
  static constexpr UIPathAttribute PopupBattleResultFire{"UI/Popup/PageGet"};
  static constexpr UIPathAttribute PopupBottomSlot{"UI/Popup/PopupBottomSlot"};
  static constexpr UIPathAttribute PopupBuilding{"UI/Popup/PopupBuilding"};
  static constexpr UIPathAttribute PopupDailyDungeonMessage{"UI/Popup/PopupDailyDungeonMessage"};
  static constexpr UIPathAttribute PopupDailyDungeonResult{"UI/Popup/PopupDailyDungeonResult"};
  static constexpr UIPathAttribute PopupDailyShop{"UI/Popup/PopupDailyShop"};
  static constexpr UIPathAttribute PopupDataSave{"UI/Popup/PopupDataSave"};
  static constexpr UIPathAttribute PopupDimFadeInOut{"UI/Popup/PopupDimFadeInOut"};
  static constexpr UIPathAttribute PopupDungeon{"UI/Popup/PopupDungeon"};
  static constexpr UIPathAttribute PopupDungeonRewardInfo{"UI/Popup/PopupDungeonRewardInfo"};
  // Several popups, such as this one, PopupGem, PopupShop and PopupReview, have addresses without
  // the "Popup" prefix in the last part. Adding it for uniformity would ask the loader for a
  // different address.
  static constexpr UIPathAttribute PopupEnergy{"UI/Popup/Energy"};
  static constexpr UIPathAttribute PopupEraUpgradeInfo{"UI/Popup/PopupEraUpgradeInfo"};
  static constexpr UIPathAttribute PopupEraUpgradeStart{"UI/Popup/PopupEraUpgradeStart"};
  static constexpr UIPathAttribute PopupFarmBooster{"UI/Popup/PopupFarmBooster"};
  static constexpr UIPathAttribute PopupFarmUpgrade{"UI/Popup/PopupFarmUpgrade"};
  static constexpr UIPathAttribute PopupFever{"UI/Popup/PopupFever"};
  static constexpr UIPathAttribute PopupFireDim{"UI/Popup/PopupFireDim"};
  static constexpr UIPathAttribute PopupFocusArrow{"UI/Popup/PopupFocusArrow"};
  static constexpr UIPathAttribute PopupGachaHero{"UI/Popup/PopupGachaHero"};
  static constexpr UIPathAttribute PopupGem{"UI/Popup/Gem"};
  static constexpr UIPathAttribute PopupGetBuffInfo{"UI/Popup/PopupGetBuffInfo"};
  static constexpr UIPathAttribute PopupGetRewardInfo{"UI/Popup/PopupGetRewardInfo"};
  static constexpr UIPathAttribute PopupGetRewardInfoVictory{"UI/Popup/PopupGetRewardInfoVictory"};
  static constexpr UIPathAttribute PopupHeroChoice{"UI/Popup/PopupHeroChoice"};
  static constexpr UIPathAttribute PopupHeroInfo{"UI/Popup/PopupHeroInfo"};
  static constexpr UIPathAttribute PopupHeroList{"UI/Popup/PopupHeroList"};
  static constexpr UIPathAttribute PopupHeroRecovery{"UI/Popup/PopupHeroRecovery"};
  static constexpr UIPathAttribute PopupHeroSkillReset{"UI/Popup/PopupHeroSkillReset"};
  static constexpr UIPathAttribute PopupHeroSkillUpgrade{"UI/Popup/PopupHeroSkillUpgrade"};
  static constexpr UIPathAttribute PopupHeroUpgrade{"UI/Popup/PopupHeroUpgrade"};
  static constexpr UIPathAttribute PopupInsufficient{"UI/Popup/Insufficient"};
  static constexpr UIPathAttribute PopupItemContentReward{"UI/Popup/PopupItemContentReward"};
  static constexpr UIPathAttribute PopupItemInfo{"UI/Popup/PopupItemInfo"};
  static constexpr UIPathAttribute PopupItemInfoHero{"UI/Popup/PopupItemInfoHero"};
  static constexpr UIPathAttribute PopupLab{"UI/Popup/PopupLab"};
  static constexpr UIPathAttribute PopupMessage{"UI/Popup/PopupMessage"};
  static constexpr UIPathAttribute PopupMultipleCheck{"UI/Popup/PopupMultipleCheck"};
  static constexpr UIPathAttribute PopupOfflineReward{"UI/Popup/OfflineReward"};
  static constexpr UIPathAttribute PopupOption{"UI/Popup/PopupOption"};
  static constexpr UIPathAttribute PopupPackage{"UI/Popup/Package"};
  static constexpr UIPathAttribute PopupPackageAdFree{"UI/Popup/PackageAdsFree"};
  static constexpr UIPathAttribute PopupPackageHero{"UI/Popup/PackageHero"};
  static constexpr UIPathAttribute PopupPiggyBank{"UI/Popup/PiggyBank"};
  static constexpr UIPathAttribute PopupPremiumPack{"UI/Popup/PopupPremiumPack"};
  static constexpr UIPathAttribute PopupPremiumPass{"UI/Popup/PopupPremiumPass"};
  static constexpr UIPathAttribute PopupProduction{"UI/Popup/PopupProduction"};
  static constexpr UIPathAttribute PopupQuestDaily{"UI/Popup/PopupQuestDaily"};
  // The address is matched as plain text, so this spelling has to agree letter for letter with the
  // one the template is registered under. Change both together or neither.
  static constexpr UIPathAttribute PopupquestDetail{"UI/Popup/PopupQeust"};
  static constexpr UIPathAttribute PopupReview{"UI/Popup/Review"};
  static constexpr UIPathAttribute PopupRewardEvent{"UI/Popup/PopupRewardEvent"};
  static constexpr UIPathAttribute PopupShop{"UI/Popup/Shop"};
  static constexpr UIPathAttribute PopupSkipReward{"UI/Popup/PopupSkipReward"};
  static constexpr UIPathAttribute PopupStageChapter{"UI/Popup/PopupStageChapter"};
  static constexpr UIPathAttribute PopupStageChapterClearEvent{"UI/Popup/PopupStageChapterClearEvent"};
  static constexpr UIPathAttribute PopupStageSubjugation{"UI/Popup/PopupStageSubjugation"};
  static constexpr UIPathAttribute PopupSubjugationBuff{"UI/Popup/PopupSubjugationBuff"};
  static constexpr UIPathAttribute PopupSubjugationInfo{"UI/Popup/PopupSubjugationInfo"};
  static constexpr UIPathAttribute PopupToastBattle{"UI/Popup/PopupToastBattle"};
  static constexpr UIPathAttribute PopupToastChapterClear{"UI/Popup/PopupToastChapterClear"};
  static constexpr UIPathAttribute PopupToastDungeonWave{"UI/Popup/PopupToastDungeonWave"};
  static constexpr UIPathAttribute PopupToastHeroAdvent{"UI/Popup/PopupToastHeroAdvent"};
  static constexpr UIPathAttribute PopupToastHeroReward{"UI/Popup/PopupToastHeroReward"};
  // Lower-case "message" here but upper-case "Message" in the next row, in constant and address
  // alike. The two are separate templates, and the letter case is part of each key.
  static constexpr UIPathAttribute PopupToastmessage{"UI/Popup/PopupToastmessage"};
  static constexpr UIPathAttribute PopupToastMessageRich{"UI/Popup/PopupToastMessageRich"};
  static constexpr UIPathAttribute PopupToastNextEraStart{"UI/Popup/PopupToastNextEraStart"};
  static constexpr UIPathAttribute PopupToastQuestMessage{"UI/Popup/PopupToastQuestMessage"};
  static constexpr UIPathAttribute PopupTreasureHunt{"UI/Popup/PopupTreasureHunt"};
  static constexpr UIPathAttribute PopupTutorialBattleResult{"UI/Popup/PopupTutorialBattleResult"};
  static constexpr UIPathAttribute PopupVIP{"UI/Popup/PopupVIP"};
  // The rows from here on have addresses under UI/InGame. When such a row is loaded through
  // UISystem::LoadFloatingUI only its Path is used: the widget goes into its class's container, so
  // the flags can stay at their defaults.
  static constexpr UIPathAttribute InGameAddSlot{"UI/InGame/AddSlot"};
  static constexpr UIPathAttribute InGameArrow{"UI/InGame/Arrow"};
  static constexpr UIPathAttribute InGameBarracksAddUI{"UI/InGame/BarracksAddUI"};
  static constexpr UIPathAttribute InGameBarracksToastUI{"UI/InGame/BarracksToastUI"};
  static constexpr UIPathAttribute InGameBattleUI{"UI/InGame/BattleUI"};
  static constexpr UIPathAttribute InGameFireUI{"UI/InGame/InGameFireUI"};
  static constexpr UIPathAttribute InGameFocusArrow{"UI/InGame/FocusArrow"};
  static constexpr UIPathAttribute InGameGemFarmingUI{"UI/InGame/InGameGemFarmingUI"};
  // This class loads PlusSlot, while the next one loads HeroSlotUI. The names are close, but the
  // addresses are not interchangeable.
  static constexpr UIPathAttribute InGameHeroSlotAddUI{"UI/InGame/PlusSlot"};
  static constexpr UIPathAttribute InGameHeroSlotUI{"UI/InGame/HeroSlotUI"};
  static constexpr UIPathAttribute InGameProduction{"UI/InGame/Production"};
  static constexpr UIPathAttribute InGameProgress{"UI/InGame/Progress"};
  static constexpr UIPathAttribute InGameSlotCondition{"UI/InGame/SlotCondition"};
  // This row and the next are separate classes, and since UISystem keys its widget containers by
  // type, each gets a container and a pool of its own.
  static constexpr UIPathAttribute InGameStoreMoneyRoot{"UI/InGame/StoreMoney"};
  static constexpr UIPathAttribute InGameStoreMoneyStatic{"UI/InGame/StoreMoneyStatic"};
  static constexpr UIPathAttribute InGameTreasureUI{"UI/InGame/InGameTreasureUI"};
  static constexpr UIPathAttribute InGameUnitHpUI{"UI/InGame/UnitHp"};
  static constexpr UIPathAttribute InGameUnitHpUIBig{"UI/InGame/UnitHpBig"};

  // Drawing depths of the world-widget classes that declare one.
  static constexpr FloatingDepthAttribute InGameBarracksToastUIDepth{1};
  // UISystem::UpdateFloatingUIDepth moves only containers with a depth above 0. At 0 this one is
  // left where it is, while the one with depth 1 is moved behind it in sibling order and so comes
  // last.
  static constexpr FloatingDepthAttribute InGameStoreMoneyStaticDepth{0};

  // One entry of the runtime table, pairing a class name with a copy of its attribute.
  struct Row {
    // A view, not a copy: the characters must outlive the table, as string literals do. The same
    // goes for the Path inside the attribute.
    std::string_view className;
    UIPathAttribute attribute;
  };
  // Equals the number of address constants above, from HUD to InGameUnitHpUIBig; the two depth
  // constants do not count. A new address needs a new row and 113 here. With too many initializers
  // the array does not compile, and with too few the rest become rows with an empty name.
  static constexpr std::size_t kRowCount = 112;
  static const std::array<Row, kRowCount>& Rows();
  // The row of a class by its name (without namespace); null when the class has no address.
  static const UIPathAttribute* Find(std::string_view className);
};

}  // namespace Kestovar
