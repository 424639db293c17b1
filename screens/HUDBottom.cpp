/*
 * Keeps the tab toggles, the pager, the village camera and the surrounding buttons in step. Awake
 * resolves the typed pages and wires two buttons; the start routine waits for WaitComplete before
 * it connects the toggles and the pager. A tab change, tapped or requested through ChangePage,
 * passes from the toggle's event to OnChangeToggleValue and OnChangeToggleTab, which show or hide
 * the page and move the pager. Scrolling moves the camera through CoupleCamera, and
 * OnSelectionChangeEnd closes the move and runs the waiting callbacks. uiState, written when a tab
 * goes on, decides which side parts may show.
 */
#include "screens/HUDBottom.h"

#include <cmath>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "data/player/FarmData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/Era.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/routine/Delay.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDQuest.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/InGamePageUI.h"
#include "screens/Loading.h"
#include "screens/PageFarm.h"
#include "screens/PageHeroMenu.h"
#include "screens/PageIngame.h"
#include "screens/PageStageLobby.h"
#include "screens/PageSubjugation.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/CurrentVillage.h"
#include "village/FlyAdsButton.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameMode.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"
#include "village/PopupBarracksUnitList.h"

using Kestovar::SharedPopups;
using Kestovar::Utility;

namespace {

constexpr int kSubjugationContent = 10001;
// These numbers index bottomToggles, toggleAnims, pageUIList and toggleCenterTrans alike and equal
// the BottomUIState values, so a reordering has to change all of them together.
constexpr int kTabHero = 0;
constexpr int kTabFarm = 1;
constexpr int kTabInGame = 2;
constexpr int kTabStage = 3;
constexpr int kTabSubjugation = 4;

// Without a GameRoot the answer is false, so UpdateButtonState then locks the stage and farm tabs
// rather than opening them.
bool Cleared(const char* key) {
  auto* root = GameRoot::Instance();
  return root && root->TutorialSystem().IsClearTuto(key);
}

void Lock(BottomComponent* button, bool locked) {
  if (button) button->Set(locked);
}

// The era that opens subjugation: the value of its content row; none when a row is missing.
std::shared_ptr<Kestovar::EraData> SubjugationEra() {
  auto contents = Kestovar::PlayerContext::Table<Kestovar::ContentsOpen>();
  auto row = contents ? contents->GetData(kSubjugationContent) : nullptr;
  if (!row) return nullptr;
  auto eras = Kestovar::PlayerContext::Table<Kestovar::Era>();
  return eras ? eras->GetData(row->value()) : nullptr;
}

// With restart the state is played on layer 0 from time 0, its beginning; without it the
// animator's own defaults for Play apply. A missing animator is skipped.
void PlayState(const engine::Ref<engine::anim::Animator>& animator, const char* state, bool restart) {
  if (auto* a = animator.get()) {
    if (restart)
      a->Play(state, 0, 0.0f);
    else
      a->Play(state);
  }
}

// A tab's "Selected" or "Normal". The other trigger is taken back: a trigger left set in the state it
// names would fire later and undo the next change.
void SetTabTrigger(engine::anim::Animator& animator, bool on) {
  animator.ResetTrigger(on ? "Normal" : "Selected");
  animator.SetTrigger(on ? "Selected" : "Normal");
}

}  // namespace

HUDBottom::HUDBottom()
    : HUDSlide({HUDType::All, HUDType::OnlyBottom}, Kestovar::UISystem::START_PAGE_SORTING_NUMBER) {}

// ---- typed pages

PageStageLobby* HUDBottom::StageUI() const {
  return stageUI_.get();
}
// Replaces only the typed reference. pageUIList keeps its entry, and the tab changes go on showing
// and hiding the page from that list.
void HUDBottom::StageUI(PageStageLobby* page) {
  stageUI_ = page;
}
PageIngame* HUDBottom::IngameUI() const {
  return ingameUI_.get();
}
void HUDBottom::IngameUI(PageIngame* page) {
  ingameUI_ = page;
}
PageFarm* HUDBottom::FarmUI() const {
  return farmUI_.get();
}
void HUDBottom::FarmUI(PageFarm* page) {
  farmUI_ = page;
}
PageHeroMenu* HUDBottom::HeroUI() const {
  return heroUI_.get();
}
void HUDBottom::HeroUI(PageHeroMenu* page) {
  heroUI_ = page;
}
PageSubjugation* HUDBottom::SubjugationUI() const {
  return subjugationUI_.get();
}
void HUDBottom::SubjugationUI(PageSubjugation* page) {
  subjugationUI_ = page;
}

