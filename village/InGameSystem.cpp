/*
 * Switches game scenes behind the loading overlay, resets a player's progress for a new game, and
 * decides what opens once the village is ready. ChangeMode clears firstInit when the scene has
 * loaded, which lets the next InitPopups open the launch popups again. InitPopups then looks at
 * tutorial progress and either leaves the player in the village or queues a step that runs the
 * intro. Callbacks that may run later hold a reference to GameRoot and test it before use.
 */
#include "village/InGameSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BuffSystem.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SceneSystem.h"
#include "core/SoundPlayer.h"
#include "data/player/BarracksData.h"
#include "data/player/FarmData.h"
#include "data/player/FlyAdsData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/ConfigEnums.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Preferences.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/DailyContentsSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/NavigatorSystem.h"
#include "progression/PopupAttendanceSystem.h"
#include "progression/QuestGuideSystem.h"
#include "progression/QuestSystem.h"
#include "screens/HUDQuest.h"
#include "screens/Loading.h"
#include "screens/PageIntro.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupOfflineReward.h"

using Kestovar::PlayerContext;

namespace {

constexpr const char* kMainBgm = "bgm_vorel_main";

// The time is stored as its tick count in decimal text. It is written on a new-game reset and on a
// launch where tutorial "1" is not cleared.
void WriteStageClearTime() {
  engine::Preferences::SetString("save_stage_clear_time", std::to_string(TimeSystem::GetCurTime().Ticks()));
}

void PlayMainBgm() {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlayBGM(kMainBgm, true);
}

// The record counter of a fixed special-draw hero follows the older preference flag once.
void CarryFixHeroFlag(UserDataSystem& user, const char* key, Kestovar::ConfigEnums::RecordCountKeys counter) {
  // The counter is raised only while it is 0, so a set flag turns 0 into 1 and later launches
  // leave it alone.
  const int idx = static_cast<int>(counter);
  if (engine::Preferences::GetInt(key, 0) != 0 && user.GetRecordCount(idx) == 0) user.AddRecordCount(idx, 1);
}

}  // namespace

void InGameSystem::RegisteInGame(InGameMode* mode) {
  CurInGame = mode;
}

// ---- Mode changes

void InGameSystem::ChangeMode(GameType type, std::function<void()> action) {
  engine::Assets::CollectGarbage();
  StartGame(type, [this, action = std::move(action)] {
    // The flag is cleared before the action runs, so an action that leads to InitPopups already
    // gets the launch popups.
    firstInit = false;
    if (action) action();
  });
}

void InGameSystem::StartGame(GameType type, std::function<void()> callback) {
  auto* root = GameRoot::Instance();
  // Without a GameRoot no scene is loaded and the callback does not run.
  if (!root) return;
  if (auto* loading = root->Loading.get()) {
    // The black overlay serves both a player who has yet to clear tutorial "1" and one who is
    // replaying the early tutorial.
    if (IsPlayTutorial() || !root->TutorialSystem().IsClearTuto("1"))
      loading->ShowBlack();
    else
      loading->Show(true);
  }
  root->SceneSystem().ChangeScene(type, std::move(callback));
}

bool InGameSystem::IsPlayTutorial() const {
  auto* root = GameRoot::Instance();
  auto* stage = PlayerContext::Stage();
  if (!root || !stage) return false;
  const TutorialSystem& tutorial = root->TutorialSystem();
  // With "1" cleared, "2" open and no stage cleared, 2 units still count as a replay and 3 do not.
  return tutorial.IsClearTuto("1") && !tutorial.IsClearTuto("2") && stage->GetClearCount() <= 0 &&
         stage->UnitList.Count() < 3;
}

void InGameSystem::ResetPlayerPrefs() {
  engine::Preferences::SetInt("PackageRollingOrder", 1);
  engine::Preferences::SetInt("saveKeyBattleAutoRespawn", 0);
  engine::Preferences::SetInt("saveKeyBattleSpeed", 0);
  engine::Preferences::SetInt("saveKeyBattleAutoPotion", 0);
  engine::Preferences::SetInt("saveKeyBattleAutoNextBattle", 0);
}

