#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"
#include "screens/HUDSlide.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Routine;
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Canvas;
class HorizontalLayoutGroup;
class RectTransform;
class ScrollSnap;
class ScrollView;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine
class BottomComponent;
class BottomStageComponent;
class FlyAdsButton;
class HUDQuestComponenet;
class InGamePageUI;
class PageFarm;
class PageHeroMenu;
class PageIngame;
class PageStageLobby;
class PageSubjugation;
class PanAndZoom;

// The bottom bar of the main screen: five tab buttons over a snapping pager of five pages (heroes,
// farm, village, stage map, subjugation), the create-unit button, the side buttons, the treasure
// badge and the quest widget. Scrolling the pager pans the village camera sideways; the farm and
// subjugation tabs make the camera follow their grounds. Battles, tutorial steps, quest shortcuts
// and panels drive it through the operations below. It slides away with the other HUD parts.
class HUDBottom : public Kestovar::UIBase, public Kestovar::HUDSlide, public Kestovar::ILocalizeRefresh {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::HUDBottom;
  static constexpr int PageCount = 5;
  // How long after the last scroll change the camera gets its bounds back (game time).
  static constexpr float BoundsRestoreDelay = 0.5f;
  static constexpr const char* TabSound = "ui_vorel_basic_btn";

  // The page index.
  enum class BottomUIState { None = -1, Hero = 0, Farm = 1, InGame = 2, StageLobby = 3, Subjugation = 4 };

  engine::Ref<engine::ui::ScrollSnap> mainScrollSanp;
  engine::Ref<engine::ui::ScrollView> scrollRect;
  engine::Ref<engine::ui::RectTransform> scrollContent;
  engine::Ref<BottomComponent> heroBtn;
  engine::Ref<BottomComponent> farmBtn;
  // The treasure badge on the farm tab.
  engine::Ref<engine::GameObject> treasureObj;
  engine::Ref<engine::ui::Text> treasureText;
  // The subjugation tab.
  engine::Ref<BottomComponent> shopBtn;
  // Shown with the locked subjugation tab.
  engine::Ref<engine::ui::Text> subjugationLockText;
  engine::Ref<BottomStageComponent> stageBtn;
  // The tab buttons' centres, by page.
  std::vector<engine::Ref<engine::Transform>> toggleCenterTrans;
  // The tab toggles, by page, in one group that keeps one on.
  std::vector<engine::Ref<engine::ui::Toggle>> bottomToggles;
  // The toggles' animators, in toggle order; filled by the start routine.
  std::vector<engine::Ref<engine::anim::Animator>> toggleAnims;
  // The five pages, by page.
  std::vector<engine::Ref<InGamePageUI>> pageUIList;
  // The tab bar; its object is the bar's visibility.
  engine::Ref<engine::ui::HorizontalLayoutGroup> layout;
  int uiState = -1;
  engine::Ref<engine::GameObject> sideBtnParent;
  engine::Ref<FlyAdsButton> flyAdsBtn;
  engine::Ref<HUDQuestComponenet> questBtn;
  engine::Ref<engine::ui::Button> createUnitBtn;
  engine::Ref<engine::anim::Animator> createUnitAnim;
  // Lies over the locked subjugation tab.
  engine::Ref<engine::ui::Button> subjLockBtn;
  // Cleared when the screen is disabled or destroyed.
  engine::rx::CompositeDisposable disposables;
  // Run once when the next page move ends.
  std::function<void()> onPageMoveEnd;
  // The object of the side-column container.
  engine::Ref<engine::GameObject> hudQuest;
  engine::Ref<engine::Transform> farmTrans;
  engine::Ref<engine::Transform> subjugationTrans;
  engine::Ref<PanAndZoom> mainCam;
  // Run once at the next snap end, with the page.
  std::function<void(int)> OnChangePage;
  // Whether the next tab change scrolls (true) or jumps (false).
  bool isSmoothScroll = true;
  // Set by the village mode once its stage stands; the start routine waits for it.
  bool WaitComplete = false;
  // The first scroll change after start-up does not move the camera.
  bool firstScroll = true;
  // Silences the tab sound while the code itself changes toggles.
  bool soundMute = false;
  int startPage = static_cast<int>(BottomUIState::InGame);
  // The name of the era that opens subjugation, once looked up.
  std::string subjOpenEraName;
  // The tab animation still to play when the screen is next enabled.
  std::function<void()> toggleAnim;

