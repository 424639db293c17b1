/*
 * Runs an engine inside a test and plays the part of both player and device. The constructor puts
 * a log listener, an HTTP backend, a recording renderer and a scripted clock around the engine,
 * and the destructor undoes this. Pointer and key functions queue events, and the step functions
 * tick the engine with a chosen delta, so the test decides how far time moves. Queries look
 * objects up by path in the current World and hand them to UiQuery. The backend and the clock are
 * process-wide, so the lifetimes of two harnesses must not overlap.
 */
#include "engine/testing/Harness.h"

#include "engine/ui/UiQuery.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/IHttpBackend.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Random.h"
#include "engine/testing/ScriptedHttp.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

namespace {
// Keeps the last draw list for the test.
class RecordingRenderer final : public IRenderer {
 public:
  explicit RecordingRenderer(std::shared_ptr<DrawList> out) : out_(std::move(out)) {}
  // Copies the list so that the test can read it after the frame; the harness shares the target,
  // since the renderer itself is moved into the engine.
  void Render(const DrawList& list) override { *out_ = list; }

 private:
  std::shared_ptr<DrawList> out_;
};

// "Name[k]" -> ("Name", k); plain names give k = 0.
std::pair<std::string_view, int> SplitIndex(std::string_view part) {
  if (part.size() > 3 && part.back() == ']') {
    auto open = part.rfind('[');
    if (open != std::string_view::npos && open > 0) {
      // Copied because strtol needs a terminator. The digits must be consumed whole, so "Slot[x]"
      // stays a plain name; rfind lets "Item[2][0]" address an object really named "Item[2]".
      std::string digits(part.substr(open + 1, part.size() - open - 2));
      char* end = nullptr;
      long k = std::strtol(digits.c_str(), &end, 10);
      if (!digits.empty() && end && *end == '\0' && k >= 0)
        return {part.substr(0, open), static_cast<int>(k)};
    }
  }
  return {part, 0};
}

GameObject* FirstNamedDepthFirst(GameObject& g, std::string_view name) {
  // Tests the object before its children, so a parent wins over a descendant of the same name.
  if (g.name() == name) return &g;
  for (Transform* c : g.transform().children())
    if (GameObject* r = FirstNamedDepthFirst(c->gameObject(), name)) return r;
  return nullptr;
}

std::vector<GameObject*> Roots() {
  std::vector<GameObject*> roots;
  if (World* w = World::Current())
    w->ForEachObject([&](GameObject& g) {
      if (!g.transform().parent()) roots.push_back(&g);
    });
  return roots;
}
}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)), fixedDelta_(options_.fixedDelta) {
  // Written as a negation so that NaN is replaced too.
  if (!(fixedDelta_ > 0)) fixedDelta_ = 1.0 / 60;
  dataFolder_ = temp_.path().string();
  if (dataFolder_.empty()) {
    // Runs on in the system temporary folder, which is never removed at the end.
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    dataFolder_ = ec ? "/tmp" : base.string();
    Debug::LogWarning("could not create a temporary data folder; using the system temporary folder");
  }
  if (options_.keepDataFolder) temp_.Keep();
  lastDrawList_ = std::make_shared<DrawList>();
  // Capture before the engine exists, so nothing it says is missed.
  logListener_ = Application::logMessageReceived().AddListener(
      [this](const std::string& message, const std::string&, LogType type) {
        // The lambda holds this, so the destructor must remove it before the harness is gone.
        logs_.push_back({type, message, Time::frameCount()});
      });
  http_ = std::make_shared<ScriptedHttp>();
  detail::SetHttpBackend(http_);

  EngineConfig config;
  config.screenWidth = options_.screenWidth;
  config.screenHeight = options_.screenHeight;
  config.dataFolder = dataFolder_;
  config.assetsFolder = options_.assetsFolder;
  config.platform = options_.platform;
  config.version = options_.version;
  config.renderer = std::make_unique<RecordingRenderer>(lastDrawList_);
  config.randomSeed = options_.seed;
  config.deviceModel = options_.deviceModel;
  config.mousePresent = options_.mousePresent;
  engine_ = std::make_unique<Engine>(std::move(config));
  detail::UseScriptedDeviceClock(options_.deviceUtcNow, options_.utcOffsetMinutes);
  // Wraps the engine's own loader, so it is made after the engine and released before it.
  loader_ = std::make_unique<ScriptedLoader>(engine_->loader());
  if (options_.registerAssets) options_.registerAssets(engine_->catalog());
}

Harness::~Harness() {
  // loader_ depends on the engine and goes first. The engine is then destroyed while the listener,
  // backend and clock are still in place, so messages logged during shutdown are recorded.
  loader_.reset();
  engine_.reset();
  Application::logMessageReceived().RemoveListener(logListener_);
  detail::SetHttpBackend(nullptr);
  detail::UseSystemDeviceClock();
}