// Gives null outside the list, so callers need no range check: with five slots, both -1 (uiState
// before the first tab) and 5 return null.
InGamePageUI* HUDBottom::Page(int tab) const {
  return tab >= 0 && tab < static_cast<int>(pageUIList.size()) ? pageUIList[tab].get() : nullptr;
}

// ---- life

void HUDBottom::Awake() {
  UIBase::Awake();
  // A slot the layout does not fill leaves its reference as it was set.
  const int pages = static_cast<int>(pageUIList.size());
  // Each slot is read only when the list reaches it. With three pages, indices 0 to 2 are resolved
  // and the stage map and subjugation references stay untouched.
  if (pages > kTabStage) stageUI_ = pageUIList[kTabStage].As<PageStageLobby>();
  if (pages > kTabInGame) ingameUI_ = pageUIList[kTabInGame].As<PageIngame>();
  if (pages > kTabFarm) farmUI_ = pageUIList[kTabFarm].As<PageFarm>();
  if (pages > kTabHero) heroUI_ = pageUIList[kTabHero].As<PageHeroMenu>();
  if (pages > kTabSubjugation) subjugationUI_ = pageUIList[kTabSubjugation].As<PageSubjugation>();
  if (auto* caption = subjugationLockText.get())
    caption->text(SharedPopups::Text("str_era_short_name_2") + " " + SharedPopups::Text("str_open"));
  // The listeners hold a Ref and test it at each call instead of relying on a raw this.
  engine::Ref<HUDBottom> self(this);
  if (auto* button = createUnitBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OpenUnitList();
    });
  if (auto* button = subjLockBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickSubjLock();
    });
}

void HUDBottom::Start() {
  StartCoroutine(StartRoutine());
}

// Plays the tab animation that OnChangeToggleValue stored while the bar was inactive. The treasure
// watch is renewed only after the start routine has finished, because that routine makes the first
// subscriptions itself and a second set would refresh the badge twice.
void HUDBottom::OnEnable() {
  UIBase::OnEnable();
  InvokeOnce(toggleAnim);
  // The subscriptions went with the last disable.
  if (started_) WatchTreasure();
}

void HUDBottom::OnDisable() {
  UIBase::OnDisable();
  // The container stays in use after Clear: the next OnEnable adds fresh subscriptions to it.
  disposables.Clear();
}

// Undoes the registration made in StartRoutine, with the same fallback: the screen's own manager
// first, else the one of the GameRoot.
void HUDBottom::OnDestroy() {
  disposables.Clear();
  if (Kestovar::UISystem* ui = Manager()) {
    ui->RemoveLocalizeRefresh(this);
  } else if (GameRoot* root = GameRoot::Instance()) {
    root->UISystem().RemoveLocalizeRefresh(this);
  }
}

void HUDBottom::CustomSortingOrder() {
  UIBase::CustomSortingOrder();
  ApplyNormalOrder();
}

