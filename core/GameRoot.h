#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameType.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector3.h"
#include "ui/IUIGameContext.h"

namespace engine {
class AssetCatalog;
class Camera;
class GameObject;
class Transform;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class UISystem;
}

class UserDataSystem;
class InGameSystem;
class MiniGameSystem;
class EffectSystem;
class TimeSystem;
class TimerSystem;
class BuffSystem;
class QuestSystem;
class FlyADSystem;
class ShopSystem;
class BoostSystem;
class NavigatorSystem;
class GameNotificationSystem;
class PluginSystem;
class TutorialSystem;
class FeverSystem;
class QuestGuideSystem;
class AchievementSystem;
class DailyContentsSystem;
class SceneSystem;
class ExceptionManager;
class Loading;
class BarracksData;

// The one root of the run: owns every game system, starts the game, runs the game-wide frame work
// with its one-second tick, and handles the back key, pause and resume. Every part of the game
// reaches the others through it. The first root made registers itself; it unregisters when
// destroyed. A root without a scene object (tests) is only a holder of the systems.
class GameRoot : public Kestovar::Singleton<GameRoot>, public Kestovar::IUIGameContext {
 public:
  // What the shared message dialog is asked to show. Title and message are shown as they are; the
  // labels are localisation keys.
  struct MessageRequest {
    std::string title;
    std::string message;
    bool twoButtons = false;
    std::function<void()> onYes;
    std::function<void()> onNo;
    std::string yesKey = "str_confirm";
    std::string noKey = "str_button_cancel";
    bool clickHide = true;
    // The dialog's canvas order; below 0: the screen manager's own.
    int customOrder = -1;
  };
  // One flying reward as PlayMultiGoodsEffect launches it: already granted, flying without granting.
  struct GoodsFlight {
    engine::Vector3 start;
    int type = 0;
    int idx = 0;
    engine::BigInteger value;
    std::function<void()> landing;
    // The counter the flight aims at instead of the reward's own landing point; none: the default.
    engine::Component* customEnd = nullptr;
  };
  // Where the HUD parts put flying rewards; the main screens fill these while their parts are open.
  // An empty hook is a part that is not open.
  struct LandingPoints {
    std::function<engine::Vector3(int idx)> hudCurrency;
    std::function<engine::Vector3()> heroTab;
    std::function<engine::Vector3()> passButton;
    std::function<engine::Vector3()> shopButton;
    std::function<engine::Vector3()> dungeonButton;
  };

  GameRoot();
  ~GameRoot() override;

  // The registered root; none when no root exists (it never makes one).
  static GameRoot* Instance();
  // Loads the root template at "GameRoot" unless a root is registered; onInit runs once it is.
  static void Load(std::function<void()> onInit = {});
  // Starts a load when there is no root and none was tried; whether a root is registered now.
  static bool IsInit();
  // The barracks record of that index in the current data mode, or none.
  static std::shared_ptr<BarracksData> FacilityData(int Facility_idx);
  // The root template with its canvases, roots, input lock and loading overlay.
  static void RegisterAssets(engine::AssetCatalog& catalog);
  // Hears each start-up step and game-type change as it happens (the headless run prints them).
  static std::function<void(const std::string&)>& StepListener();
  // Whether the application version asks for the forced update: its last '.'-piece as an integer
  // below forceUpdateVersion; a piece that is no integer never asks.
  static bool ForceUpdateByAppVersion(std::string_view version, int forceUpdateVersion);

  // True at the very end of a successful start-up; the frame work and the pause handling wait for it.
  static bool LoadComplete;
  static bool InitTry;

  // Scene references of the template.
  engine::Ref<engine::Transform> MainUITrans;
  engine::Ref<engine::Transform> HUDUITrans;
  engine::Ref<engine::ui::Canvas> MainCanvas;
  engine::Ref<engine::ui::Canvas> WorldCanvas;
  engine::Ref<engine::GameObject> CheatWindow;
  engine::Ref<::ExceptionManager> ExceptionManager;
  engine::Ref<::Loading> Loading;
  engine::Ref<engine::GameObject> UILock;
  engine::Ref<engine::Camera> SnapshotCam;
  engine::ui::RectTransform* GetMainCanvasTR() const;

  Kestovar::UISystem& UISystem() const { return *mUISystem; }
  ::UserDataSystem& UserData() const { return *mUserData; }
  ::InGameSystem& InGameSystem() const { return *mInGameSystem; }
  ::MiniGameSystem& MiniGameSystem() const { return *mMiniGameSystem; }
  ::EffectSystem& EffectSystem() const { return *mEffectSystem; }
  ::TimeSystem& TimeSystem() const { return *mTimeSystem; }
  ::TimerSystem& TimerSystem() const { return *mTimerSystem; }
  ::BuffSystem& BuffSystem() const { return *mBuffSystem; }
  ::QuestSystem& QuestSystem() const { return *mQuestSystem; }
  ::FlyADSystem& FlyADSystem() const { return *mFlyADSystem; }
  ::ShopSystem& ShopSystem() const { return *mShopSystem; }
  ::BoostSystem& BoostSystem() const { return *mBoostSystem; }
  ::NavigatorSystem& NavigatorSystem() const { return *mNavigatorSystem; }
  ::GameNotificationSystem& GameNotification() const { return *mGameNotification; }
  ::PluginSystem& PluginSystem() const { return *mPluginSystem; }
  ::TutorialSystem& TutorialSystem() const { return *mTutorialSystem; }
  ::FeverSystem& FeverSystem() const { return *mFeverSystem; }
  ::QuestGuideSystem& GuideSystem() const { return *mGuideSystem; }
  ::AchievementSystem& AchievementSystem() const { return *mAchievementSystem; }
  ::DailyContentsSystem& DailyContentsSystem() const { return *mDailyContentsSystem; }
  ::SceneSystem& SceneSystem() const { return *mSceneSystem; }

