// The bottom bar's template: the pager and its five page slots, the tab bar, the side buttons and
// the slide.
#include <memory>
#include <string>

#include "core/Config.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/PageFarm.h"
#include "screens/PageHeroMenu.h"
#include "screens/PageIngame.h"
#include "screens/PageStageLobby.h"
#include "screens/PageSubjugation.h"
#include "tutorial/TutorialRegister.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/FlyAdsButton.h"

namespace {

using engine::GameObject;
using engine::Vector2;
namespace anim = engine::anim;
namespace ui = engine::ui;

// The bar stands on the screen's bottom edge, so whatever is anchored to its top starts 180 units
// up.
constexpr float kBarHeight = 180;
// Far enough down to take the bar and the buttons above it off the screen.
constexpr float kSlideDistance = 720;

// Sets only a name and a length and no curves, so a clip made here times its state; the visible
// change has to come from somewhere else, as ShowHideLook does for the create button.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

// A tab: "Normal" and "Selected", set by the triggers of the same names.
std::shared_ptr<const anim::AnimatorController> TabController() {
  // Built on the first call and kept in the static, so all five tabs share one read-only
  // controller while each has its own Animator.
  static const auto controller = anim::AnimatorController::Build([](anim::AnimatorController::Builder& b) {
    b.Clip(Clip("Tab_Select", 0.15f));
    b.Trigger("Selected").Trigger("Normal");
    b.State("Normal", "").State("Selected", "Tab_Select");
    b.Default("Normal");
    b.Transition("", "Selected", std::nullopt, {{"Selected", anim::ConditionMode::If, 0}});
    b.Transition("", "Normal", std::nullopt, {{"Normal", anim::ConditionMode::If, 0}});
  });
  return controller;
}

// A tab's lock: "Locked" until "UnLock" is played.
std::shared_ptr<const anim::AnimatorController> LockController() {
  static const auto controller = anim::AnimatorController::Build([](anim::AnimatorController::Builder& b) {
    b.Clip(Clip("Tab_UnLock", 0.6f));
    // No trigger or transition joins the two states: the change needs a direct Play of "UnLock",
    // and nothing in the controller leads back to "Locked".
    b.State("Locked", "").State("UnLock", "Tab_UnLock");
    b.Default("Locked");
  });
  return controller;
}

// The create-unit button: hidden at first, "Show" and "Hide" played by the pager.
std::shared_ptr<const anim::AnimatorController> CreateButtonController() {
  static const auto controller = anim::AnimatorController::Build([](anim::AnimatorController::Builder& b) {
    b.Clip(Clip("Button_Show", 0.2f)).Clip(Clip("Button_Hide", 0.15f));
    // "Hide" is the default, which agrees with the CanvasGroup values BuildTemplate gives the
    // button; change the two together.
    b.State("Hide", "Button_Hide").State("Show", "Button_Show");
    b.Default("Hide");
  });
  return controller;
}

// The create-unit button's animation as the screen shows it: visible and tappable in "Show".
class ShowHideLook : public engine::StateBehaviour {
 public:
  // Sets the look in one step on entering a state, not gradually over the clip. Any state other
  // than "Show" counts as hidden. Alpha and the two input flags change together, so the button
  // can't be tapped while it is invisible.
  void OnStateEnter(anim::Animator& animator, const engine::StateInfo& state) override {
    auto* group = animator.GetComponent<ui::CanvasGroup>();
    if (!group) return;
    const bool shown = state.IsName("Show");
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
  }
};

// Anchors and pivot go in first, since position and size are measured against them. With equal
// anchors `size` is the real size; with stretched anchors it is added to the parent's, so the
// bar's {0, 180} between x anchors 0 and 1 means full width and 180 high. An object without a
// RectTransform is left as it is.
void Place(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 at, Vector2 size) {
  if (ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin(anchorMin);
    rt->anchorMax(anchorMax);
    rt->pivot(pivot);
    rt->anchoredPosition(at);
    rt->sizeDelta(size);
  }
}

void Stretch(GameObject& go) {
  Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::Ref<GameObject> Child(GameObject& parent, const std::string& name) {
  return GameObject::CreateUI(name, &parent.transform());
}

// The picture takes no raycasts, so a tap on an icon reaches the button or toggle under it.
// Without a Config the image is still made and returned, only with no sprite set.
ui::Image& Picture(GameObject& parent, const char* name, const char* sprite, Vector2 at, Vector2 size) {
  ui::Image& image = Kestovar::SharedPopups::AddImage(parent, name, at, size);
  image.raycastTarget = false;
  if (Kestovar::Config* config = Kestovar::Config::Instance()) image.sprite(config->GetCommonImg(sprite));
  return image;
}

anim::Animator& Animate(GameObject& go, std::shared_ptr<const anim::AnimatorController> controller) {
  auto& animator = go.AddComponent<anim::Animator>();
  animator.controller = std::move(controller);
  // Unscaled time keeps these animations running when the game's time scale is slowed or set to
  // zero.
  animator.updateMode = anim::Animator::UpdateMode::UnscaledTime;
  return animator;
}

// Plain pointers to what MakeTab created, for wiring the rest of the bar. They own nothing and
// stay null until MakeTab's result is assigned.
struct Tab {
  GameObject* go = nullptr;
  ui::Toggle* toggle = nullptr;
  engine::Transform* centre = nullptr;
};

// Builds one tab without a lock; Lockable adds that afterwards to the tabs that can be closed. The
// icon and the mark take no raycasts, which leaves the tab's own image to catch the tap for the
// toggle.
Tab MakeTab(GameObject& bar, ui::ToggleGroup& group, const char* name, const char* icon, bool on) {
  Tab tab;
  auto go = Child(bar, name);
  tab.go = go.get();
  go->AddComponent<ui::Image>().color({0.2f, 0.22f, 0.28f, 1});
  auto selected = Child(*go, "Selected");
  Stretch(*selected);
  auto& mark = selected->AddComponent<ui::Image>();
  mark.color({1, 0.85f, 0.4f, 0.35f});
  mark.raycastTarget = false;
  Picture(*go, "Icon", icon, {0, 10}, {120, 120});
  auto centre = Child(*go, "Center");
  // A point without size in the middle of the tab; only its transform is used, as the tab's entry
  // in toggleCenterTrans.
  Place(*centre, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  tab.centre = &centre->transform();
  auto& toggle = go->AddComponent<ui::Toggle>();
  toggle.graphic = &mark;
  toggle.group(&group);
  // The first state is set silently, so building the bar raises no page change from a toggle.
  toggle.SetIsOnWithoutNotify(on);
  tab.toggle = &toggle;
  Animate(*go, TabController());
  return tab;
}

// The lock over a tab: a shade, the lock picture and its caption, with the unlock animation.
template <class TButton>
TButton& Lockable(Tab& tab) {
  auto& button = tab.go->AddComponent<TButton>();
  button.btn = tab.toggle;
  auto lock = Child(*tab.go, "Lock");
  Stretch(*lock);
  auto& shade = lock->AddComponent<ui::Image>();
  shade.color({0, 0, 0, 0.55f});
  shade.raycastTarget = false;
  Picture(*lock, "LockIcon", "Bottom_Icon_Lock", {0, 20}, {80, 80});
  ui::Text& caption = Kestovar::SharedPopups::AddText(*lock, "LockText", {0, -50}, {200, 50}, 26);
  caption.raycastTarget = false;
  button.textLock = &caption;
  button.lockAni = &Animate(*lock, LockController());
  lock->AddComponent<anim::AnimatorStateObserver>();
  button.lockObj = lock.get();
  // The lock starts hidden on every tab; nothing in the template decides which tabs are closed.
  lock->SetActive(false);
  return button;
}

// The page sits inside a slot object of its own, and only the page is switched on or off. The slot
// stays active, so the pager keeps five children in a fixed order even while four pages are
// inactive.
template <class TPage>
TPage& MakePage(GameObject& content, int slot, const char* name, const char* picture, bool active) {
  auto holder = Child(content, "Slot" + std::to_string(slot));
  auto go = Child(*holder, name);
  Stretch(*go);
  auto& page = go->AddComponent<TPage>();
  if (picture) {
    // The pages of their own screen cover the village behind them.
    auto back = Child(*go, "Background");
    Place(*back, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 90}, {0, -180});
    back->AddComponent<ui::Image>().color({0.11f, 0.12f, 0.16f, 0.96f});
    Picture(*go, "Picture", picture, {0, 200}, {420, 420});
  }
  go->SetActive(active);
  return page;
}

}  // namespace

// Adds the HUDBottom first and then fills its fields while the objects are made. The page index
// ties three lists together: pageUIList, bottomToggles and toggleCenterTrans must be filled in the
// same order, so entry 3 is the stage page, its toggle and its centre. A new page needs a slot, a
// list entry and a tab at the same index.
void HUDBottom::BuildTemplate(GameObject& root) {
  auto& bottom = root.AddComponent<HUDBottom>();
  Kestovar::PopupTemplateBuilder::BuildScreen(root, bottom, Kestovar::UIBaseType::Page, false);

  // The pager: five slots side by side, one screen wide each.
  auto pager = Child(root, "Pager");
  Stretch(*pager);
  auto& view = pager->AddComponent<ui::Image>();
  // Invisible and closed to raycasts, so the pager's empty areas don't take taps meant for what
  // lies behind.
  view.color({0, 0, 0, 0});
  view.raycastTarget = false;
  auto content = Child(*pager, "Content");
  Stretch(*content);
  auto& scroll = pager->AddComponent<ui::ScrollView>();
  scroll.content = content->rectTransform();
  // Only sideways movement is left. Without inertia the content doesn't coast on after a drag and
  // work against the snapping, and clamping stops it at the first and last slots.
  scroll.vertical = false;
  scroll.inertia = false;
  scroll.movementType = ui::MovementType::Clamped;
  auto& snap = pager->AddComponent<ui::ScrollSnap>();
  // The tab loop compares against the same startPage, so the pager and the lit tab begin on the
  // same page.
  snap.startingScreen = bottom.startPage;
  bottom.scrollRect = &scroll;
  bottom.mainScrollSanp = &snap;
  bottom.scrollContent = content->rectTransform();
  PageHeroMenu& heroPage = MakePage<PageHeroMenu>(*content, 0, "PageHeroMenu", nullptr, false);
  PageHeroMenu::Build(heroPage);
  bottom.pageUIList.emplace_back(&heroPage);
  PageFarm& farmPage = MakePage<PageFarm>(*content, 1, "PageFarm", nullptr, false);
  PageFarm::Build(farmPage);
  bottom.pageUIList.emplace_back(&farmPage);
  // The village page is made active by this literal and not by startPage, so the two have to be
  // kept in step.
  PageIngame& village = MakePage<PageIngame>(*content, 2, "PageIngame", nullptr, true);
  auto side = Child(village.gameObject(), "SideUI");
  Stretch(*side);
  // The village's fields, from here to recoveryEfc, are filled before PageIngame::Build runs, so
  // it finds them set.
  village.sideUI = side.get();
  auto recovery = Child(village.gameObject(), "RecoveryEffect");
  Stretch(*recovery);
  auto& glow = recovery->AddComponent<ui::Image>();
  glow.color({0.4f, 1, 0.6f, 0.18f});
  glow.raycastTarget = false;
  recovery->SetActive(false);
  village.recoveryEffect = recovery.get();
  village.recoveryCG = &recovery->AddComponent<ui::CanvasGroup>();
  // Soft green motes rising while the heroes heal.
  auto motes = Child(*recovery, "RecoveryParticles");
  Stretch(*motes);
  auto& particles = motes->AddComponent<engine::ParticleSystem>();
  particles.main.loop = true;
  particles.main.duration = 2;
  particles.main.startLifetime = 1.5f;
  // Showing the recovery effect doesn't start the motes by itself; they have to be played through
  // recoveryEfc.
  particles.main.playOnAwake = false;
  particles.main.startColor = {0.5f, 1, 0.6f, 0.8f};
  village.recoveryEfc = &particles;
  PageIngame::Build(village);
  bottom.pageUIList.emplace_back(&village);
  PageStageLobby& stageMap = MakePage<PageStageLobby>(*content, 3, "PageStageLobby", nullptr, false);
  PageStageLobby::Build(stageMap);
  bottom.pageUIList.emplace_back(&stageMap);
  PageSubjugation& subjPage = MakePage<PageSubjugation>(*content, 4, "PageSubjugation", nullptr, false);
  PageSubjugation::Build(subjPage);
  bottom.pageUIList.emplace_back(&subjPage);

  // The bar slides as one: the tabs and everything standing on them.
  auto bar = Child(root, "Bar");
  Place(*bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBarHeight});
  // The tween sits on the bar, so all its children move with it, while the pager, a sibling, stays
  // put. The highest rect on the bar is the fly-ads button, whose top is 180 + 250 + 160 = 590
  // units up; a slide of 720 leaves it 130 below the edge.
  engine::tween::TweenAnimation& slide = AddSlideTween(*bar, 0, -kSlideDistance);
  BindSlideTween(slide, bottom);
  bottom.appearTween.emplace_back(&slide);