engine::Routine HUDBottom::StartRoutine() {
  auto ready = [this] { return WaitComplete; };
  // Everything below depends on the village: the camera and the two grounds are read once here, so
  // WaitComplete must not be set before they exist.
  co_await engine::WaitUntil{ready};

  if (auto* snap = mainScrollSanp.get()) snap->startingScreen = startPage;
  if (auto* button = flyAdsBtn.get()) button->Init();
  if (auto* quest = questBtn.get()) quest->Init();
  GameRoot* root = GameRoot::Instance();
  Kestovar::UISystem* ui = Manager();
  if (!ui && root) ui = &root->UISystem();
  if (ui) ui->AddLocalizeRefresh(this);
  UpdateButtonState();
  if (root)
    if (InGameMode* mode = root->InGameSystem().CurInGame.get()) mainCam = mode->IngameCamera();
  engine::Ref<HUDBottom> self(this);
  if (ui) {
    auto arrived = [self](Kestovar::UIBase& screen) {
      if (self) self->hudQuest = &screen.gameObject();
    };
    // The column may be returned at once or arrive later through the handler; both ways fill
    // hudQuest, and QuestColumn looks again if neither has.
    if (HUDQuest* column = ui->GetUI<HUDQuest>(arrived)) hudQuest = &column->gameObject();
  }
  // Without a stage both targets stay empty, and the farm and subjugation tabs then end the
  // camera's follow instead of starting one.
  if (InGameStage* stage = Kestovar::CurrentStage()) {
    farmTrans = stage->IngameFarmRoot();
    subjugationTrans = stage->IngameSubjuiceRoot();
  }
  if (auto* scroll = scrollRect.get())
    scroll->onValueChanged.AddListener([self](engine::Vector2) {
      if (self) self->OnScrollValueChanged();
    });
  WatchTreasure();
  co_await engine::WaitForEndOfFrame{};

  toggleAnims.clear();
  // The start shows the village page and hides the others; no tab sound for it.
  soundMute = true;
  for (int i = 0; i < static_cast<int>(bottomToggles.size()); ++i) {
    engine::ui::Toggle* toggle = bottomToggles[i].get();
    // An entry is added even for a missing toggle, so the list keeps the tab numbering. It must be
    // added before the call below, whose animation step reads this very entry.
    toggleAnims.emplace_back(toggle ? toggle->GetComponent<engine::anim::Animator>() : nullptr);
    if (toggle)
      toggle->onValueChanged.AddListener([self, i](bool on) {
        if (self) self->OnChangeToggleValue(on, i);
      });
    // The handler is called directly, without touching the toggle: index 2 runs as on, every other
    // index as off.
    OnChangeToggleValue(i == kTabInGame, i);
  }
  soundMute = false;
  if (auto* snap = mainScrollSanp.get()) {
    // Connected after the loop, so nothing the pager raises during the initial tab setup reaches
    // these handlers.
    snap->onSelectionChangeStart.AddListener([self] {
      if (self) self->OnSelectionChangeStart();
    });
    snap->onSelectionChangeEnd.AddListener([self](int page) {
      if (self) self->OnSelectionChangeEnd(page);
    });
  }
  started_ = true;
  // Counts real time, unlike BoundsRestoreDelay, which runs on the game clock. The tab may have
  // changed meanwhile, hence the new test of uiState before the button is shown.
  co_await engine::WaitForSecondsRealtime{0.5f};

  if (uiState == kTabInGame) PlayState(createUnitAnim, "Show", false);
  if (PanAndZoom* cam = mainCam.get()) cam->StopBoundsCheck(false);
}

// ---- tabs

void HUDBottom::OnChangeToggleValue(bool on, int tab) {
  // Switching tabs raises one event for the tab going off and one for the tab going on; testing on
  // gives a single sound. It is also skipped while the loading screen's object is active.
  if (on && !soundMute) {
    GameRoot* root = GameRoot::Instance();
    ::Loading* loading = root ? root->Loading.get() : nullptr;
    const bool covered = loading && loading->gameObject().activeInHierarchy();
    if (!covered)
      if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(TabSound);
  }
  OnChangeToggleTab(tab, on);
  // Stored instead of run directly, so that an inactive bar can play it in OnEnable. The size test
  // covers a change that comes before the start routine has filled toggleAnims.
  toggleAnim = [this, tab, on] {
    if (tab < static_cast<int>(toggleAnims.size()))
      if (auto* animator = toggleAnims[tab].get()) SetTabTrigger(*animator, on);
  };
  if (gameObject().activeInHierarchy()) InvokeOnce(toggleAnim);
  RefreshTreasure();
}

