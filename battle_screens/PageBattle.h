#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_screens/BattleRewards.h"
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class BattleStageData;
class SubjugationStageData;
}  // namespace Kestovar
class ProgressText;
class InGameBattle;
class KvParameter;
class ItemBattleCharacterInGame;
class TutorialRegister;

// The screen over the village's battle field while a stage or subjugation battle runs: it turns the
// chosen row into the controller's monster list, starts the battle, shows both sides' hit points and
// strength, the hero and boss buttons, the speed and auto-respawn toggles, and keeps the camera on
// the field. The page is cached and reused: Set rewrites everything it uses.
class PageBattle : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageBattle;

  engine::Ref<engine::ui::Text> textStage;
  engine::Ref<engine::ui::Text> textPlayerSP, textPlayerHeroSp, textMonsterSP;
  engine::Ref<engine::GameObject> subjugationObj;
  engine::Ref<ProgressText> subjugationSliderText;
  engine::Ref<engine::ui::Slider> subjugationSlider;
  engine::Ref<engine::ui::Text> textPlayerHp;
  engine::Ref<engine::GameObject> objPlayerSubjHp;
  engine::Ref<engine::ui::Text> textSubjUnitCount;
  engine::Ref<engine::ui::Text> textMonsterHp;
  engine::Ref<engine::ui::Image> eraIconImage;
  engine::Ref<engine::ui::Slider> sliderPlayerHp, sliderMonsterHp;
  engine::Ref<engine::GameObject> playerWinResult, monsterWinResult;
  engine::Ref<engine::ui::Toggle> speedToggle;
  std::vector<engine::Ref<engine::GameObject>> toggleOnObjects, toggleOffObjects;
  std::vector<engine::Ref<ItemBattleCharacterInGame>> bossItems;
  std::vector<engine::Ref<ItemBattleCharacterInGame>> heroItems;
  std::vector<engine::Ref<engine::GameObject>> tutorialHide;
  engine::Ref<engine::ui::Button> btnBuySpeed;
  engine::Ref<engine::ui::Button> btnShowDesc;
  engine::Ref<engine::GameObject> buySpeedDesc;
  engine::Ref<engine::ui::Toggle> autoRespawnToggle;
  engine::Ref<engine::GameObject> autoResOnObj, autoResOffObj;

  static const std::string saveKeyBattleSpeed;
  static const std::string saveKeyBattleAutoRespawn;
  static const std::string saveKeyBattleAutoPotion;
  static const std::string saveKeyBattleAutoNextBattle;

  bool EndBattle = false;
  bool isPlayerWin = false;
  bool isFireStage = false;
  int stageNum = 0;
  int stageSub = -1;
  bool subjugation = false;
  std::shared_ptr<Kestovar::BattleStageData> stageData;
  std::shared_ptr<Kestovar::SubjugationStageData> subjuStageData;
  engine::Ref<engine::Transform> mainCamTF;
  bool checkCameraPos = false;
  std::function<void()> OnBattleEndTutorial;
  engine::Ref<InGameBattle> ingameBattle;
  bool autoRespawn = false;
  bool autoRespawnExecute = false;
  bool isPlayAutoRespawnTutorial = false;
  std::string speedLockStr;
  int startedSP = 0;
  bool onlyOneType = false, isMaxUnit = false, isMaxUpgrade = false;

  const std::vector<engine::Ref<ItemBattleCharacterInGame>>& GetHeroItems() const { return heroItems; }

  // Prepares the page for the row and starts the battle. In a subjugation battle stageNum is the
  // island and stageSub the key of its stage row.
  void Set(int _stageNum, int _stageSub, bool _subjugation);
  void UpdateADFree();
  void AutoHeroRespawn();
  std::shared_ptr<engine::Sprite> GetStageRewardSprite() const;

  void OnClickSpeed(bool isOn);
  void OnClickAutoRespawn(bool isOn);
  void OnClickBuySpeed();
  void OnClickShowDesc();
  void OnClickSpeedLock() {}

  void OnChangePlayerHP(const engine::BigInteger& cur, float ratio);
  void OnChangeMonsterHP(const engine::BigInteger& cur, float ratio);
  void OnStartBattle();
  void OnReadyBattle();
  void OnResult(bool win);
  void OnContinuedResult(bool win);
  // Continues a lost stage battle (the result popup offers it).
  void RevivalBattle();
  // The stage battle's end event, and the clear events of a won main stage.
  void SendStageEndLog(bool win);
  // The confirmed leave of a running battle.
  void RunAway();
  // Leaves a subjugation battle whose army the result's Next has already saved: the ended battle has
  // no survivors left to write back, and writing them would empty the run's army.
  void LeaveSavedRun();
  // Where the pager goes once the page has closed, and the tutorial or reward list that follows.
  void CheckNextPage();
  // The tutorial to start after this battle, or -1.
  int IsStartTutorial(bool win) const;

  void OnShowBefore() override;
  void OnHideBefore() override;
  void Hide() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  // The page's widgets under root, wired into page (the tutorial's page shares them).
  static void BuildWidgets(engine::GameObject& root, PageBattle& page);
  void Awake() override;
  void LateUpdate() override;

 private:
  void ShowHp(engine::ui::Text* text, engine::ui::Slider* slider, const engine::BigInteger& cur, float ratio);
  void PinCamera();
  void GrantRewards(bool firstTry);
  static void SendEvent(const std::string& name, const std::vector<KvParameter>& args);
  void ShowResultLater(bool win, bool firstTry);
  // The result popup of the battle that just ended, or the fire stage's own.
  void OpenResult(bool win, bool firstTry);
  void WriteBackArmy(bool afterResult);
  int bossCount_ = 0;
  // Set from the result until its popup has opened; the leave waits for it.
  bool resultPending_ = false;
  // Which battle the delayed result steps belong to.
  int battleSerial_ = 0;
  std::vector<Kestovar::RewardTriple> grantedRewards_;
  // Marks the auto-respawn toggle for the tutorial that teaches it.
  engine::Ref<TutorialRegister> autoRespawnRegister_;
  int subjUnitCount_ = 0;
};