  // Replace a system (tests put recording doubles in).
  void QuestSystem(std::unique_ptr<::QuestSystem> system);
  void GameNotification(std::unique_ptr<::GameNotificationSystem> system);
  void TutorialSystem(std::unique_ptr<::TutorialSystem> system);
  void PluginSystem(std::unique_ptr<::PluginSystem> system);
  void Replace(std::unique_ptr<::BoostSystem> system);
  void Replace(std::unique_ptr<::AchievementSystem> system);
  void Replace(std::unique_ptr<::DailyContentsSystem> system);
  void Replace(std::unique_ptr<::FlyADSystem> system);
  void Replace(std::unique_ptr<::QuestGuideSystem> system);
  void Replace(std::unique_ptr<::InGameSystem> system);
  void Replace(std::unique_ptr<::ShopSystem> system);

  // The one-second accumulator of the frame work.
  float deltaTime = 0;
  GameType CurGameType = GameType::None;
  bool IsPlayingBattle = false;
  bool checkOfflineReward = false;
  bool IsShowEditorBtn = true;
  LandingPoints landingPoints;
  // Opens the shared message dialog; replaceable so that a run without the dialog's screen (or a
  // test) still sees the request.
  std::function<void(const MessageRequest&)> messageOpener;
  // Launches one flying reward; replaceable for the same reason.
  std::function<void(const GoodsFlight&)> goodsFlightLauncher;

  void ChangeGameType(GameType type, bool changeData = false, std::function<void()> callBackAction = {});
  // Back to None (and the data mode with it) so that a following ChangeGameType runs.
  void InitGameType();
  // Scaled seconds, on this root.
  void WaitTimeAndCallback(float time, std::function<void()> callback);
  static engine::Routine waitTimeAndCallback(float time, std::function<void()> callback);
  // After `frame` ends of frame; 0 or less runs callback inside the call.
  void WaitFrameAndCallback(int frame, std::function<void()> callback);
  // Where a flying reward of that kind lands (world position); the zero vector when it has no
  // landing place. ispopup is not read.
  engine::Vector3 GetRewardEndPos(int rewardType, int rewardIdx, bool ispopup) const;
  // Grants every reward at once (holding the top bar's counters back), then flies entry i after
  // i x delay seconds from a point spread across the screen; end runs after each landing.
  void PlayMultiGoodsEffect(float delay, const std::vector<int>& typeList, const std::vector<int>& idxList,
                            const std::vector<int>& valueList, std::function<void()> end = {},
                            const std::vector<bool>* useCustomEnd = nullptr,
                            const std::vector<engine::Component*>* customEndGoods = nullptr);
  void SetCheatWindow(bool value);
  // The player's language from the device's locale: a language name gives it, anything else en.
  void SetNativeLanguage();
  void SwitchAllEditorButton(bool show) { IsShowEditorBtn = show; }

  // The screen framework's questions.
  bool IsTutorialActive(std::string_view key) const override;
  Kestovar::IUIFocusCamera* FocusCamera() const override;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool pause) override;

 private:
  engine::Routine StartUp();
  engine::Routine LoadGameData();
  template <class T>
  engine::Routine CreateRegistry(std::string name);
  engine::Routine AskRetryOrQuit(std::string what);
  void Step(const std::string& step) const;
  void NewPlayer();
  void ReturningPlayer();
  void OpenUpdateDialog();
  void OpenExitDialog();
  void ShowMessage(const MessageRequest& request);
  void OneSecondTick();
  void PlayClickEffect();
  void OnBackKey();
  void OnResume();

  std::unique_ptr<Kestovar::UISystem> mUISystem;
  std::unique_ptr<::UserDataSystem> mUserData;
  std::unique_ptr<::InGameSystem> mInGameSystem;
  std::unique_ptr<::MiniGameSystem> mMiniGameSystem;
  std::unique_ptr<::EffectSystem> mEffectSystem;
  std::unique_ptr<::TimeSystem> mTimeSystem;
  std::unique_ptr<::TimerSystem> mTimerSystem;
  std::unique_ptr<::BuffSystem> mBuffSystem;
  std::unique_ptr<::QuestSystem> mQuestSystem;
  std::unique_ptr<::FlyADSystem> mFlyADSystem;
  std::unique_ptr<::ShopSystem> mShopSystem;
  std::unique_ptr<::BoostSystem> mBoostSystem;
  std::unique_ptr<::NavigatorSystem> mNavigatorSystem;
  std::unique_ptr<::GameNotificationSystem> mGameNotification;
  std::unique_ptr<::PluginSystem> mPluginSystem;
  std::unique_ptr<::TutorialSystem> mTutorialSystem;
  std::unique_ptr<::FeverSystem> mFeverSystem;
  std::unique_ptr<::QuestGuideSystem> mGuideSystem;
  std::unique_ptr<::AchievementSystem> mAchievementSystem;
  std::unique_ptr<::DailyContentsSystem> mDailyContentsSystem;
  std::unique_ptr<::SceneSystem> mSceneSystem;
  bool loadFailed_ = false;
};