// Going off only hides the page. The pager, the camera and the side parts are moved by the tab
// that goes on, so the order of the two events does not matter to them.
void HUDBottom::OnChangeToggleTab(int tab, bool on) {
  if (!on) {
    if (InGamePageUI* page = Page(tab)) page->Hide();
    return;
  }
  // OnSelectionChangeEnd switched the view off after the last move; it has to be on again for this
  // one.
  if (auto* scroll = scrollRect.get()) scroll->enabled(true);
  if (isSmoothScroll) {
    if (auto* snap = mainScrollSanp.get()) snap->GoToScreen(tab);
  } else {
    // A jump completes the move here, so the callback has run before uiState names the new tab and
    // before the new page's Show.
    if (auto* snap = mainScrollSanp.get()) snap->JumpToScreen(tab);
    InvokeOnce(onPageMoveEnd);
  }
  // A jump request counts for one tab change; the next one scrolls unless ChangePage asks
  // otherwise.
  isSmoothScroll = true;
  // Must be set before SetSideBtnVisible below, which reads the page from uiState and not from an
  // argument.
  uiState = tab;
  if (InGamePageUI* page = Page(tab)) page->Show();
  // Only the farm and subjugation tabs have a ground to follow. Any other tab, or a missing
  // ground, ends the follow so that the pager's scroll can place the camera.
  if (PanAndZoom* cam = mainCam.get()) {
    engine::Transform* target = tab == kTabFarm          ? farmTrans.get()
                                : tab == kTabSubjugation ? subjugationTrans.get()
                                                         : nullptr;
    if (target)
      cam->FollowCameraPos(target, cam->zoomOutSize, PanAndZoom::FollowType::Farm);
    else
      cam->EndFollow();
  }
  // The delayed call captures the animator reference and this flag by value, so a further tab
  // change within those two frames does not alter what it plays.
  const bool village = tab == kTabInGame;
  engine::Ref<engine::anim::Animator> button = createUnitAnim;
  // Two frames on: the page move has begun by then. A bar out of sight takes the request at once.
  if (gameObject().activeInHierarchy())
    engine::Delay::AfterFrames(*this, 2,
                               [button, village] { PlayState(button, village ? "Show" : "Hide", village); });
  else
    PlayState(button, village ? "Show" : "Hide", village);
  if (village)
    if (InGameStage* stage = Kestovar::CurrentStage())
      if (InGameBarracksEnd* ground = stage->BarracksEnd()) ground->RefreshHeroSlot();
  SetSideBtnVisible(true);
  ShowQuestColumn(tab == kTabFarm || tab == kTabInGame || tab == kTabSubjugation);
}

// Works by switching toggles; the page move itself follows from their events. A tab out of range,
// such as 5 with five toggles, logs a warning and drops the callback without running it.
void HUDBottom::ChangePage(int tab, bool smooth, std::function<void()> onEndCallback) {
  if (tab < 0 || tab >= static_cast<int>(bottomToggles.size())) {
    KvLog::LogWarning("HUDBottom.ChangePage: no tab " + std::to_string(tab));
    return;
  }
  soundMute = true;
  isSmoothScroll = smooth;
  // A call without a callback leaves one that is still waiting in place.
  if (onEndCallback) onPageMoveEnd = std::move(onEndCallback);
  // In an active bar the group turns the old toggle off by itself, so setting the new one is
  // enough.
  if (layout && layout->gameObject().activeInHierarchy()) {
    if (auto* toggle = bottomToggles[tab].get()) toggle->isOn(true);
  } else {
    // Outside an active group no toggle turns another off: every one is set.
    for (int i = 0; i < static_cast<int>(bottomToggles.size()); ++i)
      if (auto* toggle = bottomToggles[i].get()) toggle->isOn(i == tab);
  }
  soundMute = false;
}