AssetCatalog& Harness::catalog() { return engine_->catalog(); }

void Harness::Step(int frames) { StepWith(fixedDelta_, frames); }

void Harness::StepWith(double delta, int frames) {
  for (int i = 0; i < frames; ++i) engine_->Tick(delta);
}

void Harness::StepSeconds(double seconds) {
  if (seconds <= 0) return;
  // Rounds up to whole frames; the small subtraction absorbs division noise, so a quotient of
  // 6.0000000001 gives 6 frames, not 7, while 6.6 gives 7.
  Step(static_cast<int>(std::ceil(seconds / fixedDelta_ - 1e-9)));
}

bool Harness::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
  double elapsed = 0;
  // Tested before the first tick, so a condition that already holds costs no frame, and once more
  // after the last tick. With maxSeconds 0.05 and a delta of 1/60, three ticks run before it gives
  // up.
  while (!condition()) {
    if (elapsed >= maxSeconds - 1e-9 || engine_->hasQuit()) {
      Debug::LogWarning("StepUntil: the condition did not hold within " + std::to_string(maxSeconds) + " s");
      return false;
    }
    engine_->Tick(fixedDelta_);
    elapsed += fixedDelta_;
  }
  return true;
}

void Harness::SetFixedDelta(double delta) {
  if (delta > 0) fixedDelta_ = delta;
}
void Harness::SetTimeScale(float scale) { Time::timeScale(scale); }

void Harness::PointerDown(Vector2 p) {
  // Only queues the event; frames have to be run afterwards, as TapScreen, Hold and Drag do.
  detail::QueueInputEvent({detail::InputEvent::PointerDown, KeyCode::None, p, {}});
}
void Harness::PointerMove(Vector2 p) {
  detail::QueueInputEvent({detail::InputEvent::PointerMove, KeyCode::None, p, {}});
}
void Harness::PointerUp(Vector2 p) {
  detail::QueueInputEvent({detail::InputEvent::PointerUp, KeyCode::None, p, {}});
}

bool Harness::TapScreen(Vector2 p) {
  // Looked up before the press, since the tap may change what lies there.
  bool hit = !HitsAt(p).empty();
  PointerDown(p);
  Step();
  PointerUp(p);
  Step();
  return hit;
}

bool Harness::PointOf(const GameObject& g, Vector2& out) const {
  out = ui::UiQuery::ScreenPointOf(g);
  return true;
}

bool Harness::TapObject(GameObject& target) {
  Vector2 p;
  PointOf(target, p);
  auto hits = HitsAt(p);
  bool ok = true;
  std::string why;
  // The order matters: the empty check protects hits.front() below, and the first reason found is
  // the one logged.
  if (!target.activeInHierarchy() || target.markedForDestroy()) {
    ok = false;
    why = "it is not shown";
  } else if (hits.empty()) {
    ok = false;
    why = "nothing is hit there";
  } else if (!hits.front().gameObject->transform().IsChildOf(target.transform())) {
    ok = false;
    why = "'" + hits.front().gameObject->name() + "' covers it";
  } else if (std::string refusal = ui::UiQuery::TapRefusal(target); !refusal.empty()) {
    ok = false;
    why = refusal;
  }
  if (!ok) Debug::LogWarning("Tap on '" + target.name() + "' is blocked: " + why);
  // Sent even when the tap is blocked, so the engine gets the same input as from a real touch; the
  // result and the log tell the test.
  TapScreen(p);
  return ok;
}

bool Harness::Tap(std::string_view path) {
  GameObject* g = Find(path);
  if (!g) {
    Debug::LogWarning("Tap: no object at '" + std::string(path) + "'");
    return false;
  }
  return TapObject(*g);
}

bool Harness::Tap(const Component& target) { return TapObject(target.gameObject()); }

void Harness::Hold(Vector2 p, double seconds) {
  PointerDown(p);
  Step();
  // The frame above already counts toward the hold: 0.5 s at 1/60 is 1 + 29 frames. A shorter time
  // than one frame still holds for one.
  StepSeconds(seconds - fixedDelta_);
  PointerUp(p);
  Step();
}

void Harness::Drag(Vector2 from, Vector2 to, int frames) {
  if (frames < 1) frames = 1;
  PointerDown(from);
  Step();
  for (int i = 1; i <= frames; ++i) {
    // With 4 frames t runs 0.25, 0.5, 0.75, 1, so the pointer has reached the end before the
    // release.
    PointerMove(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames));
    Step();
  }
  PointerUp(to);
  Step();
}

