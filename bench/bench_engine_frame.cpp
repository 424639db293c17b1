// What one frame of the engine costs, and how many heap allocations it makes, with the camera and
// the canvases the game always has:
// - many idle components, many updating components, many running routines (the core loop);
// - a steady idle village-like scene: one camera, a screen canvas of 700 items (images, texts that
//   do not change, layout groups, two masks, a scroll view, a canvas group) and 10,000 idle
//   objects. Goal: under 50 us a frame and 0 allocations a frame; the benchmark reports an error
//   (and the program exits non-zero) when a frame of it allocates;
// - the shipped game booted headless, idle on its first page for a fresh player and for a
//   returning one (allocations reported, not checked: the game's own code runs in those frames).
//
// Every `operator new` of the thread that runs the frames is counted while a frame runs.
// BENCH_ALLOC_TRACE=n prints the call stack of the first n allocations made inside counted frames
// (build with symbols, e.g. RelWithDebInfo, to read them; the program is linked with -rdynamic).
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/UserDataSystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptedHttp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "sdk/Settings.h"
#include "sdk/testing/ScriptedSdk.h"

// ---- Counting allocations ----

namespace {
thread_local bool tCounting = false;
thread_local bool tInTrace = false;
std::atomic<long> gNews{0};
std::atomic<int> gTraceLeft{0};

void Trace() {
  if (tInTrace || gTraceLeft.fetch_sub(1) <= 0) return;
  tInTrace = true;
  void* frames[48];
  int n = ::backtrace(frames, 48);
  static const char head[] = "---- allocation inside a frame:\n";
  (void)!::write(2, head, sizeof head - 1);
  ::backtrace_symbols_fd(frames, n, 2);
  tInTrace = false;
}

void* Allocate(std::size_t n) {
  if (tCounting) {
    gNews.fetch_add(1, std::memory_order_relaxed);
    Trace();
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
  if (tCounting) {
    gNews.fetch_add(1, std::memory_order_relaxed);
    Trace();
  }
  std::size_t align = static_cast<std::size_t>(a);
  std::size_t size = (n + align - 1) / align * align;
  void* p = std::aligned_alloc(align, size == 0 ? align : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Counts the allocations of the frames run inside its scope.
class Counting {
 public:
  Counting() : start_(gNews.load()) { tCounting = true; }
  ~Counting() { tCounting = false; }
  long count() const { return gNews.load() - start_; }

 private:
  long start_;
};

bool gAllocationCheckFailed = false;
}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) {
  return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
namespace ui = engine::ui;

// Runs the timed frames with their allocations counted; reports them per frame.
template <class Frame>
long TimedFrames(benchmark::State& state, Frame&& frame) {
  long allocations = 0, allocatingFrames = 0;
  for (auto _ : state) {
    Counting counting;
    frame();
    allocations += counting.count();
    if (counting.count() > 0) ++allocatingFrames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  // Tells a few frames that allocate much (a periodic save) from every frame allocating a little.
  state.counters["allocating"] =
      benchmark::Counter(static_cast<double>(allocatingFrames), benchmark::Counter::kAvgIterations);
  return allocations;
}

// A frame of a steady scene must not allocate: the run is labelled failed and the program exits
// non-zero at the end (the timing is still reported, so the figure of a failing build is known).
void RequireNoAllocations(benchmark::State& state, long allocations) {
  if (allocations == 0) return;
  gAllocationCheckFailed = true;
  state.SetLabel("FAILED: " + std::to_string(allocations) + " allocations in " +
                 std::to_string(state.iterations()) + " idle frames (goal: 0)");
}

class Idle : public engine::Component {};

class Ticking : public engine::Component {
 public:
  int n = 0;
  void Update() override { ++n; }
};

engine::Routine Forever(int& counter) {
  for (;;) {
    ++counter;
    co_await engine::NextFrame{};
  }
}

std::shared_ptr<engine::Sprite> MakeSprite(std::string name, float w, float h) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = std::move(name);
  s->rect = engine::Rect(0, 0, w, h);
  s->shape = "rounded";
  return s;
}

// What the game always has: a main camera, the main canvas (scaled to the reference resolution)
// with its page, HUD and lock roots, and the world canvas.
struct GameShell {
  ui::RectTransform* mainUI = nullptr;
  ui::RectTransform* hud = nullptr;
};

GameShell MakeGameShell() {
  auto root = GameObject::Create("GameRoot");
  auto camera = GameObject::Create("Main Camera", &root->transform());
  camera->tag("MainCamera");
  camera->transform().localPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>();
  auto canvasObject = GameObject::CreateUI("MainCanvas", &root->transform());
  canvasObject->AddComponent<ui::Canvas>();
  canvasObject->AddComponent<ui::CanvasScaler>();
  auto mainUI = GameObject::CreateUI("MainUI", &canvasObject->transform());
  auto hud = GameObject::CreateUI("HUDUI", &canvasObject->transform());
  auto lock = GameObject::CreateUI("UILock", &canvasObject->transform());
  lock->SetActive(false);
  auto world = GameObject::CreateUI("WorldCanvas", &root->transform());
  world->AddComponent<ui::Canvas>();
  for (auto* rt : {mainUI->rectTransform(), hud->rectTransform()}) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->sizeDelta({0, 0});
  }
  return {mainUI->rectTransform(), hud->rectTransform()};
}

// A village-like screen of `items` objects under the shell's page root.
class VillageScreen {
 public:
  VillageScreen(GameShell shell, int items) : items_(items) {
    icon_ = MakeSprite("icon_gold_coin_large", 64, 64);
    frame_ = MakeSprite("ui_frame_panel_background", 200, 120);
    button_ = MakeSprite("ui_button_green_rounded", 180, 80);
    ui::RectTransform& page = *shell.mainUI;
    TopBar(*shell.hud);
    auto panel = Ui("VillagePanel", page);
    Stretch(*panel->rectTransform());
    panel->AddComponent<ui::CanvasGroup>();
    auto& title = Label("Title", *panel->rectTransform(), "<b>Kestovar</b> <color=#FFD700>Lv 12</color>", 40);
    title.gameObject().rectTransform()->anchoredPosition({0, 800});
    ScrollList(*panel->rectTransform());
    Grid(*panel->rectTransform());
    BottomBar(*panel->rectTransform());
    // Decorations until the screen holds its share of items.
    while (made_ < items_) Picture("Decoration", *panel->rectTransform(), frame_);
  }
  int made() const { return made_; }

 private:
  Ref<GameObject> Ui(const char* name, ui::RectTransform& parent) {
    ++made_;
    return GameObject::CreateUI(name, &parent);
  }
  static void Stretch(ui::RectTransform& rt) {
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 1});
    rt.sizeDelta({0, 0});
  }
  ui::Image& Picture(const char* name, ui::RectTransform& parent, const std::shared_ptr<engine::Sprite>& s) {
    auto go = Ui(name, parent);
    auto& image = go->AddComponent<ui::Image>();
    image.sprite(s);
    return image;
  }
  ui::Text& Label(const char* name, ui::RectTransform& parent, std::string text, int size) {
    auto go = Ui(name, parent);
    auto& label = go->AddComponent<ui::Text>();
    label.text(std::move(text));
    label.fontSize(size);
    return label;
  }
  void TopBar(ui::RectTransform& hud) {
    auto bar = Ui("TopBar", hud);
    bar->AddComponent<ui::Image>().sprite(frame_);
    auto& row = bar->AddComponent<ui::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childControlWidth = row.childControlHeight = true;
    bar->rectTransform()->sizeDelta({1000, 110});
    bar->rectTransform()->anchoredPosition({0, 880});
    const char* amounts[] = {"12.3K", "4,560", "<color=#66CCFF>87</color>/120", "1.2M", "Lv 31"};
    for (const char* amount : amounts) {
      auto& cell = Picture("Resource", *bar->rectTransform(), frame_);
      Picture("Icon", *cell.gameObject().rectTransform(), icon_);
      Label("Amount", *cell.gameObject().rectTransform(), amount, 30);
    }
  }
  void ScrollList(ui::RectTransform& panel) {
    auto view = Ui("QuestScroll", panel);
    view->rectTransform()->sizeDelta({1000, 900});
    view->AddComponent<ui::Image>().sprite(frame_);
    auto& scroll = view->AddComponent<ui::ScrollView>();
    auto viewport = Ui("Viewport", *view->rectTransform());
    Stretch(*viewport->rectTransform());
    viewport->AddComponent<ui::Image>();
    viewport->AddComponent<ui::RectMask>();
    auto content = Ui("Content", *viewport->rectTransform());
    content->rectTransform()->anchorMin({0, 1});
    content->rectTransform()->anchorMax({1, 1});
    content->rectTransform()->pivot({0.5f, 1});
    auto& column = content->AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = 8;
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandHeight = false;
    content->AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::PreferredSize;
    scroll.content = content->rectTransform();
    scroll.viewport = viewport->rectTransform();
    scroll.horizontal = false;
    for (int i = 0; i < 80; ++i) {
      auto& row = Picture("QuestRow", *content->rectTransform(), frame_);
      row.gameObject().AddComponent<ui::LayoutElement>().preferredHeight = 120;
      ui::RectTransform& r = *row.gameObject().rectTransform();
      Picture("Icon", r, icon_).gameObject().rectTransform()->anchoredPosition({-420, 0});
      Label("Name", r, "Quest " + std::to_string(i + 1), 32)
          .gameObject()
          .rectTransform()
          ->anchoredPosition({-150, 30});
      Label("Description", r,
            "Gather <color=#FFD700>" + std::to_string(10 * (i + 1)) + " wood</color> for the new barracks",
            24)
          .gameObject()
          .rectTransform()
          ->sizeDelta({600, 40});
      auto& button = Picture("Claim", r, button_);
      button.gameObject().AddComponent<ui::Button>();
      button.gameObject().rectTransform()->anchoredPosition({400, 0});
      Label("Label", *button.gameObject().rectTransform(), "Claim", 28);
    }
  }
  void Grid(ui::RectTransform& panel) {
    auto grid = Ui("Inventory", panel);
    grid->rectTransform()->sizeDelta({1000, 500});
    grid->rectTransform()->anchoredPosition({0, -500});
    grid->AddComponent<ui::Image>().sprite(frame_);
    grid->AddComponent<ui::RectMask>();
    auto& layout = grid->AddComponent<ui::GridLayoutGroup>();
    layout.cellSize = {150, 150};
    layout.spacing = {10, 10};
    layout.constraint = ui::GridLayoutGroup::FixedColumnCount;
    layout.constraintCount = 6;
    for (int i = 0; i < 60; ++i) {
      auto& cell = Picture("Slot", *grid->rectTransform(), frame_);
      Label("Count", *cell.gameObject().rectTransform(), "x" + std::to_string(i * 7 % 99), 26);
    }
  }
  void BottomBar(ui::RectTransform& panel) {
    auto bar = Ui("BottomBar", panel);
    bar->rectTransform()->sizeDelta({1080, 160});
    bar->rectTransform()->anchoredPosition({0, -880});
    auto& row = bar->AddComponent<ui::HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = true;
    const char* names[] = {"Village", "Heroes", "Battle", "Shop", "Quests"};
    for (const char* name : names) {
      auto& b = Picture("Tab", *bar->rectTransform(), button_);
      b.gameObject().AddComponent<ui::Button>();
      Label("Label", *b.gameObject().rectTransform(), name, 30);
    }
  }

