#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class GameHarness;
class TutorialEntity;
class TutorialMap;
class PopupBattleInfo;
class GameRoot;
namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Kestovar {
class UIBase;
}

namespace Kestovar::testing {

// Plays the shipped game as a person would, through the harness alone: it taps what the running
// tutorial highlights and the buttons a player presses between tutorials, steps frames and waits.
// It reads the game's state to decide what to press, and never writes it.
class PlaythroughDriver {
 public:
  PlaythroughDriver();
  ~PlaythroughDriver();

  // A new player: a fresh engine with the shipped content on an empty data folder, booted.
  bool Boot();
  // The player quits (the pause saves) and starts the game again on the same data folder.
  bool Restart();
  GameHarness& h() { return *harness_; }

  // The tutorial keys in the order they entered the cleared list, as seen so far.
  std::vector<std::string> started;
  // Every tap aimed at a highlighted target that the harness said missed, and every other thing the
  // driver could not do, each with where it happened.
  std::vector<std::string> faults;
  // Each map as it started: its key and how many steps it has.
  struct MapSeen {
    std::string key;
    int steps = 0;
  };
  std::vector<MapSeen> mapSteps;
  // The switches each map had left on when it ended (its undo ledger's leftovers, which the end put
  // back), by the map's key; a map played to its end leaves none.
  std::vector<std::string> switchesLeft;
  // Taps aimed at highlighted targets.
  int highlightedTaps = 0;
  // The map running now, or none.
  TutorialMap* RunningMap() const;

  // Steps frames; each frame a running tutorial is followed (its highlighted target or its
  // conversation tapped) and the cleared list is watched.
  void Wait(double seconds);
  // Steps until the condition holds, following tutorials meanwhile; false when maxSeconds pass.
  bool WaitFor(const std::function<bool()>& condition, double maxSeconds, const std::string& what);
  // Follows running tutorials until no map runs or waits; false when that takes longer.
  bool FinishTutorials(double maxSeconds = 120);

  // A tap on a button the player sees; false (recorded) when it is not shown or something covers it.
  bool Press(const engine::Component* target, const std::string& what);

  // Closes a popup as the player would: its close button, its dim, else the back key.
  bool Close(UIBase& popup, const std::string& what);

  // Closes the reward lists and notices that stand over the page.
  void DismissPopups();

  // The player's actions between tutorials.
  bool PassIntros();
  bool RecruitArmy();
  // Opens the barracks-upgrade panel and buys levels while the gold lasts; false when the panel is
  // not open to the player yet.
  bool UpgradeBarracks();
  // Opens the farm's panel and spends the energy on farmers and farm levels while it lasts; false
  // when the panel is not open to the player.
  bool UpgradeFarm();
  // Opens the laboratory and researches, page by page, every unit whose era has come while the gold
  // lasts; false when the laboratory is not open to the player yet.
  bool Research();
  // Taps the build button of the next barracks floor when the gold covers it; false when none is
  // offered or it did not open.
  bool OpenBarracks();
  // Raises the era at the bonfire once its torches cover it, and plays what that starts; false when
  // the raise is not offered or did not happen.
  bool RaiseEra();
  // One draw of the special hero gacha in the shop, the draw closed and the shop left.
  bool DrawSpecial();
  // Opens the hero page, the card of the first hero whose cards pay a level, its information and its
  // level-up; plays what that starts. False when no hero can rise or the popup did not open.
  bool LevelUpHero();
  // Taps the tab of the page (HUDBottom::BottomUIState) and waits for the pager to rest there.
  bool ToPage(int page);
  // Taps the subjugation tab (its first show starts tutorial "11") and plays what that starts; false
  // while the tab is locked.
  bool OpenSubjugation();
  // Waits for the running subjugation battle's result and goes back to the islands: 1 won, 0 lost,
  // -1 no battle runs.
  int FinishSubjugationBattle();
  // Leaves the islands as the player does (the run's buff list asks first, its exit ends the run),
  // closes the rewards listed and returns to the village.
  bool LeaveSubjugation();
  // Taps the stage's node and its start, and plays the battle out.
  bool PlayStage(int stageNum);
  // Taps the stage's node and waits for its battle information; none (recorded) when that fails.
  PopupBattleInfo* OpenStage(int stageNum);
  // Taps the information's start and plays the battle out: whether it was won.
  bool StartAndFinish(PopupBattleInfo& info);
  // The battle page is up.
  bool InBattle() const;
  // Waits for the running battle's result and closes it: 1 won, 0 lost, -1 no battle runs.
  int FinishBattle();
  // The first main stage not cleared yet.
  int NextStage() const;

  static GameRoot& Root();
  // The screens open now, for a fault's note.
  std::string Describe() const;
  bool TutorialRuns() const;

  // Later play
  // A player who comes back: a fresh engine with the shipped content booted from the save at saved
  // (which moves into the engine's data folder).
  bool BootFrom(const std::string& saved);
  // Draws from each machine of the shop, one draw a tap, while the tickets and gems pay for it; the
  // number of draws made.
  int DrawHeroes(int maxDraws);
  // Raises heroes one level after another while a hero's cards pay; the number of levels bought.
  int LevelUpHeroes(int maxLevels);
  // In the open battle information: an empty open hero slot, its list's quick equip (the strongest
  // owned heroes take the open slots). False when no slot is empty or the list did not open.
  bool EquipHeroes();
  // Taps the "+" on the village's next hero foothold while the era opens it; the footholds opened.
  int OpenHeroSlots();
  // The subjugation tab (its first visit plays tutorial "11"), island 1, its next stage, the first buff
  // offered and the battle, then stage after stage through the result's next button while they are
  // won, up to maxStages battles; the result's ok at the end. The stages won (-1: the tab is closed).
  int PlaySubjugation(int maxStages);
  // PlayStage with the strongest heroes seated first.
  bool PlayStageWithHeroes(int stageNum);
  // The offline-earnings popup, when shown: its get button. The gold it paid (0 when none showed).
  long long ClaimOfflineReward();
  // The attendance button on the village's left column, when a reward waits there (or the popup the
  // launch opened), and the popup's get button; true when the day's reward was taken.
  bool TakeAttendance();
  // The daily-quest button on the village's left column and each reached row's claim (the normal
  // rows; the advertisement rows are left); the rows claimed.
  int ClaimDailyQuests();
  // The pass widget on the village's left column, the pass popup and its claim-all when it is usable;
  // true when something was claimed.
  bool ClaimPass();
  // The achievement button on the village's right column, each tab in turn and each usable reward
  // button on it (the rows scrolled into reach are not sought); the rewards taken.
  int ClaimAchievements();
  // Quits for the given seconds (Pause, Resume with that time away) and waits for the game to settle.
  void Away(double seconds);
  // The gems the player holds.
  int Gems() const;
  // The tickets of the item id the player holds.
  int Items(int itemId) const;

 private:
  // Taps a button of the village's HUD and waits for the screen it opens; none (recorded) when the
  // button is not shown or the screen does not come.
  template <class T>
  T* OpenFromVillage(const engine::Component* button, const std::string& what, const std::string& screen);
  std::unique_ptr<GameHarness> harness_;
  void Follow();
  void Watch();
  // Held as references: a map or step destroyed and a new one made at its address is a new one.
  engine::Ref<TutorialMap> lastMap_;
  bool mapRan_ = false;
  engine::Ref<TutorialEntity> lastStep_;
  int lastActionFrame_ = 0;
};

}  // namespace Kestovar::testing