  auto sideButtons = Child(*bar, "SideButtons");
  // Pivot and anchor put the box outside the bar, 30 above its top edge and 30 in from the right:
  // it covers heights 210 to 410 on the screen.
  Place(*sideButtons, {1, 1}, {1, 1}, {1, 0}, {-30, 30}, {200, 200});
  bottom.sideBtnParent = sideButtons.get();
  auto create = Child(*sideButtons, "CreateUnitBtn");
  Stretch(*create);
  create->AddComponent<ui::Image>().color({0.4f, 0.73f, 0.42f, 1});
  Picture(*create, "Icon", "Bottom_Btn_CreateUnit", {0, 0}, {140, 140});
  bottom.createUnitBtn = &create->AddComponent<ui::Button>();
  create->AddComponent<TutorialRegister>().index = TutorialIdent::UnitCreate_Open;
  auto& look = create->AddComponent<ui::CanvasGroup>();
  // The same values ShowHideLook writes for "Hide", set by hand so that the button is neither seen
  // nor tappable before its animator has entered a state.
  look.alpha = 0;
  look.blocksRaycasts = false;
  look.interactable = false;
  anim::Animator& createAnim = Animate(*create, CreateButtonController());
  // The behaviour looks up the CanvasGroup on the animator's own object, so group and animator
  // must stay together on this one.
  createAnim.AddBehaviour(std::make_shared<ShowHideLook>());
  bottom.createUnitAnim = &createAnim;