void InGameSystem::StartIntro() {
  auto* root = GameRoot::Instance();
  if (!root) return;
  Kestovar::UISystem& ui = root->UISystem();
  if (auto* quest = ui.GetUI<HUDQuest>()) quest->SetEraShow(false);
  engine::Ref<GameRoot> self(root);
  // The first callback receives the page, puts the HUD away, resets the preferences and lifts the
  // loading overlay. The second starts the music and tutorial "1", calling InitTuto before
  // StartTutorial.
  ui.OpenUI<PageIntro>(
      [this, self](PageIntro&) {
        if (!self) return;
        self->UISystem().ScreenAction(false, Kestovar::UIBase::HUDType::All);
        ResetPlayerPrefs();
        if (auto* loading = self->Loading.get()) loading->Hide(true, 0);
      },
      [self] {
        if (!self) return;
        TutorialSystem& tutorial = self->TutorialSystem();
        tutorial.InitTuto("1");
        PlayMainBgm();
        tutorial.StartTutorial("1");
        self->GameNotification().UpdateNotification(NotificationCategory::Farm);
      },
      true);
}

// ---- The new-game reset

void InGameSystem::NextGameStage(int) {
  auto* root = GameRoot::Instance();
  auto* user = PlayerContext::UserData();
  auto* mode = PlayerContext::Mode();
  // Everything the reset needs is checked before the first change, so a missing piece leaves the
  // old progress whole.
  if (!root || !user || !mode || !mode->StageData()) return;
  user->Save(true);
  // The running mode is unloaded while CurInGame still refers to it; the reference is dropped
  // afterwards.
  if (InGameMode* running = CurInGame.get()) running->UnLoad();
  CurInGame = nullptr;
  WriteStageClearTime();
  StageData& stage = *mode->StageData();
  stage.ClearUnit();
  // Every record is written anew, replacing what a save may already hold under its key, so that the
  // new game starts from the starting records whatever came before.
  if (auto barracks = PlayerContext::Table<Kestovar::BarracksBasic>()) {
    for (const auto& row : barracks->DataList()) {
      if (!row) continue;
      // The flag is true just for rows whose order is 0; the other barracks start with false.
      stage.BarracksState[row->idx()] = std::make_shared<BarracksData>(row->idx(), row->order() == 0);
    }
  }
  if (auto heroes = PlayerContext::Table<Kestovar::HeroBasic>()) {
    for (const auto& row : heroes->DataList()) {
      if (!row) continue;
      stage.HeroState[row->idx()] = std::make_shared<HeroData>(
          row->idx(), 1, 0, 0, 0, true, HeroData::TierList{}, HeroData::TierList{}, HeroData::TierList{},
          std::vector<int>{0, 0, 0, 0, 0}, std::vector<bool>{true, false, false, false, false});
    }
  }
  // The record has to exist before the loop below, which writes a false entry for each unit into
  // its researchDict.
  if (!stage.UpgradeData) stage.UpgradeData = std::make_shared<UpgradeData>();
  if (auto units = PlayerContext::Table<Kestovar::BarracksUnit>()) {
    for (const auto& row : units->DataList())
      if (row) stage.UpgradeData->researchDict.Set(row->idx(), false);
  }
  stage.UpgradeData->Init();
  if (mode->QuestData()) mode->QuestData()->Init();
  if (mode->FlyAdsData()) mode->FlyAdsData()->Init();
  stage.Init();
  // The stage, upgrade, quest and fly-ads records are reset before these systems are created
  // again, so whatever they read from those records is already new. The balances are cleared
  // later.
  root->BuffSystem().Create();
  root->QuestSystem().Create();
  root->GameNotification().Create();
  root->NavigatorSystem().Clear();
  root->TutorialSystem().ClearRegisiter();
  // All four balances go to zero here. InitPopups may afterwards set money, material and cash to
  // their defaults, but it does not touch Rune.
  mode->Money().Value(engine::BigInteger(0));
  mode->Material().Value(0);
  user->Cash.Value(0);
  user->Rune.Value(engine::BigInteger(0));
  user->Save(false);
}

// ---- The launch chain