void Harness::PressKey(KeyCode key) {
  detail::QueueInputEvent({detail::InputEvent::KeyDown, key, {}, {}});
  Step();
  detail::QueueInputEvent({detail::InputEvent::KeyUp, key, {}, {}});
  Step();
}

void Harness::PressBack() { PressKey(KeyCode::Escape); }

void Harness::TypeText(std::string_view path, std::string_view text) {
  GameObject* g = Find(path);
  // One warning covers both a missing object and one that takes no text. No frame is run here.
  if (!g || !ui::UiQuery::TypeText(*g, text))
    Debug::LogWarning("TypeText: no input field at '" + std::string(path) + "'");
}

void Harness::Pause() { engine_->Pause(); }
void Harness::Resume(double secondsAway) { engine_->Resume(secondsAway); }
bool Harness::quitRequested() const { return engine_->quitRequested(); }

GameObject* Harness::Find(std::string_view path) const {
  // A leading "//" searches the hierarchy by exact name, without reading an index.
  if (path.substr(0, 2) == "//") {
    std::string_view name = path.substr(2);
    for (GameObject* r : Roots())
      if (GameObject* g = FirstNamedDepthFirst(*r, name)) return g;
    return nullptr;
  }
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    auto slash = path.find('/');
    // A slash at 0 is an empty segment and is skipped, so "/A" and "A/" mean the same as "A".
    if (slash != 0) parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  if (parts.empty()) return nullptr;
  auto pick = [](const std::vector<GameObject*>& candidates, std::string_view part) -> GameObject* {
    auto [name, k] = SplitIndex(part);
    int seen = 0;
    // seen++ runs only on a name match, so k counts equal names from 0: "Slot[2]" is the third
    // Slot.
    for (GameObject* g : candidates)
      if (g->name() == name && seen++ == k) return g;
    return nullptr;
  };
  // One candidate is taken per level, without backtracking: with two roots named A, "A/B" fails if
  // just the second has a B, and "A[1]/B" is needed.
  GameObject* cur = pick(Roots(), parts[0]);
  for (std::size_t i = 1; cur && i < parts.size(); ++i) {
    std::vector<GameObject*> kids;
    for (Transform* t : cur->transform().children()) kids.push_back(&t->gameObject());
    cur = pick(kids, parts[i]);
  }
  return cur;
}

std::vector<GameObject*> Harness::FindAll(std::string_view name) const {
  std::vector<GameObject*> out;
  if (World* w = World::Current())
    w->ForEachObject([&](GameObject& g) {
      if (g.name() == name) out.push_back(&g);
    });
  return out;
}

std::string Harness::TextOf(std::string_view path) const {
  GameObject* g = Find(path);
  // A missing object gives an empty string too, so an empty result does not show that the object
  // exists.
  return g ? ui::UiQuery::TextOf(*g) : std::string();
}

std::string Harness::RawTextOf(std::string_view path) const {
  GameObject* g = Find(path);
  return g ? ui::UiQuery::RawTextOf(*g) : std::string();
}

void Harness::FinishState(anim::Animator& animator, int layer) { animator.FinishState(layer); }

bool Harness::IsShown(std::string_view path) const {
  GameObject* g = Find(path);
  return g && ui::UiQuery::IsShown(*g);
}

std::vector<RaycastResult> Harness::HitsAt(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  engine_->eventSystem().RaycastAt(screen, hits);
  return hits;
}

Vector2 Harness::ScreenPointOf(const Component& target) const {
  Vector2 p;
  PointOf(target.gameObject(), p);
  return p;
}

void Harness::SetDeviceUtcNow(DateTime utc) {
  // The base is set back by the running time: ten seconds after start, asking for 12:00:00 passes
  // 11:59:50. The current scripted offset is kept, so an earlier SetUtcOffset survives.
  detail::UseScriptedDeviceClock(utc - TimeSpan::FromSeconds(Time::realtimeSinceStartup()),
                                 detail::ScriptedUtcOffsetMinutes().value_or(options_.utcOffsetMinutes));
}
void Harness::MoveDeviceClock(TimeSpan by) { detail::MoveScriptedDeviceClock(by); }
void Harness::SetUtcOffset(int minutes) { detail::SetScriptedUtcOffset(minutes); }
void Harness::Seed(std::uint32_t seed) { Random::InitState(seed); }

int Harness::CountLogs(LogType type) const {
  int n = 0;
  for (auto& l : logs_)
    if (l.type == type) ++n;
  return n;
}

// Refers to the one list that the next Render overwrites; copy it to compare frames.
const DrawList& Harness::lastDrawList() const { return *lastDrawList_; }

}  // namespace engine::testing
