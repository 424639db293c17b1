#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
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
class Image;
class Slider;
class Text;
class ToggleGroup;
}  // namespace ui
}  // namespace engine
class HUDUnitInfoSubjugation;
class ItemBattleCharacterHero;
class ItemSubjugationBuff;
class PanAndZoom;

// The buff choice before each battle of a subjugation run. It offers up to three drawn buffs and,
// on stages that allow it, a fourth one behind an advertisement; the chosen buff either joins the
// run's battle buffs or changes the run's record at once (heals the slotted heroes, brings heroes in
// or back, adds units to the army). Start goes to the battle, skip clears the stage for a ticket.
class PopupSubjugationBuff : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupSubjugationBuff;
  // The skill kind whose bonus adds to a hero's hit points.
  static constexpr int kHpSkillType = 1;
  // A count buff never asks for more than this: the number comes from a table and drives a loop.
  static constexpr int kMaxBuffCount = 100;
  static constexpr int kSkipTicket = 401;

  engine::Ref<engine::ui::Slider> stageSlider;
  engine::Ref<engine::ui::Text> stageSliderText;
  engine::Ref<engine::ui::Image> imagPlayerIcon;
  engine::Ref<HUDUnitInfoSubjugation> unitInfo;
  // The run's living heroes, in slot order.
  std::vector<engine::Ref<ItemBattleCharacterHero>> heroIcon;
  engine::Ref<engine::ui::Text> textMonsterSP;
  engine::Ref<engine::ui::ToggleGroup> toggleGroup;
  engine::Ref<engine::GameObject> itemPrefab;
  engine::Ref<engine::anim::Animator> buffListAnim;
  std::vector<engine::Ref<engine::Transform>> buffRootArr;
  engine::Ref<engine::GameObject> skipDescObj;
  engine::Ref<engine::ui::Button> skipDescBtn;
  std::vector<engine::Ref<engine::ui::Text>> skipDescTextArr;
  engine::Ref<engine::ui::Button> skipBtn;
  engine::Ref<engine::ui::Text> skipCountText;
  engine::Ref<engine::ui::Button> startBtn;
  int createCnt = 4;
  bool adComp = false;
  std::vector<engine::Ref<ItemSubjugationBuff>> instItems;
  engine::Ref<ItemSubjugationBuff> selectBuff;
  int stageChapter = 0;
  int stageIdx = 0;
  bool openAtStart = false;
  int playerSp = 0;
  int enemySp = 0;

  // stageNum is the island, stageSub the stage order; openStart 1 or 0 sets openAtStart, -1 keeps it.
  void Init(bool ad, int stageNum, int stageSub, int openStart);
  void SetAd(bool ad);
  void SetUnitInfo();
  void SetSkip();
  void OnToggleChange();
  void SetActiveBuffIdx();
  // Applies the selected buff, then runs then: at once, or for an advertisement buff once the
  // advertisement has answered (with or without the buff).
  void ApplyBuff(std::function<void()> then);
  void OnClickStart();
  void OnClickSkip();
  // The skip's explanation: shown once, closed by the next touch anywhere on the village camera.
  void OnClickDesc();
  void OffSkipDesc();
  void RefreshText();
  void OnDestroy() override;
  static void SendLogStart(int chapter, int stage, int buffIdx, bool skip);

  // Whether the stage being offered has a row: past the island's last stage there is nothing to fight.
  bool HasStage() const;
  // How many rows the offer shows.
  int OfferedCount() const;
  // Whether the popup last closed through its start (an opener waiting on the close starts the battle
  // of stageIdx then, and only then).
  bool StartChosen() const { return startChosen_; }

  // Applies the buff with id buffIdx to the current run; nothing for a missing row or an unknown kind.
  static void ApplyBuffIdx(int buffIdx);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  static void HealHeroes(int grade, bool anyGrade, int percent);
  static void BringHeroes(int grade, bool anyGrade, int count);
  static void AddUnits(int barracks, int count);
  void EnsureRows();
  int SelectedIdx() const;
  void GoToBattle();
  // The skipped stage's rewards, granted in their popup; its close offers the next stage.
  void ShowSkipRewards(int clearedStage);
  void OfferNextStage();

  bool applying_ = false;
  bool startChosen_ = false;
  engine::Ref<PanAndZoom> descCamera_;
};