void InGameSystem::InitPopups() {
  auto* root = GameRoot::Instance();
  if (!root) return;
  auto chain = std::make_shared<PopupChain>();
  // The chain is kept by whoever keeps NextAction (the tutorial's end hook); a weak link here keeps
  // the action from owning itself.
  std::weak_ptr<PopupChain> weak = chain;
  chain->NextAction = [weak] {
    auto alive = weak.lock();
    if (!alive || alive->ActionQueue.empty()) return;
    // The step leaves the queue before it runs, so a step that calls NextAction itself reaches the
    // following one and not itself again.
    auto step = std::move(alive->ActionQueue.front());
    alive->ActionQueue.pop_front();
    if (step) step();
  };
  root->checkOfflineReward = false;
  root->GuideSystem().CreateGuide();
  // The flag is set before the popups open, so another InitPopups call in the same mode start
  // skips them.
  if (!firstInit) {
    firstInit = true;
    OpenLaunchPopup();
  }
  if (engine::Preferences::GetInt("APP_FIRST_OPEN", 0) == 0) {
    root->PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, "install",
                                                  std::vector<KvParameter>{});
    engine::Preferences::SetInt("APP_FIRST_OPEN", 1);
  }
  TutorialSystem& tutorial = root->TutorialSystem();
  engine::Ref<GameRoot> self(root);
  // The step owns the chain it belongs to, so the tutorial's end hook that receives NextAction
  // keeps the chain alive until the tutorial has ended.
  auto addEndHook = [chain, self] {
    if (self) self->TutorialSystem().AddTutorialEndHandler([chain] { chain->NextAction(); });
  };
  // Three cases follow. With "1" cleared and no replay, the player stays in the village and
  // nothing is queued; a replay queues the intro with a retry event; a player who has not cleared
  // "1" gets the intro without that event.
  if (tutorial.IsClearTuto("1")) {
    if (root->UserData().Bgm) PlayMainBgm();
    if (!IsPlayTutorial()) {
      auto* stage = PlayerContext::Stage();
      auto* mode = PlayerContext::Mode();
      const engine::BigInteger gold(PlayerContext::Define("default_gold"));
      // The starting amounts are set, not added, and only for an early player short of money: with
      // a default_gold of 100, a balance of 40 becomes 100, while 150 leaves all three balances
      // unchanged.
      if (stage && mode && stage->GetClearCount() <= 1 && stage->UnitList.Count() <= 9 &&
          mode->Money().Value() < gold) {
        mode->Material().Value(PlayerContext::Define("default_energe"));
        mode->Money().Value(gold);
        root->UserData().Cash.Value(PlayerContext::Define("default_gem"));
      }
      // The overlay is hidden here because this path does not go through StartIntro, which hides
      // it on the others.
      if (auto* loading = root->Loading.get()) loading->Hide(true, 0.5f);
      chain->NextAction();
      return;
    }
    chain->ActionQueue.push_back([this, self, addEndHook] {
      if (!self) return;
      // The hook is added before StartIntro, so it is in place when the tutorial begins.
      addEndHook();
      self->PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, "m_tutorial_retry",
                                                    std::vector<KvParameter>{KvParameter("idx", 1)});
      StartIntro();
    });
  } else {
    WriteStageClearTime();
    chain->ActionQueue.push_back([this, addEndHook] {
      addEndHook();
      StartIntro();
    });
  }
  // This runs the one queued step. Until it is popped, the step and the chain own each other;
  // taking it off the queue ends that cycle.
  chain->NextAction();
}

void InGameSystem::OpenLaunchPopup() {
  auto* root = GameRoot::Instance();
  if (!root) return;
  UserDataSystem& user = root->UserData();
  CarryFixHeroFlag(user, "FIX_HERO_GET", Kestovar::ConfigEnums::RecordCountKeys::FIX_HERO_GET);
  CarryFixHeroFlag(user, "FIX_HERO_GET_SECOND", Kestovar::ConfigEnums::RecordCountKeys::FIX_HERO_GET_SECOND);
  root->DailyContentsSystem().CheckDailyRefresh();
  // With no attendance reward to collect, the offline reward is tried directly; otherwise it is
  // handed to the popup's open call as a callback.
  if (!ProjectUtility::HasAttendanceGetable()) {
    OfflineReward();
    return;
  }
  root->UISystem().OpenUI<PopupAttendanceSystem>([](PopupAttendanceSystem& popup) { popup.Init(); },
                                                 [this] { OfflineReward(); }, true);
}

void InGameSystem::OfflineReward() {
  auto* root = GameRoot::Instance();
  if (!root || root->TutorialSystem().IsActive("")) return;
  auto* mode = PlayerContext::Mode();
  auto* stage = PlayerContext::Stage();
  // A login time of zero ticks is no usable start for the time away, so no reward is offered.
  if (!mode || mode->LastLoginTime().Ticks() == 0) return;
  // The farm's NextOrder must have reached 2 before offline earnings are shown.
  if (!stage || !stage->FarmState || stage->FarmState->NextOrder < 2) return;
  const double away = (TimeSystem::GetCurTime() - mode->LastLoginTime()).TotalSeconds();
  if (!Kestovar::PopupOfflineReward::IsValidateOfflineReward()) return;
  // The round trip through an integer drops the fraction: 125.9 seconds away becomes 125.
  const double seconds = static_cast<double>(static_cast<int64_t>(away));
  root->UISystem().OpenUI<Kestovar::PopupOfflineReward>(
      [seconds](Kestovar::PopupOfflineReward& popup) { popup.Init(seconds); }, {}, true);
}
