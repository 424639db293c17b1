/*
 * Runs a timed dungeon battle on the village's field and lends it the screen while it lasts. The
 * show hides the HUD and two bottom tabs, pins the camera, hooks the wave counter and the
 * one-second timer slot, and only then starts the battle. Points, wave and remaining time live in
 * the player's dungeon data, and the page's texts follow them by subscription. The timer or a
 * confirmed exit leads to FinishRun, whose result popup hides the page when it closes, and the
 * hide hook undoes what the show changed. Each hero icon runs its own revival countdown, started
 * by an event from the dungeon.
 */
#include "battle_screens/PageDungeon.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/InGameDungeon.h"
#include "battle_screens/PopupDailyDungeonResult.h"
#include "battle_screens/PopupToastBattle.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/TimerSystem.h"
#include "core/Utility.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuest.h"
#include "screens/InGamePageUI.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameMode.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace {

// Each of these lookups yields null when a link in its chain is absent, for instance while another
// game mode is current, so callers test the result instead of the steps. They ask afresh on every
// call because the stage can change between runs.
InGameStage* VillageStage() {
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  return village ? village->curInGameStage.get() : nullptr;
}

InGameDungeon* VillageDungeon() {
  InGameStage* stage = VillageStage();
  return stage ? stage->ingameDungeon.get() : nullptr;
}

PanAndZoom* VillageCamera() {
  GameRoot* root = GameRoot::Instance();
  InGameMode* mode = root ? root->InGameSystem().CurInGame.get() : nullptr;
  return mode ? mode->IngameCamera() : nullptr;
}

DungeonData* Dungeon() {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  return mode ? mode->DungeonData().get() : nullptr;
}

// A quotient for a slider: a total of 0 shows an empty bar, never infinity or NaN.
float Share(int part, int total) {
  return total > 0 ? static_cast<float>(part) / static_cast<float>(total) : 0;
}

// What the page puts in the timer slot. Its type and page tell the page's own action apart, so that the
// hide clears the slot only while it still holds it.
struct DungeonTick {
  // Held as a Ref, so a tick that comes after the page has been destroyed finds null and does
  // nothing.
  engine::Ref<PageDungeon> page;
  void operator()() const {
    if (PageDungeon* p = page.get()) p->OnDungeonTime();
  }
};

}  // namespace

// ---- The hero icon

void DungeonHeroComponent::Set(int _heroIdx) {
  // The index is stored before the -1 exit. An icon set to -1 keeps its old picture and listener,
  // but the listener compares against heroIdx, so events for real heroes no longer wake it.
  heroIdx = _heroIdx;
  if (heroIdx == -1) return;
  auto heroes = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
  if (auto row = heroes ? heroes->GetData(heroIdx) : nullptr)
    if (heroIconImg)
      if (Kestovar::Config* config = Kestovar::Config::Instance())
        heroIconImg->sprite(config->GetUnitFaceImg(row->face_icon()));
  // One listener per icon: set again for the next run, it replaces the last run's.
  if (InGameDungeon* old = listened_.get()) old->HeroRevivalCooltime.RemoveListener(listener_);
  // An id of 0 goes with having no listener. It stays 0 when the village has no dungeon, and
  // listened_ is then null too, so the next Set and OnDestroy have nothing to remove.
  listener_ = 0;
  listened_ = VillageDungeon();
  if (InGameDungeon* d = listened_.get()) {
    engine::Ref<DungeonHeroComponent> self(this);
    // The event is shared by all icons, so each one filters by its own index. An event that
    // arrives during a countdown restarts it from the full wait. The shown value becomes -1, which
    // a running countdown can't reach, so the next Update is sure to write the text.
    listener_ = d->HeroRevivalCooltime.AddListener([self](int hero, int seconds) {
      DungeonHeroComponent* icon = self.get();
      if (!icon || hero != icon->heroIdx) return;
      icon->deltaTime = 0;
      icon->revival = true;
      icon->shownLeft_ = -1;
      icon->waitTime = static_cast<float>(seconds);
      if (icon->disableObj) icon->disableObj->SetActive(true);
    });
  }
}

void DungeonHeroComponent::Revival() {
  if (InGameDungeon* d = VillageDungeon()) d->RevivalHero(heroIdx);
}