// show is only a permission: the page and the opened contents have their say too. With show true,
// the hero tab (0) still hides all three parts, while the subjugation tab (4) shows the container,
// and the flying-ad button if that content is open, but never the quest widget.
void HUDBottom::SetSideBtnVisible(bool show) {
  using Open = ProjectUtility::ContentsOpenType;
  const bool onPage = uiState == kTabFarm || uiState == kTabInGame || uiState == kTabSubjugation;
  const bool visible = show && onPage;
  Utility::SetActiveCheck(sideBtnParent.get(), visible);
  if (auto* button = flyAdsBtn.get())
    button->SetVisible(visible && ProjectUtility::IsContentsOpen(Open::AdsFly));
  if (auto* quest = questBtn.get())
    Utility::SetActiveCheck(&quest->gameObject(), visible &&
                                                      ProjectUtility::IsContentsOpen(Open::UnitUpgrade) &&
                                                      uiState != kTabSubjugation);
}

// The refresh runs as a coroutine, which needs an active object; a bar shown under an inactive
// parent therefore skips it.
void HUDBottom::SetLayoutVisible(bool value) {
  if (auto* bar = layout.get()) bar->gameObject().SetActive(value);
  if (value && gameObject().activeInHierarchy()) StartCoroutine(ToggleRefresh());
}

engine::Routine HUDBottom::ToggleRefresh() {
  co_await engine::WaitForEndOfFrame{};
  // Raising each toggle's event with its current value sends it through the usual handlers, so
  // pages, pager, camera and side buttons are set again without any toggle changing. The mute
  // keeps the tab that is on from sounding.
  soundMute = true;
  for (const auto& ref : bottomToggles)
    if (engine::ui::Toggle* toggle = ref.get()) toggle->onValueChanged.Invoke(toggle->isOn());
  soundMute = false;
}

// Switches dragging and snapping together. A later tab change turns only the scroll view back on;
// the snap stays off until this is called with true.
void HUDBottom::OnOffScroll(bool value) {
  if (auto* scroll = scrollRect.get()) scroll->enabled(value);
  if (auto* snap = mainScrollSanp.get()) snap->enabled(value);
}

// Changes only the page object's activity: neither Show nor Hide runs, and uiState and the toggles
// stay as they are.
void HUDBottom::VisibleTab(int tab, bool visible) {
  if (InGamePageUI* page = Page(tab)) page->gameObject().SetActive(visible);
}

// Tries the typed lookup again in case Awake left the stage map empty. The stage tab is unlocked
// even without a map; the result is then false, otherwise what StageRefresh returns.
bool HUDBottom::RefreshStage() {
  if (!stageUI_ && Page(kTabStage)) stageUI_ = pageUIList[kTabStage].As<PageStageLobby>();
  if (BottomStageComponent* button = stageBtn.get()) button->Set(false);
  PageStageLobby* map = stageUI_.get();
  return map ? map->StageRefresh() : false;
}

// Sets four locks from the current progress: stage and farm by cleared tutorials, heroes and
// subjugation by opened contents. The single lock and unlock methods below test no condition, so a
// later call here can replace what they set.
void HUDBottom::UpdateButtonState() {
  using Open = ProjectUtility::ContentsOpenType;
  Lock(stageBtn.get(), !Cleared("1"));
  Lock(heroBtn.get(), !ProjectUtility::IsContentsOpen(Open::ShopHeroGacha));
  Lock(farmBtn.get(), !Cleared("2"));
  Lock(shopBtn.get(), !ProjectUtility::IsContentsOpen(Open::OpenSubjugation));
  // When the content or era row is missing, the lock caption keeps its previous text.
  if (auto era = SubjugationEra())
    if (BottomComponent* button = shopBtn.get())
      button->SetLockText(SharedPopups::Text(era->short_name()) + " " + SharedPopups::Text("str_open"));
}

void HUDBottom::LockStageBtn() {
  if (auto* button = stageBtn.get()) button->Lock();
}
void HUDBottom::UnlockStage() {
  if (auto* button = stageBtn.get()) button->UnLock();
}
void HUDBottom::UnlockFarm() {
  if (auto* button = farmBtn.get()) button->UnLock();
}
void HUDBottom::UnlockHero() {
  if (auto* button = heroBtn.get()) button->UnLock();
}
void HUDBottom::UnlockSubjugation() {
  if (auto* button = shopBtn.get()) button->UnLock();
}

