#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "engine/tween/Tween.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class BarracksUnitData;
class BattleStageData;
class ItemReward;
}  // namespace Kestovar
class AnimationEventReceive;
class ImageColorSetting;
class InGameBattle;
class ItemBattleCharacterHero;
class ItemBattleCharacterHeroRevival;
class ItemBattleCharacterMonster;
class ItemBattleCharacterUnit;
class SwitchButton;

// The result of a stage, hidden-stage or subjugation battle, opened by the battle page once the
// banner has shown. It shows the outcome, the granted rewards and the piggy bank, and offers what the
// outcome allows: continuing a lost stage for gems with a tip and a shop shortcut, the next stage with
// its preparation (preview, army refill, potions, auto-next countdown), or the next subjugation stage
// with the heroes' revival rows.
class PopupBattleResult : public Kestovar::UIBase, public Kestovar::ILocalizeRefresh {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleResult;
  // The template's rows: revivals for every hero a subjugation run can field, three potions.
  static constexpr int kRevivalRows = 7;
  static constexpr int kPotionKinds = 3;
  static constexpr int kFirstPotionItem = 301;

  // Widgets of the template.
  engine::Ref<engine::anim::Animator> piggyAnim;
  engine::Ref<AnimationEventReceive> piggyAnimRecv;
  engine::Ref<engine::ui::Text> piggyValueText;
  engine::Ref<engine::GameObject> piggyNotFullObject, piggyFullObject;
  engine::Ref<engine::ui::Button> piggyNotFullBtn, piggyBuyBtn;
  engine::Ref<engine::ui::Slider> piggySlider;
  engine::Ref<ImageColorSetting> piggyFill;
  engine::Ref<engine::GameObject> gemObject;
  engine::Ref<engine::ui::Text> gemCount;
  engine::Ref<engine::GameObject> victoryTitleObj, victoryStageObj, victorySubjObj, victorySubjGemObj;
  engine::Ref<engine::GameObject> defeatTitleObj, defeatStageObj;
  engine::Ref<engine::GameObject> rewardObj;
  std::vector<engine::Ref<Kestovar::ItemReward>> rewardItems;
  engine::Ref<engine::GameObject> revivalItemRoot;
  std::vector<engine::Ref<ItemBattleCharacterHeroRevival>> revivalItems;
  engine::Ref<engine::GameObject> victoryRewardText;
  engine::Ref<engine::ui::Text> loseTipText;
  engine::Ref<engine::ui::Button> loseTipShortCutShop;
  engine::Ref<engine::ui::Toggle> autoPotionToggle;
  std::vector<engine::Ref<engine::ui::Text>> potionTextArr;
  engine::Ref<engine::ui::Button> potionInfoBtn;
  engine::Ref<engine::GameObject> potionInfoObj;
  engine::Ref<engine::ui::Button> okBtn;
  engine::Ref<engine::ui::Text> okText;
  engine::Ref<engine::ui::Button> resBtn;
  engine::Ref<engine::ui::Text> resText, retryCostText;
  engine::Ref<engine::ui::Button> nextBtn;
  engine::Ref<engine::ui::Text> nextBtnText;
  engine::Ref<engine::ui::Button> backToWorldMapBtn;
  std::vector<engine::Ref<ItemBattleCharacterHero>> heroCharList;
  std::vector<engine::Ref<ItemBattleCharacterUnit>> unitCharList;
  engine::Ref<ItemBattleCharacterMonster> monCharTemplate;
  engine::Ref<engine::ui::Text> createUnitPriceText, spTextPlayer, spTextMon, unitCountText;
  engine::Ref<engine::GameObject> spWarningObj;
  engine::Ref<SwitchButton> autoNextBtnSwitch;
  engine::Ref<engine::ui::Button> autoNextBattleBtn;

  // State.
  engine::Ref<engine::Transform> monCharParent;
  std::vector<engine::Ref<ItemBattleCharacterMonster>> monCharList;
  std::vector<std::shared_ptr<Kestovar::BarracksUnitData>> unitTdList;
  std::vector<engine::BigInteger> unitPrice;
  int stageNum = 0;
  int stageSub = -1;
  bool playerWin = false;
  bool subjugation = false;
  int stage_continue_gem_value = INT_MAX;
  int stage_continue_start_hp = 10;
  engine::rx::CompositeDisposable disposables;
  std::shared_ptr<Kestovar::BattleStageData> nextStageTd;
  int playerSp = 0, heroSp = 0, monsterSp = 0;
  float spWarningValue = 0;
  int loseShortCutType = -1;
  engine::RoutineHandle countDown;
  engine::BigInteger totalUnitPrice{-1};
  engine::tween::Tween sliderTween;

  void Init(bool _playerWin, int _stageNum, int _stageSub, const std::vector<int32_t>& rewardTypes,
            const std::vector<int32_t>& rewardIdxs, const std::vector<int32_t>& rewardValues, bool retry,
            bool _subjugation);
  // Chooses the defeat tip from what the page recorded of the army at the battle's start.
  void CheckLoseTip(int startedSp, bool onlyOneType, bool maxUnit, bool maxUpgrade);
  bool IsSelectShortCut() const { return loseShortCutType != -1; }
  // Locks the shortcut and returns what it leads to: the shop (unless a tutorial runs), or nothing.
  std::function<void()> GetShortCutAction();
  // True when a next main stage exists; sets nextStageTd. The outcome is the callers' to look at.
  bool IsShowNextBtn();
  engine::Routine PlayTitleAnimation(std::string key);
  void RefreshText() override;

  void OnClickClose();
  void CheckResurrectionGemUse();
  void OnClickResurrection();
  void OnClickNext();
  void OnClickWorldMap();
  void OnClickLoseTipShortCutShop();
  void OnClickPiggyBank();
  void SetPiggyProgress();

  // The next stage's preparation.
  void InitQuickBattleInfo();
  void InitMonster();
  void InitUnit();
  void InitHero();
  void RefreshPlayerSp();
  void CalcCreatePrice();
  engine::Routine CreateUnitProc(engine::BigInteger price);
  void InitPotion();
  void InitPotionCount();
  void OnClickAutoPotion(bool on);
  void CalcAutoPotion();
  void OnClickAutoNextBattle();
  void SetCountDown(bool start);
  engine::Routine CountDownProc();

  void OnShowBefore() override;
  void OnShowAfter() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  void SetPiggyBank(bool show);
  engine::Routine ButtonDelay();
  engine::Routine PiggyAfterFrames(bool full);
  engine::Routine AutoPotionSpringBack();
  void OnClickHero(int slot);
  void Toast(const std::string& key);
  void SetOkInteractable(bool value);
  // The subjugation stage that Next would start, or 0 when there is none (the last stage).
  int NextSubjugationStage() const;
  InGameBattle* VillageBattle() const;
  bool localizeRegistered_ = false;
  bool initHeroRunning_ = false, initHeroAgain_ = false;
  bool piggyFull_ = false;
  // One recovery tween per slot that received potions; a running one is not charged again.
  std::vector<engine::tween::Tween> potionTweens_;
  engine::RoutineHandle buttonDelay_, piggyFrames_, refill_, springBack_;
};