// Elapsed time is tested before this frame's share is added, so the first frame shows the full
// wait, and a wait of 0 revives on the next Update. The flag drops before Revival() is called, so
// a new countdown begun from inside that call would not be wiped.
void DungeonHeroComponent::Update() {
  if (!revival) return;
  if (deltaTime >= waitTime) {
    revival = false;
    shownLeft_ = -1;
    if (disableObj) disableObj->SetActive(false);
    Revival();
    return;
  }
  // Only whole elapsed seconds are taken off: with a wait of 10 and 3.4 seconds gone, floor gives
  // 3 and the text reads 7. As elapsed is below the wait here, the result is above 0.
  const float left = waitTime - std::floor(deltaTime);
  if (textRevivalCooltime && left != shownLeft_) {
    shownLeft_ = left;
    // Whole values print without a decimal part. The general format serves a fractional waitTime,
    // which the field's type allows although the event sends whole seconds.
    textRevivalCooltime->text(left == std::floor(left) ? std::to_string(static_cast<long long>(left))
                                                       : engine::Format("{0}", left));
  }
  deltaTime += engine::Time::deltaTime();
}

// Removed from the dungeon that was actually subscribed to, not from a fresh lookup, which could
// return a different one by now.
void DungeonHeroComponent::OnDestroy() {
  if (InGameDungeon* d = listened_.get()) d->HeroRevivalCooltime.RemoveListener(listener_);
  listener_ = 0;
}

DungeonHeroComponent& DungeonHeroComponent::Build(engine::GameObject& parent, const char* name) {
  using Kestovar::SharedPopups;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {120, 120});
  auto& icon = box.AddComponent<DungeonHeroComponent>();
  icon.heroIconImg = &SharedPopups::AddImage(box, "Face", {0, 0}, {110, 110});
  engine::GameObject& dim = SharedPopups::AddBox(box, "Disable", {0, 0}, {120, 120});
  dim.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.6f});
  icon.textRevivalCooltime = &SharedPopups::AddText(dim, "Cooltime", {0, 0}, {110, 60}, 40);
  dim.SetActive(false);
  icon.disableObj = &dim;
  // The name is copied into a string because the factory below outlives this call, while the
  // pointer passed in may not. The factory builds the whole icon again under the new parent, so a
  // copy's refs point at its own face, dimmer and text and not at the model's.
  const std::string copyName = name;
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName.c_str()).gameObject();
  });
  return icon;
}

// ---- The page

void PageDungeon::Awake() {
  UIBase::Awake();
  daily_dungeon_admission_time = Kestovar::PlayerContext::Define("daily_dungeon_admission_time");
  engine::Ref<PageDungeon> self(this);
  if (btnExit)
    btnExit->onClick.AddListener([self] {
      if (self) self->OnClickExit();
    });
  // Without dungeon data the counters are never subscribed and keep their template text, while the
  // exit button wired above still works.
  DungeonData* data = Dungeon();
  if (!data) return;
  // Ties one counter to one text. The subscription ends with the page, and the text is captured as
  // a Ref in case the widget goes first.
  auto follow = [this](engine::rx::ReactiveProperty<int>& value, engine::Ref<engine::ui::Text> text) {
    value
        .Subscribe([text](const int& v) {
          if (text) text->text(std::to_string(v));
        })
        .AddTo(*this);
  };
  follow(data->NormalMonsterPoint, normalPointText);
  follow(data->MiddleMonsterPoint, middlePointText);
  follow(data->BossMonsterPoint, bossPointText);
  data->Wave
      .Subscribe([self](const int& wave) {
        if (PageDungeon* page = self.get(); page && page->waveText)
          page->waveText->text(Kestovar::SharedPopups::Format("str_daily_dungeon_wave", wave));
      })
      .AddTo(*this);
  // The clock follows the day's time too, so that a refill at the daily reset shows at once.
  data->RemainTime
      .Subscribe([self](const int&) {
        if (PageDungeon* page = self.get()) page->ShowTime();
      })
      .AddTo(*this);
}

// Grows the icon row to the number of heroes by cloning the first face: the template makes one, so
// a first run with four heroes adds three copies, and a later run reuses them. Call it before the
// show, because OnShowBefore hands selectHeroList to the dungeon.
void PageDungeon::Init(const std::vector<int>& _selectHeroList) {
  selectHeroList = _selectHeroList;
  if (!listDungeonHero.empty() && listDungeonHero.front()) {
    engine::GameObject& first = listDungeonHero.front()->gameObject();
    while (listDungeonHero.size() < selectHeroList.size()) {
      engine::Ref<engine::GameObject> copy = engine::Instantiate(first, first.transform().parent(), false);
      auto* icon = copy ? copy->GetComponent<DungeonHeroComponent>() : nullptr;
      // A failed copy must end the loop, since the list would not grow and the condition would
      // hold forever. The loop below then fills just the icons that exist.
      if (!icon) break;
      listDungeonHero.emplace_back(icon);
    }
  }
  for (size_t i = 0; i < selectHeroList.size() && i < listDungeonHero.size(); ++i)
    if (DungeonHeroComponent* icon = listDungeonHero[i].get()) {
      // A new run starts with every face lit.
      icon->revival = false;
      if (icon->disableObj) icon->disableObj->SetActive(false);
      icon->Set(selectHeroList[i]);
    }
}

