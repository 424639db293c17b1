#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/GameType.h"
#include "core/IUIGameContext.h"
#include "core/Singleton.h"
#include "data/player/NotificationCategory.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector3.h"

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
class SnapshotCamera;
class UISystem;
}  // namespace Kestovar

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
namespace Kestovar {
struct GameEntries;
}

// The one root of the run: owns every game system, starts the game, runs the game-wide frame work
// with its one-second tick, and handles the back key, pause and resume. Every part of the game
// reaches the others through it. The first root made registers itself; it unregisters when
// destroyed. A root without a scene object (tests) is only a holder of the systems.
//
// The root is where the game is put together, and it knows no folder above core: the folders'
// entries (core/GameEntry.h) make its systems, fill its hooks and provide the named actions its
// start-up, frame work and pause handling run. An accessor names a class it only declares; the
// system is held with the deleter its maker captured, so nothing here needs its definition.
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
    // The counter the flight aims at instead of the reward's own landing point; none: the default. A
    // currency counter (a Kestovar::IGoodsCounter) is paused from the grant until this icon lands.
    engine::Ref<engine::Component> customEnd;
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

  // A holder without systems, hooks or actions (a test that needs only the game type).
  GameRoot();
  // Makes the systems of the entries in their order, then installs every entry's hooks.
  explicit GameRoot(const Kestovar::GameEntries& entries);
  ~GameRoot() override;

  // The registered root; none when no root exists (it never makes one).
  static GameRoot* Instance();
  // Loads the root template at "GameRoot" unless a root is registered; onInit runs once it is.
  static void Load(std::function<void()> onInit = {});
  // Starts a load when there is no root and none was tried; whether a root is registered now.
  static bool IsInit();
  // The barracks record of that index in the current data mode, or none.
  static std::shared_ptr<BarracksData> FacilityData(int Facility_idx);
  // The root template with its canvases, roots, input lock and what the entries build on it (the
  // loading overlay); a root made from it has the entries' systems.
  static void RegisterAssets(engine::AssetCatalog& catalog, const Kestovar::GameEntries& entries);
  // Hears each start-up step and game-type change as it happens (the headless run prints them).
  static std::function<void(const std::string&)>& StepListener();
  // Whether the application version asks for the forced update: its last '.'-piece as an integer
  // below forceUpdateVersion; a piece that is no integer never asks.
  static bool ForceUpdateByAppVersion(std::string_view version, int forceUpdateVersion);

  // True at the very end of a successful start-up; the frame work and the pause handling wait for it.
  static bool LoadComplete;
  static bool InitTry;
  // The game was started for a developer's session (--cheats): start-up keeps the cheat window, which
  // the hidden gesture then shows. Without it start-up destroys the window.
  static bool KeepCheatWindow;

  // Scene references of the template.
  engine::Ref<engine::Transform> MainUITrans;
  engine::Ref<engine::Transform> HUDUITrans;
  engine::Ref<engine::ui::Canvas> MainCanvas;
  engine::Ref<engine::ui::Canvas> WorldCanvas;
  // The world canvas's order on the "InGame" layer: above every world sprite of the village.
  static constexpr int WorldCanvasSortingOrder = 500;
  // The developer cheat window, built by the platform entry in a developer build (none otherwise).
  engine::Ref<engine::GameObject> CheatWindow;
  engine::Ref<::ExceptionManager> ExceptionManager;
  engine::Ref<::Loading> Loading;
  engine::Ref<engine::GameObject> UILock;
  engine::Ref<Kestovar::SnapshotCamera> SnapshotCam;
  engine::ui::RectTransform* GetMainCanvasTR() const;

  // The systems; each exists once the entry that makes it has run (a root without it aborts with
  // the class named).
  Kestovar::UISystem& UISystem() const { return System<Kestovar::UISystem>(); }
  ::UserDataSystem& UserData() const { return System<::UserDataSystem>(); }
  ::InGameSystem& InGameSystem() const { return System<::InGameSystem>(); }
  ::MiniGameSystem& MiniGameSystem() const { return System<::MiniGameSystem>(); }
  ::EffectSystem& EffectSystem() const { return System<::EffectSystem>(); }
  ::TimeSystem& TimeSystem() const { return System<::TimeSystem>(); }
  ::TimerSystem& TimerSystem() const { return System<::TimerSystem>(); }
  ::BuffSystem& BuffSystem() const { return System<::BuffSystem>(); }
  ::QuestSystem& QuestSystem() const { return System<::QuestSystem>(); }
  ::FlyADSystem& FlyADSystem() const { return System<::FlyADSystem>(); }
  ::ShopSystem& ShopSystem() const { return System<::ShopSystem>(); }
  ::BoostSystem& BoostSystem() const { return System<::BoostSystem>(); }
  ::NavigatorSystem& NavigatorSystem() const { return System<::NavigatorSystem>(); }
  ::GameNotificationSystem& GameNotification() const { return System<::GameNotificationSystem>(); }
  ::PluginSystem& PluginSystem() const { return System<::PluginSystem>(); }
  ::TutorialSystem& TutorialSystem() const { return System<::TutorialSystem>(); }
  ::FeverSystem& FeverSystem() const { return System<::FeverSystem>(); }
  ::QuestGuideSystem& GuideSystem() const { return System<::QuestGuideSystem>(); }
  ::AchievementSystem& AchievementSystem() const { return System<::AchievementSystem>(); }
  ::DailyContentsSystem& DailyContentsSystem() const { return System<::DailyContentsSystem>(); }
  ::SceneSystem& SceneSystem() const { return System<::SceneSystem>(); }

  // Makes a T from args and installs it in T's place (the entries make the systems this way).
  template <class T, class... A>
  T& Make(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& made = *system;
    Put(SystemId<T>(), system.release(), &Delete<T>);
    return made;
  }
  // Puts system in T's place and destroys the one it takes over from; none leaves the running one.
  // T is always named (Replace<QuestSystem>(std::move(recording))), so that a test double takes the
  // place of the class it stands in for.
  template <class T>
  void Replace(std::type_identity_t<std::unique_ptr<T>> system) {
    if (system) Put(SystemId<T>(), system.release(), &Delete<T>);
  }
  // The installed T, or none.
  template <class T>
  T* Find() const {
    return static_cast<T*>(Slot(SystemId<T>()));
  }

  // A named action of a system above core that the start-up, the frame work or the pause handling
  // runs ("QuestSystem.Init"); the entry of the system's folder provides it. Providing a name again
  // replaces the action. An action nobody provided is skipped with a warning (its part is not in
  // this build). A start-up step runs its action and then reports the same name.
  void Provide(std::string name, std::function<void()> action);

  // The one-second accumulator of the frame work.
  float deltaTime = 0;
  GameType CurGameType = GameType::None;
  bool IsPlayingBattle = false;
  bool checkOfflineReward = false;
  bool IsShowEditorBtn = true;
  LandingPoints landingPoints;
  // Opens the shared message dialog (the screen framework's entry installs it; a test may put its
  // own in). Empty: the request is only logged.
  std::function<void(const MessageRequest&)> messageOpener;
  // Launches one flying reward; replaceable for the same reason. Empty: the flying icon of core.
  std::function<void(const GoodsFlight&)> goodsFlightLauncher;

  // What the root and the core helpers ask of the folders above core; each folder's entry fills
  // its own. An empty hook is a part this build does not have.
  // Whether a tutorial runs: with an empty key any, else the running one with that key.
  std::function<bool(std::string_view key)> tutorialActive;
  // Whether the tutorial of that key was cleared.
  std::function<bool(const std::string& key)> tutorialCleared;
  // Whether the player bought the removal of advertisements.
  std::function<bool()> adsFree;
  // Whether the red-dot entry of that category and target is lit.
  std::function<bool(NotificationCategory category, int target)> redDotLit;
  // The remote configuration's fetch at start-up.
  std::function<engine::Routine()> remoteFetcher;
  // The device's locale code.
  std::function<std::string()> localeCode;
  // Loads the scene of the game type; the action runs once it has loaded.
  std::function<void(GameType type, std::function<void()> action)> modeChanger;
  // A new player's intro: opened runs once it shows, faded once its close has faded the screen.
  std::function<void(std::function<void()> opened, std::function<void()> faded)> introOpener;
  // Offers the earnings of the time away.
  std::function<void(double secondsAway)> offlineRewardOpener;
  // Closes the top popup as the back key does; false when no popup is open.
  std::function<bool()> popupCloser;
  // The camera controller of the running game mode; none without a mode or its camera.
  std::function<Kestovar::IUIFocusCamera*()> focusCamera;

  void ChangeGameType(GameType type, bool changeData = false, std::function<void()> callBackAction = {});
  // Back to None (and the data mode with it) so that a following ChangeGameType runs.
  void InitGameType();
  // Scaled seconds, on this root.
  void WaitTimeAndCallback(float time, std::function<void()> callback);
  static engine::Routine waitTimeAndCallback(float time, std::function<void()> callback);
  // What runs the waits: the root itself, or, for a root that is no scene object, a host object
  // of its own that goes with it.
  engine::Component& WaitHost();
  engine::Ref<engine::Component> waitHost_;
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
  // The same with amounts of any size.
  void PlayMultiGoodsEffectBig(float delay, const std::vector<int>& typeList, const std::vector<int>& idxList,
                               const std::vector<engine::BigInteger>& valueList,
                               std::function<void()> end = {},
                               const std::vector<bool>* useCustomEnd = nullptr,
                               const std::vector<engine::Component*>* customEndGoods = nullptr);
  void SetCheatWindow(bool value);
  // The player's language from the device's locale: a language name gives it, anything else en.
  void SetNativeLanguage();
  void SwitchAllEditorButton(bool show) { IsShowEditorBtn = show; }
  // A developer button with its caption and action, at position and size under parent. The game
  // makes none: a request is all a screen's developer buttons ever are.
  void CreateEditorButton(const std::string& caption, engine::Transform* parent, engine::Vector3 position,
                          engine::Vector3 size, std::function<void()> action) {
    (void)caption;
    (void)parent;
    (void)position;
    (void)size;
    (void)action;
  }

  // The screen framework's questions.
  bool IsTutorialActive(std::string_view key) const override;
  Kestovar::IUIFocusCamera* FocusCamera() const override;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool pause) override;
  // Leaving through the exit dialog (or any quit) keeps what was done since the dialog's own save.
  void OnApplicationQuit() override;

 private:
  engine::Routine StartUp();
  engine::Routine LoadGameData();
  template <class T>
  engine::Routine CreateRegistry(std::string name);
  engine::Routine AskRetryOrQuit(std::string what);
  void Step(const std::string& step) const;
  // Message that the save and its backup could not be read and where the save was kept.
  void TellSaveUnreadable();
  void NewPlayer();
  void ReturningPlayer();
  void OpenUpdateDialog();
  void OpenExitDialog();
  void ShowMessage(const MessageRequest& request);
  void OneSecondTick();
  void PlayClickEffect();
  void OnBackKey();
  void OnResume();

  // Every class gets its own index into the held systems, counted from 0 as classes first ask.
  static std::size_t NextSystemId();
  template <class T>
  static std::size_t SystemId() {
    static const std::size_t id = NextSystemId();
    return id;
  }
  template <class T>
  static void Delete(void* system) {
    delete static_cast<T*>(system);
  }
  template <class T>
  T& System() const {
    void* system = Slot(SystemId<T>());
    if (!system) Missing(__PRETTY_FUNCTION__);
    return *static_cast<T*>(system);
  }
  void Put(std::size_t id, void* system, void (*destroy)(void*));
  void* Slot(std::size_t id) const { return id < systems_.size() ? systems_[id] : nullptr; }
  [[noreturn]] static void Missing(const char* accessor);
  void Run(std::string_view name);
  void RunStep(const std::string& name);

  // A system the root owns: destroyed, in the reverse order of installation, by the deleter of the
  // class it was installed as.
  struct Owned {
    std::size_t id;
    void* system;
    void (*destroy)(void*);
  };
  std::vector<Owned> owned_;
  // By class index; null where no system of that class is installed.
  std::vector<void*> systems_;
  std::map<std::string, std::function<void()>, std::less<>> actions_;
  std::vector<std::string> warnedActions_;
  bool loadFailed_ = false;
};