  auto flyAds = Child(*bar, "FlyAdsBtn");
  // Starts at 180 + 250 = 430 units up, 20 above the top of the side buttons' box.
  Place(*flyAds, {1, 1}, {1, 1}, {1, 0}, {-30, 250}, {160, 160});
  bottom.flyAdsBtn = &FlyAdsButton::Build(*flyAds);

  auto quest = Child(*bar, "QuestWidget");
  Place(*quest, {0, 1}, {0, 1}, {0, 0}, {30, 30}, {520, 120});
  HUDQuestComponenet& questWidget = HUDQuestComponenet::Build(*quest);
  Stretch(questWidget.gameObject());
  // The reward button may be missing from the widget; then the icon is left out.
  if (ui::Button* reward = questWidget.questRewardBtn.get())
    Picture(reward->gameObject(), "Icon", "Bottom_Btn_Quest", {0, 0}, {96, 96});
  bottom.questBtn = &questWidget;

  // The tab bar: five toggles in one group that keeps one on, the village's on at first.
  auto tabs = Child(*bar, "Layout");
  Stretch(*tabs);
  tabs->AddComponent<ui::Image>().color({0.12f, 0.13f, 0.17f, 1});
  auto& row = tabs->AddComponent<ui::HorizontalLayoutGroup>();
  row.childControlWidth = true;
  row.childControlHeight = true;
  row.spacing = 4;
  bottom.layout = &row;
  auto& group = tabs->AddComponent<ui::ToggleGroup>();
  // The order must be that of the slots above. A surplus row fails to compile, but a missing one
  // would leave null names for MakeTab.
  static constexpr const char* kTabs[HUDBottom::PageCount][2] = {
      {"HeroTab", "Bottom_Tab_Hero"},
      {"FarmTab", "Bottom_Tab_Farm"},
      {"VillageTab", "Bottom_Tab_Village"},
      {"StageTab", "Bottom_Tab_Stage"},
      {"SubjugationTab", "Bottom_Tab_Subjugation"}};
  Tab made[HUDBottom::PageCount];
  for (int i = 0; i < HUDBottom::PageCount; ++i) {
    made[i] = MakeTab(*tabs, group, kTabs[i][0], kTabs[i][1], i == bottom.startPage);
    bottom.bottomToggles.emplace_back(made[i].toggle);
    bottom.toggleCenterTrans.emplace_back(made[i].centre);
  }
  // Tabs 0, 1, 3 and 4 get a lock component. Tab 2, the village, gets none, so there is always a
  // page that can be opened.
  bottom.heroBtn = &Lockable<BottomComponent>(made[0]);
  BottomComponent& farm = Lockable<BottomComponent>(made[1]);
  bottom.farmBtn = &farm;
  // The tutorials that open the hero and farm tabs point at their toggles.
  made[0].go->AddComponent<TutorialRegister>().index = TutorialIdent::HeroBtn;
  made[1].go->AddComponent<TutorialRegister>().index = TutorialIdent::FarmBtn;
  auto badge = Child(*made[1].go, "Treasure");
  // Pivoted at its foot and moved down 10, the 48 high badge overlaps the tab by 10 and stands 38
  // above it.
  Place(*badge, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, -10}, {200, 48});
  badge->AddComponent<ui::Image>().color({1, 0.76f, 0.03f, 1});
  ui::Text& badgeText = Kestovar::SharedPopups::AddText(*badge, "Text", {0, 0}, {200, 48}, 24);
  badgeText.raycastTarget = false;
  bottom.treasureObj = badge.get();
  bottom.treasureText = &badgeText;
  badge->SetActive(false);

  BottomStageComponent& stage = Lockable<BottomStageComponent>(made[3]);
  auto progress = Child(*made[3].go, "Progress");
  Place(*progress, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {200, 40});
  stage.progressText = &Kestovar::SharedPopups::AddText(*progress, "Text", {0, 0}, {200, 40}, 24);
  stage.progressText->raycastTarget = false;
  // TimeObj is the box around progressText, so hiding it hides the text as well.
  stage.TimeObj = progress.get();
  bottom.stageBtn = &stage;
  made[3].go->AddComponent<TutorialRegister>().index = TutorialIdent::StageBtn;

  BottomComponent& subjugation = Lockable<BottomComponent>(made[4]);
  bottom.shopBtn = &subjugation;
  // Over the locked tab only: it lies in the lock and takes the tap the toggle refuses.
  auto notice = Child(*subjugation.lockObj, "SubjLockBtn");
  Stretch(*notice);
  // Fully transparent, but unlike the shade it keeps its raycast setting, because the button needs
  // a graphic that can be hit.
  notice->AddComponent<ui::Image>().color({0, 0, 0, 0});
  bottom.subjLockBtn = &notice->AddComponent<ui::Button>();
  ui::Text& noticeText = Kestovar::SharedPopups::AddText(*notice, "Text", {0, 60}, {200, 40}, 22);
  noticeText.raycastTarget = false;
  bottom.subjugationLockText = &noticeText;
}