void PageDungeon::OnShowBefore() {
  UIBase::OnShowBefore();
  GameRoot* root = GameRoot::Instance();
  if (HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr) {
    auto shown = [bottom](HUDBottom::BottomUIState tab) {
      const size_t i = static_cast<size_t>(tab);
      return i < bottom->pageUIList.size() && bottom->pageUIList[i] &&
             bottom->pageUIList[i]->gameObject().activeSelf();
    };
    // Read before the VisibleTab calls below, which would otherwise make the answer false every
    // time. OnHideBefore uses it to decide whether that tab comes back.
    subjugationTabShown_ = shown(HUDBottom::BottomUIState::Subjugation);
    bottom->VisibleTab(static_cast<int>(HUDBottom::BottomUIState::StageLobby), false);
    bottom->VisibleTab(static_cast<int>(HUDBottom::BottomUIState::Subjugation), false);
    bottom->OnOffScroll(false);
    bottom->SetLayoutVisible(false);
    bottom->SetSideBtnVisible(false);
  }
  // Real time, so the run's length on the result is not stretched or shortened by the battle's
  // time scale.
  starbattleTime = engine::Time::realtimeSinceStartup();
  runStopped_ = false;
  exitDialogOpen_ = false;
  dungeon = VillageDungeon();
  if (PanAndZoom* cam = VillageCamera()) {
    // Prefers the transform of the camera component and falls back to the controller's own.
    // Following, bounds checks and dragging are then switched off, as each of them could move the
    // view away from the pinned point.
    mainCamTF = cam->cam ? &cam->cam->transform() : &cam->transform();
    cam->EndFollow();
    cam->StopBoundsCheck(true);
    cam->FreezeMove(true);
  }
  checkCameraPos = true;
  // One extra pin at the end of this frame covers the frame of the show itself, whose LateUpdate
  // may not reach this page. From then on LateUpdate does the work.
  StartCoroutine(PinAtEndOfFrame());
  if (root) {
    if (HUD* hud = root->UISystem().GetUI<HUD>()) hud->gameObject().SetActive(false);
    if (HUDQuest* quest = root->UISystem().GetUI<HUDQuest>()) quest->gameObject().SetActive(false);
  }
  if (InGameDungeon* d = dungeon.get()) {
    // The page's handler replaces whatever an earlier run left.
    if (InGameDungeon* old = waveListened_.get()) old->MonsterWaveCnt.RemoveListener(this);
    engine::Ref<PageDungeon> self(this);
    d->MonsterWaveCnt.AddListener(this, [self](int remaining, int total) {
      if (PageDungeon* page = self.get()) page->OnWave(remaining, total);
    });
    waveListened_ = d;
    // Started after the wave listener is in place, so a count raised during Init already reaches
    // the slider.
    d->Init(selectHeroList);
  }
  if (root) root->TimerSystem().DungeonTimer = DungeonTick{engine::Ref<PageDungeon>(this)};
  ShowTime();
}

// The bar empties as monsters fall: 3 left of 12 gives 0.25 and the text "3 / 12". A total of 0
// shows an empty bar.
void PageDungeon::OnWave(int remaining, int total) {
  if (waveSlider) waveSlider->value(Share(remaining, total));
  if (waveMonsterText) waveMonsterText->text(engine::Format("{0} / {1}", remaining, total));
}

void PageDungeon::LateUpdate() {
  // After every other per-frame step, so that nothing moves the camera off the dungeon afterwards.
  if (checkCameraPos) PinCamera();
}

engine::Routine PageDungeon::PinAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  PinCamera();
}

void PageDungeon::PinCamera() {
  InGameDungeon* d = dungeon.get();
  engine::Transform* tf = mainCamTF.get();
  if (!d || !tf || !checkCameraPos) return;
  const engine::Vector3 field = d->transform().position();
  // Only x and y follow the field. The camera keeps its own z, and the position is written only
  // when it differs.
  const engine::Vector3 target{field.x, field.y, tf->position().z};
  if (tf->position() != target) tf->position(target);
}

void PageDungeon::OnDungeonTime() {
  DungeonData* data = Dungeon();
  if (!data) return;
  // The run ends on the step from 1 to 0, so later ticks at 0 only redraw the clock. Writing
  // RemainTime also fires the subscription made in Awake.
  if (data->RemainTime.Value() > 0) {
    data->RemainTime.Value(data->RemainTime.Value() - 1);
    if (data->RemainTime.Value() == 0) FinishRun();
  }
  ShowTime();
}

