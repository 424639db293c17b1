#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kestovar {

// How to put back the game-wide switches a tutorial map changes (the time scale, the free-price
// flags, the farm's tutorial speed, hidden buildings ...). A step that changes such a switch records
// an undo under a key; the step that puts it back clears the key. When the map ends, by a skip or by
// its last step, the undos still recorded run newest first, so a skipped map leaves no switch behind.
class TutorialUndoLedger {
 public:
  // The key of the time scale: its undo returns to the scale the map started with.
  static constexpr const char* TimeScaleKey = "time_scale";

  // Remembers the time scale at the map's start.
  void Begin(int mapId);
  // A key recorded again keeps its first undo: that one returns to the state before the map touched it.
  void Record(int mapId, const std::string& key, std::function<void()> undo);
  void Clear(int mapId, const std::string& key);
  bool Has(int mapId, const std::string& key) const;
  // Sets the time scale, first recording its return to the map's starting scale; the starting scale
  // itself forgets that record.
  void ChangeTimeScale(int mapId, float value);
  // Sets the time scale and forgets its undo (the step that puts the game back to speed).
  void RestoreTimeScale(int mapId, float value);
  // Runs the map's remaining undos, newest first, and forgets the map.
  void End(int mapId);
  // The keys whose undos the last End ran: switches the map had left on when it ended. A map that
  // ends by its last step leaves none (it switches back what it switched on, in its own steps).
  const std::vector<std::string>& LeftAtLastEnd() const { return leftAtLastEnd_; }
  // The keys still recorded for a running map.
  std::vector<std::string> Keys(int mapId) const;
  // No map has an undo recorded: every map that ran has ended and put back what it switched.
  bool Empty() const { return pages_.empty(); }

 private:
  struct Entry {
    std::string key;
    std::function<void()> undo;
  };
  struct Page {
    float startTimeScale = 1;
    std::vector<Entry> entries;
  };
  Page& PageOf(int mapId);

  std::unordered_map<int, Page> pages_;
  std::vector<std::string> leftAtLastEnd_;
};

}  // namespace Kestovar
