/*
 * Plays the game with random input until a time is up, the game quits or a fault is found, and
 * checks that progress survives a restart. Play loops over one action, a few frames and a check;
 * the actions go through the harness as a finger or the back key would, and each is recorded for
 * the report. The first fault stops the play and is kept. SummaryOf turns a player's records into
 * comparable lines, and RestartRestoresProgress compares them from before leaving with those after
 * a boot from the saved file.
 */
#include "tests/support/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>

#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"
#include "sdk/testing/ScriptedNativeBridge.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"

namespace Kestovar::testing {

namespace {

// "Parent/Child/Name" from the root, for a report a reader can find the object by.
std::string PathOf(const engine::GameObject& g) {
  std::string path = g.name();
  for (const engine::Transform* t = g.transform().parent(); t != nullptr; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

std::string PointText(engine::Vector2 p) {
  char text[32];
  std::snprintf(text, sizeof text, "(%.0f,%.0f)", p.x, p.y);
  return text;
}

// A control that takes a tap now: enabled, interactable and shown.
bool TakesTaps(const engine::GameObject& g) {
  bool control = false;
  if (const auto* b = g.GetComponent<engine::ui::Button>()) control = b->enabled() && b->IsInteractable();
  if (const auto* t = g.GetComponent<engine::ui::Toggle>())
    control = control || (t->enabled() && t->IsInteractable());
  return control && engine::ui::UiQuery::IsShown(g);
}

bool IsErrorLevel(engine::LogType type) {
  return type == engine::LogType::Error || type == engine::LogType::Assert ||
         type == engine::LogType::Exception;
}

}  // namespace

// The comma makes the seeding happen before the generator is built, so the order is fixed inside
// one initialiser.
Monkey::Monkey(GameHarness& h, std::uint32_t seed, MonkeyOptions options)
    : h_(&h), rng_((h.Seed(seed), engine::Rng())), options_(options) {
  Attach(h);
}

// Points the monkey at a harness, the first one or the one a restart made. The log position and
// the exit count belong to the harness and start over; the time played, the recorded actions and a
// fault carry on.
void Monkey::Attach(GameHarness& h) {
  h_ = &h;
  logsSeen_ = 0;  // the boot's lines too
  exitsSeen_ = h.sdk().native().exitCount();
  quit_ = false;
  noControlSince_ = -1;
}

double Monkey::Now() const {
  return played_;
}

// Keeps only the last `keepActions` lines, dropping the oldest, while the count goes on over all
// of them.
void Monkey::Record(std::string what) {
  char at[24];
  std::snprintf(at, sizeof at, "%8.2f s  ", played_);
  done_.push_back(at + what);
  while (done_.size() > options_.keepActions) done_.pop_front();
  ++actionCount_;
}

// True means no fault so far, which includes a game that quit. A fault stays, so a later call
// returns false at once.
bool Monkey::Play(double seconds) {
  const double end = played_ + seconds;
  while (played_ < end && fault_.empty() && !quit_) {
    try {
      Act();
      // The upper bound is exclusive, so one is added to let `maxFrames` itself come up.
      const int frames = rng_.Next(options_.minFrames, options_.maxFrames + 1);
      const int before = engine::Time::frameCount();
      h_->Step(frames);
      // Game time at 60 frames a second: 30 frames add half a second.
      played_ += frames / 60.0;
      // A frame count that stands still is a fault only while the engine runs; after a quit it is
      // expected.
      if (engine::Time::frameCount() == before && !h_->engine().hasQuit())
        fault_ = "the game no longer steps";
    } catch (const std::exception& e) {
      fault_ = std::string("an exception left the frame: ") + e.what();
    } catch (...) {
      fault_ = "an exception of no known type left the frame";
    }
    // Skipped after an exception, so the log lines it caused do not replace the first fault.
    if (fault_.empty()) Check();
  }
  return fault_.empty();
}

// Out of 100 rolls, 60 tap a control, 15 tap anywhere, 10 drag, 6 press back, 5 wait and 4 leave
// the game. Waiting does nothing here, as Play steps the frames afterwards.
void Monkey::Act() {
  const int roll = rng_.Next(100);
  if (roll < 60)
    TapControl();
  else if (roll < 75)
    TapAnywhere();
  else if (roll < 85)
    DragSomewhere();
  else if (roll < 91) {
    Record("back key");
    h_->PressBack();
  } else if (roll < 96) {
    Record("wait");
  } else {
    LeaveAndReturn();
  }
}

void Monkey::TapControl() {
  // Only what a finger reaches: the control's centre must hit the control itself (or a part of it).
  std::vector<std::pair<engine::GameObject*, engine::Vector2>> reachable;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (engine::World* world = engine::World::Current())
    world->ForEachObject([&](engine::GameObject& g) {
      if (!TakesTaps(g)) return;
      const engine::Vector2 p = engine::ui::UiQuery::ScreenPointOf(g);
      // Written as a negated "inside" test so that a NaN coordinate is turned away too.
      if (!(p.x >= 0 && p.y >= 0 && p.x < width && p.y < height)) return;
      const auto hits = h_->HitsAt(p);
      // Only the topmost hit counts: a button under an open popup is shown and enabled, but the
      // popup takes the tap.
      if (!hits.empty() && hits.front().gameObject->transform().IsChildOf(g.transform()))
        reachable.emplace_back(&g, p);
    });
  if (reachable.empty()) {
    // Set on the first miss only, so the wait is measured from when controls ran out; the next
    // reachable control resets it.
    if (noControlSince_ < 0) noControlSince_ = played_;
    TapAnywhere();
    return;
  }
  noControlSince_ = -1;
  const auto& [target, p] = reachable[rng_.Next(static_cast<int>(reachable.size()))];
  // Recorded before the tap, because the tap may destroy the target, and because the action must
  // be in the report if it throws.
  Record("tap " + PathOf(*target) + " " + PointText(p));
  h_->TapScreen(p);
}

void Monkey::TapAnywhere() {
  const engine::Vector2 p(static_cast<float>(rng_.Next(engine::Screen::width())),
                          static_cast<float>(rng_.Next(engine::Screen::height())));
  // Looked up before the tap for the record's sake: afterwards another object may lie there.
  const auto hits = h_->HitsAt(p);
  Record("tap at " + PointText(p) +
         (hits.empty() ? " (nothing there)" : " on " + PathOf(*hits.front().gameObject)));
  h_->TapScreen(p);
}

void Monkey::DragSomewhere() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const engine::Vector2 from(static_cast<float>(rng_.Next(static_cast<int>(width))),
                             static_cast<float>(rng_.Next(static_cast<int>(height))));
  // Mostly a sideways swipe, as the village camera and the page scrolls take it.
  const float dx = (rng_.NextFloatInclusive() - 0.5f) * width;
  // A fifth of the height at most either way, against half the width for dx: on a 1000 by 500
  // screen, up to 500 across and 100 up or down.
  const float dy = (rng_.NextFloatInclusive() - 0.5f) * height * 0.4f;
  // Clamped to the last pixel, so the drag ends on the screen; one starting near an edge comes out
  // shorter.
  const engine::Vector2 to(std::clamp(from.x + dx, 0.0f, width - 1),
                           std::clamp(from.y + dy, 0.0f, height - 1));
  const int frames = rng_.Next(3, 20);
  Record("drag " + PointText(from) + " to " + PointText(to) + " in " + std::to_string(frames) + " frames");
  h_->Drag(from, to, frames);
}

void Monkey::LeaveAndReturn() {
  // Seconds to a day away, spread evenly over the orders of magnitude.
  const double away = std::pow(10.0, rng_.NextDouble() * std::log10(std::max(2.0, options_.maxSecondsAway)));
  Record("pause, " + std::to_string(static_cast<long long>(away)) + " s away, resume");
  h_->Pause();
  h_->Resume(away);
}

bool Monkey::Check() {
  const auto& logs = h_->logs();
  // Reads only the lines added since the last check and stops at the first error. Warnings are no
  // fault; they are counted by message.
  for (; logsSeen_ < logs.size() && fault_.empty(); ++logsSeen_) {
    const auto& entry = logs[logsSeen_];
    if (IsErrorLevel(entry.type))
      fault_ = "error logged: " + entry.message;
    else if (entry.type == engine::LogType::Warning)
      ++warnings_[entry.message];
  }
  // Compared with the count taken in Attach, so only an exit during this play ends it.
  if (fault_.empty() && h_->sdk().native().exitCount() > exitsSeen_) {
    Record("(the game quit)");
    quit_ = true;
  }
  // Judged by played time, so time spent away does not count towards a dead end.
  if (fault_.empty() && noControlSince_ >= 0 && played_ - noControlSince_ > options_.deadEndSeconds)
    fault_ = "no control could be reached for " +
             std::to_string(static_cast<int>(played_ - noControlSince_)) + " s: a screen that cannot be left";
  return fault_.empty();
}

std::string Monkey::Report() const {
  std::ostringstream out;
  if (!fault_.empty()) out << "FAULT: " << fault_ << "\n";
  out << actionCount_ << " actions; the last " << done_.size() << ":\n";
  for (const auto& line : done_) out << "  " << line << "\n";
  return out.str();
}

// One line for each fact, as text, so two summaries can be compared and their differences printed
// as they are. Without a mode or a stage record the summary ends early with the lines gathered
// until then.
PlayerSummary SummaryOf(const UserDataSystem& user) {
  PlayerSummary s;
  auto add = [&](std::string line) { s.lines.push_back(std::move(line)); };
  add("gems " + std::to_string(user.Cash.Value()));
  add("runes " + user.Rune.Value().ToString());
  add("piggy bank " + std::to_string(user.PiggyBankSave.Value()));
  IUserDataMode* mode = user.CurMode.get();
  if (mode == nullptr) {
    add("no records");
    return s;
  }
  add("gold " + mode->Money().Value().ToString());
  add("energy " + std::to_string(mode->Material().Value()));
  std::vector<std::string> items;
  for (const auto& item : mode->ItemData())
    if (item) items.push_back("item " + std::to_string(item->ItemID) + " x" + std::to_string(item->Count));
  // Sorted, as the order of items in the list is no progress and must not make two summaries
  // differ. The order is that of text, so "x10" comes before "x2", which is enough for a
  // comparison.
  std::sort(items.begin(), items.end());
  for (auto& line : items) add(std::move(line));
  const StageData* stage = mode->StageData().get();
  if (stage == nullptr) return s;
  if (stage->EraState) add("era " + std::to_string(stage->EraState->CurrentEra));
  std::vector<std::string> cleared;
  // Stages with a record but no clear are left out.
  for (const auto& [key, record] : stage->stageState)
    if (record && record->clear.Value())
      cleared.push_back("cleared " + std::to_string(key.first) + "/" + std::to_string(key.second));
  std::sort(cleared.begin(), cleared.end());
  for (auto& line : cleared) add(std::move(line));
  std::vector<std::string> heroes;
  for (const auto& [idx, hero] : stage->HeroState)
    if (hero)
      heroes.push_back("hero " + std::to_string(idx) + (hero->IsLock ? " locked" : " owned") + " level " +
                       std::to_string(hero->Level) + " cards " + std::to_string(hero->CardCount));
  std::sort(heroes.begin(), heroes.end());
  for (auto& line : heroes) add(std::move(line));
  return s;
}

// A changed value appears twice: gold going from 5 to 7 gives a lost "gold 5" and a gained "gold
// 7".
std::string Difference(const PlayerSummary& before, const PlayerSummary& after) {
  std::string out;
  for (const auto& line : before.lines)
    if (std::find(after.lines.begin(), after.lines.end(), line) == after.lines.end())
      out += "  lost:   " + line + "\n";
  for (const auto& line : after.lines)
    if (std::find(before.lines.begin(), before.lines.end(), line) == before.lines.end())
      out += "  gained: " + line + "\n";
  return out;
}

// Takes the caller's pointer by reference because it ends that harness and puts a new one in its
// place. If the save cannot be copied, the pointer comes back null. A Monkey that played on the
// old harness needs Attach before it goes on.
bool RestartRestoresProgress(std::unique_ptr<GameHarness>& h, std::string& why) {
  GameRoot* root = GameRoot::Instance();
  if (h == nullptr || root == nullptr) {
    why = "no game to restart";
    return false;
  }
  // What the player saw when they left, and where it is kept.
  const bool exited = h->sdk().native().exitCount() > 0;
  // Summary, path and time are copied out now, since the objects they come from do not survive the
  // restart.
  const PlayerSummary before = SummaryOf(root->UserData());
  const std::string saved = root->UserData().GetSaveFilePath();
  const engine::DateTime now = engine::DeviceClock::UtcNow();
  // Leaving as a player does: a pause saves; after the game's own exit the application closes at
  // once, as the device's bridge has it (the scripted one only counts the call), with no frame
  // between what was seen and the end of the run.
  if (exited)
    h->engine().RequestClose();
  else
    h->Pause();
  // The pause's save is on disk when it returns; the quit has destroyed the game, whose saver waits
  // for the writes still on their way. The harness removes its folder as it goes: the save is
  // copied out first for the restart to take over.
  const std::filesystem::path keep =
      std::filesystem::temp_directory_path() /
      ("monkey-save-" + std::filesystem::path(h->dataFolder()).filename().string());
  const std::filesystem::path kept = keep / std::filesystem::path(saved).filename();
  std::error_code error;
  std::filesystem::remove_all(keep, error);
  std::filesystem::create_directories(keep, error);
  // This call sets `error` afresh, so the check below is about the copy; a folder that could not
  // be made shows up here as well.
  std::filesystem::copy_file(saved, kept, error);
  // The old engine goes before the new harness is built, so the two never exist together.
  h.reset();
  if (error) {
    why = "the save could not be kept: " + error.message();
    // The message was taken first, as this call overwrites `error`.
    std::filesystem::remove_all(keep, error);
    return false;
  }

  engine::testing::HarnessOptions options = ShippedOptions();
  // The restart begins at the moment the player left, so no time away can change the amounts
  // compared.
  options.deviceUtcNow = now;
  h = std::make_unique<GameHarness>(options);
  bool returning = false;
  // The listener is static and holds a reference to a local variable, so it is removed right after
  // the boot, before any return.
  GameRoot::StepListener() = [&returning](const std::string& step) {
    if (step == "returning-player path") returning = true;
  };
  const bool booted = BootFromSave(*h, kept.string());
  GameRoot::StepListener() = nullptr;
  if (!booted) {
    why = "the restart did not finish loading";
    return false;
  }
  // A boot can finish loading as if for a new player; this tells that case apart from a save that
  // was read but came back different.
  if (!returning) {
    why = "the restart did not take the returning-player path";
    return false;
  }
  const PlayerSummary after = SummaryOf(GameRoot::Instance()->UserData());
  if (!(after == before)) {
    why = "the restart did not bring the same progress back:\n" + Difference(before, after);
    return false;
  }
  return true;
}

}  // namespace Kestovar::testing