void PageDungeon::ShowTime() {
  DungeonData* data = Dungeon();
  const int left = data ? data->RemainTime.Value() : 0;
  if (remindTimeText) remindTimeText->text(Kestovar::Utility::GetTimeStringFormattingShort(left));
  // The full bar stands for the admission time: with 600 defined and 150 left it shows 0.25.
  if (remindTimeSlider) remindTimeSlider->value(Share(left, daily_dungeon_admission_time));
}

void PageDungeon::FinishRun() {
  if (runStopped_) return;
  // Set before anything else happens, because both the clock and the exit dialog lead here and
  // only the first may stop the battle and open the result.
  runStopped_ = true;
  GameRoot* root = GameRoot::Instance();
  // A time-out while the leave is asked closes the question: the run is over either way.
  if (exitDialogOpen_) {
    exitDialogOpen_ = false;
    if (auto* message = root ? root->UISystem().GetUI<Kestovar::PopupMessage>() : nullptr)
      if (message->gameObject().activeInHierarchy()) message->Hide();
  }
  if (InGameDungeon* d = VillageDungeon()) d->StopBattle();
  DungeonData* data = Dungeon();
  // Halves go to the even neighbour: 92.5 seconds become 92, and 93.5 become 94. The points are
  // read after StopBattle and copied into the popup's setup, so later changes to the data don't
  // alter the result.
  const int seconds = engine::RoundHalfEvenToInt(engine::Time::realtimeSinceStartup() - starbattleTime);
  const int normal = data ? data->NormalMonsterPoint.Value() : 0;
  const int middle = data ? data->MiddleMonsterPoint.Value() : 0;
  const int boss = data ? data->BossMonsterPoint.Value() : 0;
  if (!root) return;
  engine::Ref<PageDungeon> self(this);
  root->UISystem().OpenUI<PopupDailyDungeonResult>(
      [seconds, normal, middle, boss](PopupDailyDungeonResult& result) {
        result.Set(seconds, normal, middle, boss);
      },
      [self] {
        if (PageDungeon* page = self.get()) page->Hide();
      });
}

void PageDungeon::OnClickExit() {
  GameRoot* root = GameRoot::Instance();
  if (!root || runStopped_) return;
  engine::Ref<PageDungeon> self(this);
  // Each dialog gets its own number. A late callback from an earlier dialog carries an older
  // number and so can't clear the flag of a newer one. The clock keeps running while the question
  // is open.
  const int serial = ++exitDialogSerial_;
  exitDialogOpen_ = true;
  // However the dialog goes (yes, no, the back key), the page knows it is no longer open.
  auto closed = [self, serial] {
    if (PageDungeon* page = self.get(); page && page->exitDialogSerial_ == serial)
      page->exitDialogOpen_ = false;
  };
  root->UISystem().OpenUI<Kestovar::PopupMessage>(
      [self, serial](Kestovar::PopupMessage& popup) {
        using Kestovar::SharedPopups;
        popup.Show(
            SharedPopups::Text("str_daily_dungeon_exit_warning_name"),
            SharedPopups::Text("str_daily_dungeon_exit_warning_desc"), Kestovar::PopupMessage::Type::TWO_BTN,
            [self, serial] {
              PageDungeon* page = self.get();
              if (!page || page->exitDialogSerial_ != serial) return;
              // Cleared before FinishRun, which would otherwise find the flag set and hide the
              // popup whose own button is being handled.
              page->exitDialogOpen_ = false;
              // A yes after the run has stopped (the clock ran out first) stops and shows nothing again.
              page->FinishRun();
            },
            [self, serial] {
              if (PageDungeon* page = self.get(); page && page->exitDialogSerial_ == serial)
                page->exitDialogOpen_ = false;
            },
            "str_confirm", "str_cancel", true);
      },
      closed);
}