  HUDBottom();

  int UIState() const { return uiState; }
  bool IsScrolling() const { return isScrolling_; }
  void IsScrolling(bool value) { isScrolling_ = value; }
  // The typed pages: each none while its slot holds a page of another class.
  PageStageLobby* StageUI() const;
  void StageUI(PageStageLobby* page);
  PageIngame* IngameUI() const;
  void IngameUI(PageIngame* page);
  PageFarm* FarmUI() const;
  void FarmUI(PageFarm* page);
  PageHeroMenu* HeroUI() const;
  void HeroUI(PageHeroMenu* page);
  PageSubjugation* SubjugationUI() const;
  void SubjugationUI(PageSubjugation* page);

  // Goes to the page of the tab: scrolling (smooth) or at once; onEndCallback, when given, runs when
  // the page move ends. The tab that is already on moves nothing.
  void ChangePage(int tab, bool smooth = true, std::function<void()> onEndCallback = {});
  // The side buttons, the flying-ad button and the quest widget, as far as the page allows them.
  void SetSideBtnVisible(bool show);
  // Shows or hides the tab bar; shown, the pages are brought up to the toggles again.
  void SetLayoutVisible(bool value);
  void OnOffScroll(bool value);
  void VisibleTab(int tab, bool visible);
  // After a battle: the stage tab unlocked with its counter, and the stage map laid out again.
  bool RefreshStage();
  // The tab locks and the subjugation tab's caption.
  void UpdateButtonState();
  void LockStageBtn();
  void UnlockStage();
  void UnlockFarm();
  void UnlockHero();
  void UnlockSubjugation();
  // Where hero rewards land: the hero tab's centre.
  engine::Vector3 GetHeroBtnPos() const;
  engine::Vector3 GetShopBtnPos() const;
  engine::Transform* GetFarmBtnPos() const;
  engine::Transform* GetCreateBtnPos() const;
  engine::Transform* GetQuestComponent() const;
  BottomComponent* GetHeroBtn() const;
  void SetQuestShow(bool show);
  // Lays the tab bar out again now.
  void RefreshLayout();
  // Replays every tab's animation for its state, and the create-unit button's.
  void RefreshButtonAni();
  // A swipe on the village camera dragging the pager (no caller connects these).
  void OnCameraSwipeStart(engine::Vector2 position);
  void OnCameraSwipe(engine::Vector2 delta);
  void OnCameraSwipeEnd(engine::Vector2 position);
  void OnChangeToggleValue(bool on, int tab);
  void OnChangeToggleTab(int tab, bool on);

  // IScreenAction's top presentation takes TopOrder; the normal order is the page order.
  void CustomSortingOrder() override;
  void RefreshText() override {}

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Gives the camera its bounds back once the scroll has been still long enough.
  void Update() override;

  // The bar's template: the pager of five page slots, the tab bar with its five toggles and their
  // locks, the side buttons, the create-unit button, the treasure badge and the slide.
  static void BuildTemplate(engine::GameObject& root);
  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  engine::ui::Canvas* SlideCanvas() const override { return canvas(); }

 private:
  engine::Routine StartRoutine();
  engine::Routine ToggleRefresh();
  void OnScrollValueChanged();
  // Puts the camera where the scroll position says and holds its bounds back a while.
  void CoupleCamera();
  void OnSelectionChangeStart();
  void OnSelectionChangeEnd(int page);
  void RefreshTreasure();
  void WatchTreasure();
  void OnClickSubjLock();
  void OpenUnitList();
  void ShowQuestColumn(bool show);
  // The quest column's object: looked up again in the cache while it is unknown.
  engine::GameObject* QuestColumn();
  InGamePageUI* Page(int tab) const;
  float BoundsWidth() const;
  void SetCameraX(float x);

  engine::Ref<PageStageLobby> stageUI_;
  engine::Ref<PageIngame> ingameUI_;
  engine::Ref<PageFarm> farmUI_;
  engine::Ref<PageHeroMenu> heroUI_;
  engine::Ref<PageSubjugation> subjugationUI_;
  bool isScrolling_ = false;
  bool started_ = false;
  // The pending bounds restore: its deadline on the game clock. A restore costs no routine per
  // scroll frame; a newer scroll change moves the deadline.
  bool boundsRestorePending_ = false;
  // A scroll change was reported since the last snap end.
  bool scrolledThisMove_ = false;
  double boundsRestoreStart_ = 0;
};