// The era name is looked up at the first tap and kept. If a row is missing nothing is stored, so
// the next tap tries again. The toast handler copies the finished notice and needs nothing else
// from this call.
void HUDBottom::OnClickSubjLock() {
  if (subjOpenEraName.empty()) {
    auto era = SubjugationEra();
    if (!era) return;
    subjOpenEraName = SharedPopups::Text(era->name());
  }
  const std::string notice = SharedPopups::Format("str_subjugation_open_notice", subjOpenEraName);
  Kestovar::UISystem* ui = Manager();
  if (!ui)
    if (GameRoot* root = GameRoot::Instance()) ui = &root->UISystem();
  if (ui)
    ui->OpenUI<Kestovar::PopupToastmessage>(
        [notice](Kestovar::PopupToastmessage& toast) { toast.ShowToast(notice); });
}

void HUDBottom::OpenUnitList() {
  Kestovar::UISystem* ui = Manager();
  if (!ui)
    if (GameRoot* root = GameRoot::Instance()) ui = &root->UISystem();
  if (ui) ui->OpenUI<PopupBarracksUnitList>([](PopupBarracksUnitList& list) { list.InitGlobal(); });
}

// ---- the treasure badge and the quest column

void HUDBottom::WatchTreasure() {
  // Adds a new pair of subscriptions at every call, so the earlier ones must have been cleared, as
  // OnDisable does. Without a farm record nothing is watched.
  StageData* stage = Kestovar::PlayerContext::Stage();
  FarmData* farm = stage ? stage->FarmState.get() : nullptr;
  if (!farm) return;
  // The hunt starts and ends while any tab is on: the badge follows the record, not only the tabs.
  engine::Ref<HUDBottom> self(this);
  auto refresh = [self](const bool&) {
    if (self) self->RefreshTreasure();
  };
  disposables.Add(farm->TreasureOpenProperty.Subscribe(refresh));
  disposables.Add(farm->TreasureDoneProperty.Subscribe(refresh));
}

void HUDBottom::RefreshTreasure() {
  StageData* stage = Kestovar::PlayerContext::Stage();
  FarmData* farm = stage ? stage->FarmState.get() : nullptr;
  const bool open = farm && farm->TreasureOpenProperty.Value();
  const bool done = farm && farm->TreasureDoneProperty.Value();
  // A missing farm record counts as neither open nor done and hides the badge.
  if (!open && !done) {
    Utility::SetActiveCheck(treasureObj.get(), false);
    return;
  }
  // Open wins when both flags are set. With open false and done true the badge shows the
  // completion text, but only while the farm toggle is off: on the farm page itself it would be
  // redundant.
  if (auto* text = treasureText.get())
    text->text(SharedPopups::Text(open ? "str_farm_treasure_start" : "str_farm_treasure_complete"));
  const engine::ui::Toggle* farmTab =
      bottomToggles.size() > static_cast<size_t>(kTabFarm) ? bottomToggles[kTabFarm].get() : nullptr;
  Utility::SetActiveCheck(treasureObj.get(), !(farmTab && farmTab->isOn()));
}

engine::GameObject* HUDBottom::QuestColumn() {
  // The screen manager keeps one load waiter: another screen's may have taken the place of ours.
  if (!hudQuest) {
    Kestovar::UISystem* ui = Manager();
    if (!ui)
      if (GameRoot* root = GameRoot::Instance()) ui = &root->UISystem();
    if (HUDQuest* column = ui ? ui->GetUI<HUDQuest>() : nullptr) hudQuest = &column->gameObject();
  }
  return hudQuest.get();
}

void HUDBottom::ShowQuestColumn(bool show) {
  Utility::SetActiveCheck(QuestColumn(), show);
}

// ---- the pager and the camera

float HUDBottom::BoundsWidth() const {
  // The sum of the absolute bounds is the width as long as they lie on either side of zero: -5 and
  // 5 give 10. Without a camera it is 0.
  const PanAndZoom* cam = mainCam.get();
  return cam ? std::fabs(cam->boundMinX) + std::fabs(cam->boundMaxX) : 0;
}

