#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/DateTime.h"
#include "engine/system/Rng.h"

class GameHarness;
class UserDataSystem;

// A seeded random player over the shipped game: each few frames it does one thing a finger (or the
// back key, or leaving the app) can do, and after each it checks that nothing went wrong. It never
// touches the player's records itself, so whatever it finds is the game's own doing.
namespace Kestovar::testing {

struct MonkeyOptions {
  // Frames between two actions, both ends included.
  int minFrames = 2, maxFrames = 14;
  // The actions kept for the report.
  std::size_t keepActions = 300;
  // The longest time away of a pause.
  double maxSecondsAway = 24 * 3600;
  // Game seconds with no control a finger can reach before the screen counts as a dead end.
  double deadEndSeconds = 90;
};

class Monkey {
 public:
  // Seeds the engine's generator (and with it the monkey's own) through the harness.
  Monkey(GameHarness& h, std::uint32_t seed, MonkeyOptions options = {});

  // Plays `seconds` of game time, or less when a fault shows or the game quits. False on a fault.
  bool Play(double seconds);
  // The game was left through its own exit; a restart goes on from its save.
  bool quit() const { return quit_; }
  // Goes on with a restarted game.
  void Attach(GameHarness& h);

  const std::string& fault() const { return fault_; }
  // The actions done, oldest first, one a line, after the fault when there is one.
  std::string Report() const;
  // Warning lines seen, with how often (the game's own warnings are worth a look).
  const std::map<std::string, int>& warnings() const { return warnings_; }
  int actions() const { return actionCount_; }
  // Game seconds played so far.
  double played() const { return played_; }

 private:
  void Act();
  void TapControl();
  void TapAnywhere();
  void DragSomewhere();
  void LeaveAndReturn();
  void Record(std::string what);
  bool Check();
  double Now() const;

  GameHarness* h_;
  engine::Rng rng_;
  MonkeyOptions options_;
  std::deque<std::string> done_;
  std::string fault_;
  std::map<std::string, int> warnings_;
  std::size_t logsSeen_ = 0;
  int actionCount_ = 0;
  int exitsSeen_ = 0;
  bool quit_ = false;
  double noControlSince_ = -1;
  double played_ = 0;
};

// What a restart must bring back of the player: currencies, items, era, stages cleared, heroes.
struct PlayerSummary {
  std::vector<std::string> lines;
  bool operator==(const PlayerSummary&) const = default;
};
PlayerSummary SummaryOf(const UserDataSystem& user);
// The lines of `after` that differ from `before` ("" when none).
std::string Difference(const PlayerSummary& before, const PlayerSummary& after);

// Leaves the game as a player does (a pause, unless the game already quit), then starts it again on
// the same data folder at the same moment of the device clock. True when the restart took the
// returning-player path and brought the same progress back; `why` says what went wrong otherwise.
// `h` is the new game on return (or null when its boot failed).
bool RestartRestoresProgress(std::unique_ptr<GameHarness>& h, std::string& why);

}  // namespace Kestovar::testing
