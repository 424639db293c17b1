#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/system/Vector3.h"
#include "screens/InGamePageUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class ScrollView;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class ItemReward;
}
class HUDUnitInfoComponent;
class ItemStage;
class ItemStagePoint;

// Page 3 of the bottom pager, the stage map: a vertical stack of road sections of nine main stages
// each, the first at the bottom, with the hidden stages beside the main stage they hang from. Above
// it the chapter's name and counter, the chapter button, the button straight to the next stage to
// play (or to an open hidden stage) and the daily-dungeon button. Showing it lays every node out
// again, lands on the player's highest main stage and switches the music.
class PageStageLobby : public InGamePageUI {
 public:
  // The road sections the game ships: the main stages of the content, nine to a section.
  static constexpr int RoadSectionCount = 32;
  // Stage numbers from this one on are not on the map (the tutorial's stages).
  static constexpr int MapStageLimit = 10000;
  // The address of road section number (from 1): "ItemStageRoad_" and two digits.
  static std::string RoadAddress(int number);

  engine::Ref<engine::GameObject> allClearObj;
  engine::Ref<engine::ui::Text> chapterNameText;
  engine::Ref<engine::ui::Text> clearCountText;
  engine::Ref<engine::ui::Button> naviBtn;
  engine::Ref<engine::ui::Text> naviText;
  engine::Ref<engine::ui::Button> chapterBtn;
  engine::Ref<engine::ui::Text> chapterBtnText;
  engine::Ref<engine::ui::ScrollView> stageScroll;
  std::vector<engine::Ref<engine::Transform>> eraItemList;
  std::vector<engine::Ref<Kestovar::ItemReward>> rewardItemList;
  engine::Ref<engine::Transform> focusArrow;
  engine::Ref<HUDUnitInfoComponent> unitInfo;
  engine::Ref<engine::GameObject> subStageInst;
  engine::Ref<engine::ui::Image> naviBtnImg;
  engine::Ref<engine::ui::Image> naviBtnImg2;
  engine::Ref<engine::ui::Button> dungeonBtn;
  int chapterIdx = 1;
  bool playChapterAni = false;
  int rewardItemIdx = 0;
  int eraItemIdx = 0;
  int includeStageCnt = 9;
  std::vector<engine::Ref<ItemStage>> loadedItems;
  std::vector<engine::Ref<ItemStagePoint>> loadedSubItems;
  int loadItemCnt = 0;
  int naviStageNum = 0;
  int naviStageSub = -1;

  void Show() override;
  void Hide() override;
  // Lays the map out again; false (no chapter animation is started from here).
  virtual bool StageRefresh();
  void SetChapter();
  void SetChapterData();
  // Scrolls smoothly to the road section that holds stage stageIdx.
  void SetScrollPosition(int stageIdx);
  void OnClickNaviBtn();
  // The node of the highest main stage; empty without one.
  std::vector<engine::Transform*> GetActiveStagePosition() const;
  engine::Transform* GetFocusArrow() const { return focusArrow.get(); }

  // The markers the nodes place on themselves while they refresh.
  void AddEraNoti(engine::Transform* tr);
  Kestovar::ItemReward* AddRewardNoti(engine::Transform* tr);
  std::vector<engine::Transform*> GetActiveEraItemTrans() const;
  void SetShowEraItem(bool show) { (void)show; }
  // The chapter-clear toast and its reward's flight (the claim has paid the reward already).
  void StartChapterClearAni(int clickChapter);
  engine::Vector3 GetDungeonBtnPos() const;
  void OnClickChapterBtn();
  void OnClickEnterDungeon();
  void OnChangeCondition(int value);

  // Whether every section has arrived (loaded or failed) and the hidden nodes are placed.
  bool MapReady() const { return hiddenPlaced_; }

  // The road sections' templates.
  static void RegisterAssets(engine::AssetCatalog& catalog);
  // The page's layout on its object (the pager's slot 3).
  static void Build(PageStageLobby& page);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildMap();
  void OnSectionArrived(int number, const std::string& address, engine::GameObject* instance);
  void PlaceSections();
  void PlaceHiddenNodes();
  // The section holding stage n: the first whose range reaches up to the next one's start, else
  // the last. None without sections.
  ItemStage* FindSection(int n) const;
  // The vertical normalised position that shows the section; none when the map cannot move.
  std::optional<float> ScrollTarget(const ItemStage& section) const;
  void JumpTo(int stageNum);
  void RequestEditorButtons();

  // Room under the first section, so that the buttons over the view's bottom leave it in sight.
  float bottomPadding_ = 0;
  int sectionCount_ = 0;
  bool hiddenPlaced_ = false;
  engine::Ref<engine::ui::Slider> conditionSlider_;
  engine::Ref<engine::ui::Text> conditionText_;
};