void HUDBottom::SetCameraX(float x) {
  PanAndZoom* cam = mainCam.get();
  engine::Camera* camera = cam ? cam->cam.get() : nullptr;
  if (!camera) return;
  engine::Transform& t = camera->transform();
  const engine::Vector3 at = t.position();
  t.position({x, at.y, at.z});
}

// The move is marked even for the ignored first change, so OnSelectionChangeEnd still brings the
// camera to the final position.
void HUDBottom::OnScrollValueChanged() {
  scrolledThisMove_ = true;
  if (firstScroll) {
    firstScroll = false;
    return;
  }
  CoupleCamera();
}

void HUDBottom::CoupleCamera() {
  PanAndZoom* cam = mainCam.get();
  const engine::ui::ScrollView* scroll = scrollRect.get();
  if (!cam || !scroll) return;
  // The check has to be off first, since the pager sends the camera far beyond the bounds: with
  // bounds of -5 and 5 the hero page puts it at -40.
  cam->StopBoundsCheck(true);
  const float w = BoundsWidth();
  const engine::ui::ScrollSnap* snap = mainScrollSanp.get();
  const int n = snap && snap->PageCount() > 0 ? snap->PageCount() : PageCount;
  const float p = scroll->horizontalNormalizedPosition();
  // The village and stage-map pages share the camera's middle: the last quarter runs one page late.
  const float shifted = p >= 0.75f ? p - 0.25f : p;
  // With five pages and w = 10 this is shifted * 80 - 40. The page stops at p = 0, 0.25, 0.5, 0.75
  // and 1 give x = -40, -20, 0, 0 and 20; the 4 * w term is what puts the village at 0.
  SetCameraX(shifted * (2 * w * static_cast<float>(n - 1)) - 4 * w);
  boundsRestorePending_ = true;
  boundsRestoreStart_ = engine::Time::time();
}

void HUDBottom::Update() {
  if (!boundsRestorePending_) return;
  // The small tolerance absorbs rounding in the clock's difference, so a wait that is a hair short
  // of the delay does not cost another frame.
  if (engine::Time::time() - boundsRestoreStart_ + 1e-6 < BoundsRestoreDelay) return;
  boundsRestorePending_ = false;
  if (PanAndZoom* cam = mainCam.get()) cam->StopBoundsCheck(false);
}

void HUDBottom::OnSelectionChangeStart() {
  isScrolling_ = true;
}

void HUDBottom::OnSelectionChangeEnd(int page) {
  // The move's last step lands after the view has reported its frame, and the view goes off below:
  // the camera takes the final position now, as the view would have reported it.
  if (scrolledThisMove_) CoupleCamera();
  scrolledThisMove_ = false;
  GameRoot* root = GameRoot::Instance();
  // Outside a battle the bounds return at once; during one, that is left to the delayed restore in
  // Update.
  if (!(root && root->IsPlayingBattle))
    if (PanAndZoom* cam = mainCam.get()) cam->StopBoundsCheck(false);
  // This callback runs while the scrolling flag is not yet lowered; OnChangePage, below, runs
  // after it is and after the scroll view has been switched off.
  InvokeOnce(onPageMoveEnd);
  isScrolling_ = false;
  // The pages take no drag until the next tab change.
  if (auto* scroll = scrollRect.get()) scroll->enabled(false);
  // Taken out and emptied before the call, so a callback that sets a new OnChangePage for the next
  // move does not have it erased.
  std::function<void(int)> change = std::move(OnChangePage);
  OnChangePage = nullptr;
  if (change) change(page);
}

void HUDBottom::OnCameraSwipeStart(engine::Vector2) {
  engine::PointerEventData data;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  data.position = {pointer.x, pointer.y};
  if (auto* snap = mainScrollSanp.get()) snap->OnBeginDrag(&data);
}

