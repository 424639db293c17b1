#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class BarracksUnitData;
class BattleStageData;
class ItemReward;
}  // namespace Kestovar
class ItemBattleCharacterHero;
class ItemBattleCharacterMonster;
class ItemBattleCharacterUnit;

// What stands between a tap on an open stage node and its battle: the stage's monsters and their
// strength, the army per barracks with the price of the missing units, the hero slots, the player's
// strength with a warning when it falls short, and the clear rewards. The start button checks the
// army first and may ask for confirmation; the battle opens on the battle page behind a fade.
class PopupBattleInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupBattleInfo;

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Button> closeButton;
  std::vector<engine::Ref<ItemBattleCharacterHero>> heroCharList;
  // Row i stands for barracks i + 1.
  std::vector<engine::Ref<ItemBattleCharacterUnit>> unitCharList;
  engine::Ref<engine::ui::Button> createUnitBtn;
  engine::Ref<engine::ui::Text> createUnitPriceText;
  // The first monster row, and the template of the others.
  engine::Ref<engine::GameObject> monCharObj;
  engine::Ref<engine::ui::Text> spTextPlayer, spTextMon;
  engine::Ref<engine::GameObject> subStageMsg;
  std::vector<engine::Ref<Kestovar::ItemReward>> rewardArr;
  engine::Ref<engine::ui::Button> startBtn;
  engine::Ref<engine::GameObject> spWarningObj;

  engine::Ref<engine::Transform> monCharParent;
  // Rows only grow: a stage with fewer monsters hides the rest.
  std::vector<engine::Ref<ItemBattleCharacterMonster>> monCharList;
  std::shared_ptr<Kestovar::BattleStageData> stageData;
  engine::rx::CompositeDisposable disposables;
  // What barracks i + 1 sells and at what price; empty for a closed barracks.
  std::vector<std::shared_ptr<Kestovar::BarracksUnitData>> unitTdList;
  std::vector<engine::BigInteger> unitPrice;
  int playerSp = 0, heroSp = 0, monsterSp = 0;
  float spWarningValue = 0;

  // Fills the popup for the stage's row.
  virtual void Init(std::shared_ptr<Kestovar::BattleStageData> stage);
  // The start button: the army and hero checks, then the start.
  void CheckWarningPopup();
  virtual void OnClickStartBattle();
  // The buy button: buys the missing units the money covers.
  virtual void OnClickCreateBtn();
  void OnClickEmpty(int slot);
  void Hide() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

  // The parts of Init: monster rows, army rows with the buy price, hero rows, strength with the
  // warning, and rewards.
  void InitMonster();
  void InitUnit();
  void CalcCreatePrice();
  void InitHero();
  void RefreshPlayerSp();
  void InitReward();

 protected:
  void Awake() override;
  // The number in a hidden stage's title.
  virtual int HiddenStageNumber(const Kestovar::BattleStageData& stage);
  // The widgets under root, wired into popup (the quick variant shares them).
  static void BuildWidgets(engine::GameObject& root, PopupBattleInfo& popup, bool closeButton);
  // The start checks: an empty army stops with a toast; an idle hero counts once the hero gacha is open.
  bool emptyArmyToast_ = true;
  bool idleHeroNeedsGacha_ = true;

 private:
  void OnClickHero(int slot);
};