  int items_;
  int made_ = 0;
  std::shared_ptr<engine::Sprite> icon_, frame_, button_;
};

// Idle objects of the world, in small trees as a village's props are.
void MakeIdleObjects(int count) {
  for (int made = 0; made < count;) {
    auto prop = GameObject::Create("Prop");
    prop->AddComponent<Idle>();
    ++made;
    for (int i = 0; i < 9 && made < count; ++i, ++made)
      GameObject::Create("Part", &prop->transform())->AddComponent<Idle>();
  }
}

// Steps until layout and placement settle, as a screen does after it opens.
void Settle(engine::Engine& e) {
  for (int i = 0; i < 5; ++i) e.Tick(1.0 / 60);
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
  engine::Engine e;
  MakeGameShell();
  for (int i = 0; i < 10000; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
  Settle(e);
  TimedFrames(state, [&] { e.Tick(1.0 / 60); });
}
BENCHMARK(BM_FrameWithIdleComponents);

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::Engine e;
  MakeGameShell();
  for (int i = 0; i < 1000; ++i) GameObject::Create("Ticking")->AddComponent<Ticking>();
  Settle(e);
  TimedFrames(state, [&] { e.Tick(1.0 / 60); });
}
BENCHMARK(BM_FrameWithUpdatingComponents);