void PageDungeon::OnHideBefore() {
  UIBase::OnHideBefore();
  // Pinning stops first, so neither LateUpdate nor a pending end-of-frame step pulls the camera
  // back once it is released below.
  checkCameraPos = false;
  if (InGameStage* village = VillageStage()) {
    if (village->barracksEnd) village->barracksEnd->RefreshUnitGround();
    if (village->barracksSubjEnd) village->barracksSubjEnd->RefreshUnitGround();
  }
  if (InGameDungeon* d = dungeon.get()) {
    // Goes through the Ref taken at show time, so the dungeon that was started is the one ended,
    // even if the village now has another.
    d->EndBattle(true);
    d->MonsterWaveCnt.RemoveListener(this);
  }
  waveListened_ = nullptr;
  if (PanAndZoom* cam = VillageCamera()) {
    cam->StopBoundsCheck(false);
    cam->FreezeMove(false);
    // A zoom the run's banner began would pull the freed camera back onto the field.
    cam->EndFocus();
  }
  GameRoot* root = GameRoot::Instance();
  if (root) {
    if (auto* toast = root->UISystem().GetUI<PopupToastBattle>(); toast && toast->gameObject().activeSelf())
      toast->Hide();
    if (HUD* hud = root->UISystem().GetUI<HUD>()) hud->gameObject().SetActive(true);
    if (HUDQuest* quest = root->UISystem().GetUI<HUDQuest>()) quest->gameObject().SetActive(true);
    // The slot is shared. It is cleared only if it holds a DungeonTick for this very page, so an
    // action someone else has put there since survives.
    std::function<void()>& slot = root->TimerSystem().DungeonTimer;
    if (const DungeonTick* tick = slot.target<DungeonTick>(); tick && tick->page.get() == this)
      slot = nullptr;
    if (HUDBottom* bottom = root->UISystem().GetUI<HUDBottom>()) {
      bottom->VisibleTab(static_cast<int>(HUDBottom::BottomUIState::StageLobby), true);
      if (subjugationTabShown_)
        bottom->VisibleTab(static_cast<int>(HUDBottom::BottomUIState::Subjugation), true);
      bottom->SetLayoutVisible(true);
      bottom->OnOffScroll(true);
    }
  }
  // Whatever speed the run leaves behind, the village goes on at normal speed.
  engine::Time::timeScale(1.0f);
}

void PageDungeon::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageDungeon",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& page = root.AddComponent<PageDungeon>();
        // The standard show animator: the lobby's set-up (Init) runs before the show hook.
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page);
        engine::GameObject& top = SharedPopups::AddBox(root, "Top", {0, 800}, {1080, 280});
        page.remindTimeText = &SharedPopups::AddText(top, "RemainTime", {0, 100}, {400, 50}, 34);
        // Each slider sits on its own bar (a slider belongs to its fill's parent).
        engine::GameObject& timeBar = SharedPopups::AddBox(top, "TimeBar", {0, 60}, {700, 24});
        auto& timeFill = SharedPopups::AddImage(timeBar, "TimeFill", {0, 0}, {700, 24}, {0.3f, 0.8f, 1, 1});
        page.remindTimeSlider = &SharedPopups::AddSlider(timeFill);
        page.waveText = &SharedPopups::AddText(top, "Wave", {0, 10}, {400, 50}, 34);
        engine::GameObject& waveBar = SharedPopups::AddBox(top, "WaveBar", {0, -30}, {700, 24});
        auto& waveFill = SharedPopups::AddImage(waveBar, "WaveFill", {0, 0}, {700, 24}, {1, 0.4f, 0.3f, 1});
        page.waveSlider = &SharedPopups::AddSlider(waveFill);
        page.waveMonsterText = &SharedPopups::AddText(top, "WaveMonster", {0, -30}, {300, 36}, 26);
        // The three point counters.
        const char* names[] = {"NormalPoint", "MiddlePoint", "BossPoint"};
        engine::Ref<engine::ui::Text>* texts[] = {&page.normalPointText, &page.middlePointText,
                                                  &page.bossPointText};
        // The names and text slots run in parallel, so entry i of both must mean the same counter.
        // The boxes sit at x = -300, 0 and 300.
        for (int i = 0; i < 3; ++i) {
          engine::GameObject& box = SharedPopups::AddBox(top, names[i], {-300.0f + 300 * i, -90}, {240, 50});
          SharedPopups::AddImage(box, "Icon", {-80, 0}, {44, 44});
          *texts[i] = &SharedPopups::AddText(box, "Points", {30, 0}, {160, 44}, 28);
        }
        page.btnExit = &SharedPopups::AddButton(root, "BtnExit", {440, 620}, {160, 90});
        // One face per hero of the run; the first is the model of the others.
        engine::GameObject& heroes = SharedPopups::AddBox(root, "Heroes", {0, -820}, {1060, 140});
        auto& layout = heroes.AddComponent<engine::ui::HorizontalLayoutGroup>();
        layout.spacing = 6;
        layout.childForceExpandWidth = false;
        layout.childForceExpandHeight = false;
        page.listDungeonHero.emplace_back(&DungeonHeroComponent::Build(heroes, "DungeonHero"));
      },
      true);
}
