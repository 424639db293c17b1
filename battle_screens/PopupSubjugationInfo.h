#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class ItemReward;
class SubjugationChapterData;
class SubjugationStageData;
}  // namespace Kestovar
class ItemBattleCharacterHero;
class ItemBattleCharacterMonster;
class ItemBattleCharacterUnit;
class ItemSubStage;
class ProgressText;

// An island's next stage before the buff choice: where the stage lies on the island's road, its
// monsters and their strength, the subjugation army and heroes with theirs, a warning when the run
// looks too weak, and the clear rewards. Its start button leads to the buff choice, which starts the
// battle. Past the island's last stage it shows the island complete: no monsters, no rewards, and a
// start that cannot be pressed.
class PopupSubjugationInfo : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupSubjugationInfo;
  // The markers of the road: four earlier stages, this one and two later ones.
  static constexpr int kMarkers = 7;
  static constexpr int kCurrentMarker = 4;

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<ProgressText> progressText;
  engine::Ref<engine::ui::Slider> progressSlider;
  // The first army and monster rows, and the templates of the others.
  engine::Ref<engine::GameObject> playerItemPrefab;
  engine::Ref<engine::GameObject> monItemPrefab;
  engine::Ref<engine::ui::Text> spTextPlayer, spTextMon;
  std::vector<engine::Ref<ItemBattleCharacterHero>> heroCharList;
  engine::Ref<engine::GameObject> subStageMsg;
  std::vector<engine::Ref<Kestovar::ItemReward>> rewardArr;
  engine::Ref<engine::ui::Button> startBtn;
  engine::Ref<engine::GameObject> spWarningObj;
  std::vector<engine::Ref<ItemSubStage>> itemSubStages;
  engine::Ref<engine::ui::Image> imgChapter;
  engine::Ref<engine::Transform> playerCharParent;
  engine::Ref<engine::Transform> monCharParent;
  // Rows only grow: a stage or army with fewer kinds hides the rest.
  std::vector<engine::Ref<ItemBattleCharacterUnit>> unitCharList;
  std::vector<engine::Ref<ItemBattleCharacterMonster>> monCharList;
  std::shared_ptr<Kestovar::SubjugationStageData> stageData;
  engine::rx::CompositeDisposable disposables;
  std::shared_ptr<Kestovar::SubjugationChapterData> chapterTd;
  int playerSp = 0, heroSp = 0, monsterSp = 0;
  float spWarningValue = 0;
  int chapter = 0;

  // Fills the popup for the island's next stage.
  void Init(int chapterIdx);
  void InitMonster();
  void InitUnit();
  void InitHero();
  void RefreshPlayerSp();
  void InitReward();
  // The start button.
  void CheckWarningPopup();
  void OnClickStartBattle();
  void Hide() override;

  // The order of the stage shown, as the record gives it (no row past the island's last stage).
  int StageKey() const { return key_; }

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  void SetMarkers();
  int key_ = 0;
};