void BM_FrameWithRunningRoutines(benchmark::State& state) {
  engine::Engine e;
  MakeGameShell();
  int counter = 0;
  auto& host = GameObject::Create("Host")->AddComponent<Idle>();
  for (int i = 0; i < 1000; ++i) host.StartCoroutine(Forever(counter));
  Settle(e);
  TimedFrames(state, [&] { e.Tick(1.0 / 60); });
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWithRunningRoutines);

// The figure of the goal: 700 items on the canvas, 10,000 idle objects, nothing changing.
void BM_IdleVillageScene(benchmark::State& state) {
  engine::Engine e;
  GameShell shell = MakeGameShell();
  VillageScreen screen(shell, 700);
  MakeIdleObjects(10000);
  Settle(e);
  long allocations = TimedFrames(state, [&] { e.Tick(1.0 / 60); });
  state.counters["items"] = screen.made();
  RequireNoAllocations(state, allocations);
}
BENCHMARK(BM_IdleVillageScene);

// ---- The shipped game, headless ----

// Info and warnings stay off standard error while the game boots.
struct QuietLog {
  QuietLog() { engine::detail::SetStderrLevel(engine::LogType::Exception); }
  ~QuietLog() { engine::detail::SetStderrLevel(engine::LogType::Log); }
};