void HUDBottom::OnCameraSwipe(engine::Vector2 delta) {
  engine::PointerEventData data;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  data.position = {pointer.x, pointer.y};
  data.delta = delta;
  if (auto* snap = mainScrollSanp.get()) snap->OnDrag(&data);
  engine::ui::RectTransform* content = scrollContent.get();
  engine::ui::ScrollView* scroll = scrollRect.get();
  engine::ui::Canvas* own = canvas();
  engine::ui::RectTransform* canvasRect = own ? own->gameObject().rectTransform() : nullptr;
  if (!content || !scroll || !canvasRect) return;
  engine::Vector3 world;
  if (!engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(*canvasRect, {delta.x, 0},
                                                                            nullptr, world))
    return;
  const engine::Vector3 local = content->InverseTransformVector(world);
  const engine::Vector2 at = content->anchoredPosition();
  content->anchoredPosition({at.x + local.x * scroll->scrollSensitivity * 0.5f, at.y + local.y});
  PanAndZoom* cam = mainCam.get();
  if (!cam) return;
  cam->StopBoundsCheck(true);
  const float w = BoundsWidth();
  SetCameraX(2 * w * scroll->horizontalNormalizedPosition() / 0.6666667f - w);
}

void HUDBottom::OnCameraSwipeEnd(engine::Vector2) {
  engine::PointerEventData data;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  data.position = {pointer.x, pointer.y};
  if (auto* snap = mainScrollSanp.get()) snap->OnEndDrag(&data);
}

// ---- positions and small calls

engine::Vector3 HUDBottom::GetHeroBtnPos() const {
  // A missing centre yields the zero vector here and in GetShopBtnPos, whereas the getters that
  // return a Transform give null.
  engine::Transform* centre =
      toggleCenterTrans.size() > kTabHero ? toggleCenterTrans[kTabHero].get() : nullptr;
  return centre ? centre->position() : engine::Vector3{0, 0, 0};
}

engine::Vector3 HUDBottom::GetShopBtnPos() const {
  engine::Transform* centre =
      toggleCenterTrans.size() > kTabSubjugation ? toggleCenterTrans[kTabSubjugation].get() : nullptr;
  return centre ? centre->position() : engine::Vector3{0, 0, 0};
}

engine::Transform* HUDBottom::GetFarmBtnPos() const {
  return toggleCenterTrans.size() > kTabFarm ? toggleCenterTrans[kTabFarm].get() : nullptr;
}

engine::Transform* HUDBottom::GetCreateBtnPos() const {
  engine::ui::Button* button = createUnitBtn.get();
  return button ? &button->transform() : nullptr;
}

engine::Transform* HUDBottom::GetQuestComponent() const {
  HUDQuestComponenet* quest = questBtn.get();
  return quest ? quest->GetQuestBtnTrans() : nullptr;
}

BottomComponent* HUDBottom::GetHeroBtn() const {
  return heroBtn.get();
}

void HUDBottom::SetQuestShow(bool show) {
  if (auto* quest = questBtn.get()) quest->ShowQuest(show);
}

// The input sizes must be computed before the two SetLayout calls, which place the children from
// them. Doing it here lets a caller read button positions without waiting for the next layout
// pass.
void HUDBottom::RefreshLayout() {
  engine::ui::HorizontalLayoutGroup* bar = layout.get();
  if (!bar) return;
  bar->CalculateLayoutInputHorizontal();
  bar->CalculateLayoutInputVertical();
  bar->SetLayoutHorizontal();
  bar->SetLayoutVertical();
}

// Touches animations only: no page, pager or uiState changes. A missing toggle counts as off, and
// tabs beyond the filled part of toggleAnims are skipped.
void HUDBottom::RefreshButtonAni() {
  for (int i = 0; i < static_cast<int>(bottomToggles.size()); ++i) {
    const engine::ui::Toggle* toggle = bottomToggles[i].get();
    const bool on = toggle && toggle->isOn();
    if (i < static_cast<int>(toggleAnims.size()))
      if (auto* animator = toggleAnims[i].get()) SetTabTrigger(*animator, on);
    if (i == kTabInGame) PlayState(createUnitAnim, on ? "Show" : "Hide", on);
  }
}

void HUDBottom::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(std::string(uiPath.Path), "HUDBottom", &HUDBottom::BuildTemplate, true);
}
