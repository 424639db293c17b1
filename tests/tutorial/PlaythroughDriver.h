#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameHarness;
class TutorialEntity;
class TutorialMap;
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

 private:
  std::unique_ptr<GameHarness> harness_;
  void Follow();
  void Watch();
  TutorialMap* lastMap_ = nullptr;
  bool mapRan_ = false;
  TutorialEntity* lastStep_ = nullptr;
  int lastActionFrame_ = 0;
};

}  // namespace Kestovar::testing