// The shipped game in a headless harness with the scripted outside clients, as the game suites
// boot it: the reference-time request answered, stepped to the end of loading.
class ShippedGame {
 public:
  explicit ShippedGame(engine::testing::HarnessOptions options = {}) : h_(Options(std::move(options))) {
    sdk_.Install(sdk::Settings::Load());
  }
  engine::testing::Harness& harness() { return h_; }
  bool Boot() {
    h_.http().RespondTo("", {200, {{"date", "Mon, 01 Jan 2024 00:00:00 GMT"}}, ""});
    auto scene = engine::Assets::LoadSceneAsync("Main");
    if (!h_.StepUntil([&] { return scene.IsDone(); }, 30)) return false;
    if (scene.Status() != engine::AsyncStatus::Succeeded) return false;
    return h_.StepUntil([] { return GameRoot::LoadComplete; }, 30);
  }

 private:
  static engine::testing::HarnessOptions Options(engine::testing::HarnessOptions options) {
    options.assetsFolder = YUVANTRA_SOURCE_ASSETS;
    options.registerAssets = [](engine::AssetCatalog& catalog) {
      GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
    };
    return options;
  }
  sdk::testing::ScriptedSdk sdk_;
  engine::testing::Harness h_;
};

// Boots, then idles a few seconds on the first page before the timed frames.
void IdleGameFrames(benchmark::State& state, ShippedGame& game) {
  if (!game.Boot()) {
    state.SkipWithError("the shipped game did not reach load complete");
    return;
  }
  game.harness().StepSeconds(3);
  TimedFrames(state, [&] { game.harness().Step(); });
}

void BM_ShippedGameFreshPlayerIdle(benchmark::State& state) {
  QuietLog quiet;
  ShippedGame game;
  IdleGameFrames(state, game);
}
BENCHMARK(BM_ShippedGameFreshPlayerIdle)->Unit(benchmark::kMicrosecond);

void BM_ShippedGameReturningPlayerIdle(benchmark::State& state) {
  QuietLog quiet;
  std::string saved;
  {
    engine::testing::HarnessOptions options;
    options.keepDataFolder = true;
    ShippedGame first(options);
    if (!first.Boot()) {
      state.SkipWithError("the first boot did not reach load complete");
      return;
    }
    first.harness().StepSeconds(1);
    GameRoot::Instance()->UserData().Save(true);
    saved = GameRoot::Instance()->UserData().GetSaveFilePath();
  }
  ShippedGame game;
  std::error_code ec;
  std::filesystem::copy_file(
      saved, game.harness().dataFolder() + "/" + std::filesystem::path(saved).filename().string(), ec);
  std::filesystem::remove_all(std::filesystem::path(saved).parent_path(), ec);
  if (ec) {
    state.SkipWithError("the first boot's save could not be copied");
    return;
  }
  IdleGameFrames(state, game);
}
BENCHMARK(BM_ShippedGameReturningPlayerIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (const char* trace = std::getenv("BENCH_ALLOC_TRACE")) {
    void* warm[1];
    ::backtrace(warm, 1);  // loads the unwinder before any counted frame
    gTraceLeft = std::atoi(trace);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gAllocationCheckFailed) {
    std::fputs("bench_engine_frame: an idle frame allocated (goal: 0 allocations a frame)\n", stderr);
    return 1;
  }
  return 0;
}
