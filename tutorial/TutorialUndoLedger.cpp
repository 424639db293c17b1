/*
 * Keeps one page of undo actions per map id, so that switches a map left on are put back when it
 * ends. Steps record an undo under a key and clear it once they have switched back themselves; End
 * runs what remains. The time scale uses the same entries, measured against the scale noted when
 * the page began.
 */
#include "tutorial/TutorialUndoLedger.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace Kestovar {

void TutorialUndoLedger::Begin(int mapId) {
  Page page;
  page.startTimeScale = engine::Time::timeScale();
  // Replaces an earlier page of the same id, dropping its undos without running them.
  pages_[mapId] = std::move(page);
}

TutorialUndoLedger::Page& TutorialUndoLedger::PageOf(int mapId) {
  auto it = pages_.find(mapId);
  if (it != pages_.end()) return it->second;
  // A map started without Begin (a test, a map started by hand): its start is now.
  Begin(mapId);
  return pages_[mapId];
}

void TutorialUndoLedger::Record(int mapId, const std::string& key, std::function<void()> undo) {
  // An empty function would throw when End calls it.
  if (!undo) return;
  Page& page = PageOf(mapId);
  // The first undo of a key wins, because it holds the state from before the map's first change.
  for (const auto& entry : page.entries)
    if (entry.key == key) return;
  page.entries.push_back({key, std::move(undo)});
}

void TutorialUndoLedger::Clear(int mapId, const std::string& key) {
  auto it = pages_.find(mapId);
  if (it == pages_.end()) return;
  auto& entries = it->second.entries;
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; }),
                entries.end());
}

bool TutorialUndoLedger::Has(int mapId, const std::string& key) const {
  auto it = pages_.find(mapId);
  if (it == pages_.end()) return false;
  const auto& entries = it->second.entries;
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
}

std::vector<std::string> TutorialUndoLedger::Keys(int mapId) const {
  std::vector<std::string> keys;
  auto it = pages_.find(mapId);
  if (it == pages_.end()) return keys;
  for (const auto& e : it->second.entries) keys.push_back(e.key);
  return keys;
}

void TutorialUndoLedger::ChangeTimeScale(int mapId, float value) {
  // Starting at 1, a change to 0 records a return to 1, a change to 0.5 keeps that entry, and a
  // change to 1 removes it.
  const float start = PageOf(mapId).startTimeScale;
  // Back at the starting scale there is nothing left to put back.
  if (value == start) {
    RestoreTimeScale(mapId, value);
    return;
  }
  Record(mapId, TimeScaleKey, [start] { engine::Time::timeScale(start); });
  engine::Time::timeScale(value);
}

// The given value stands even if it differs from the starting scale, since End then has no entry
// to apply.
void TutorialUndoLedger::RestoreTimeScale(int mapId, float value) {
  engine::Time::timeScale(value);
  Clear(mapId, TimeScaleKey);
}

void TutorialUndoLedger::End(int mapId) {
  auto it = pages_.find(mapId);
  if (it == pages_.end()) return;
  // Taken out before any undo runs, so an undo that reaches back into the ledger cannot disturb
  // this loop.
  std::vector<Entry> entries = std::move(it->second.entries);
  pages_.erase(it);
  leftAtLastEnd_.clear();
  for (const auto& e : entries) leftAtLastEnd_.push_back(e.key);
  // Newest first, so later changes are unwound before the ones they were built on.
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) e->undo();
}

}  // namespace Kestovar
