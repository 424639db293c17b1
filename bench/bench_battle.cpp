// The battle's frame and the structure behind its target searches.
//
// Structures (BM_Search*): one frame's search work on a 99-against-99 field, both sides' structures
// refreshed from the live positions, then the battle's query mix: nearest searches with k = 1 and
// k = 5 (units search every half second and at deaths, about 8 of 198 a frame), one far-target
// query (k = 100), one radius query of an ability that reaches about 200 points. The candidates
// are the KD-tree (KdTree), the linear scan (PointSet) and a uniform grid over the field (below,
// kept here only as the measured alternative). They give the same answers: the tests check the
// kept one against the reference scan, and the grid's run checks itself against it first.
//
// Frame (BM_BattleFrame, BM_BattleFrameSteady): a started 99-against-99 fixture battle on the
// shipped tables and models in full fight: both structures refreshed, every unit's per-frame step
// (entry run, searches, walking, separation) and the late area check, the combat (tankers, melee and
// archers against melee that poison, casters that aim at the back line and tankers: blows,
// projectiles in flight, damage texts, damage over time with its tint and effect) and deaths
// bringing in reserves (one unit a side every 20 frames, revived where a body lies). The frame must
// stay well under 333 us (2 % of a 16.7 ms frame) on one core.
//
// Measured (one core, 15 shared cores at a load of about 20, debug-built benchmark library):
// searches by the linear scan 10.8 us a frame, by the KD-tree 13 to 15 us, by the grid 15 us, so
// the battle keeps the scan. Before combat the battle frame took 145 to 190 us with deaths (about
// 48 allocations in a frame with a death, the revivals and their routines), 144 to 186 us without,
// 0 allocations. Before the collider index held its shapes for the frame, every overlap query
// re-read every collider's fields and the frame took 440 us. Fighting, the frame took 820 to
// 950 us with about 150 to 230 allocations (130 to 190 damage texts shown at once, 10 to 20
// projectiles in flight): some 370 us of it were the damage texts, whose every show and hide
// under the world canvas had the UI collect every canvas and lay it out again. Now the UI keeps
// hidden objects in its lists and its layout groups between passes, a number steps its own jump,
// blows reuse their hit effects and component lookups remember their casts: BM_BattleFrame takes
// 400 to 445 us with about 15 to 25 allocations in a frame without a death (55 to 70 with one),
// BM_BattleFrameSteady (both sides kept whole: 198 units, about 300 texts at once) 690 to 775 us
// with about 60 to 70. On a quieter machine (load about 5) the same build took 343 to 368 us
// (BM_BattleFrame, 15 to 28 allocations without a death) and the steady fight 293 to 307 us with
// 15 to 18. Then the overlap queries tested their band's boxes and the exact shapes without
// branching and ranked their few answers by counting (bench_separation 149 -> 133 us), the hit
// flash became a timer of the unit's own, an attack's candidate lists were kept, pools that run
// dry grew by a quarter and a pooled effect's callback ran in place as given: at a load of about
// 30, BM_BattleFrame 369 to 388 us before, 328 to 348 us after, 7 to 14 allocations in a frame
// without a death (43 to 55 with one); the steady fight (kept standing: no unit falls) 289 to
// 304 us with 2 to 5 allocations; the projectiles still allocated (each shot copied its addresses
// and loaded its body and hit). Now a projectile keeps its body, hit and description for its next
// shot, the end actions and an attack's repeats wait without a routine each, the hit-point totals
// sum in 64 bits counting each fallen row once, the overlap answers are ranked four at a time (the
// separation asks for the earliest alone, from its own place in the band), a lone animator
// observer is called as found, the effect system files an instance back by its own place and the
// start phase keeps its queue's storage: the steady fight allocates nothing (after the warm-up
// below) and fails if it does.
// Counted by callgrind (instructions of the measured frames alone, the same under any load; each
// run's fight differs a little, as the loader's threads time it): BM_BattleFrame 2.12 to 2.15
// million a frame before, 1.54 to 1.68 million after (about -25 %); BM_BattleFrameSteady 2.16
// million before, 1.50 to 1.60 million after (about -28 %). Timed side by side with the build
// before (one core, 15 shared cores at a load of about 15): BM_BattleFrame 317 to 334 us before,
// 268 to 295 us after; the steady fight 274 to 303 us before, 220 to 254 us after. What is left:
// the overlap queries (a quarter of the frame: the band along x holds some 37 boxes for 11 that
// meet the query, and whether each of those takes part is read from its object; a grid would scan
// fewer), the animators (a quarter, the blows they fire included; finding each animator's observer
// among its object's components every frame is a tenth of that), and the world canvas: its draw
// list and layout (a sixth to a fifth: some 150 to 330 texts) and the bars that follow their units.
// Then an animator kept the observers it found until its object's components changed, made no
// state report that no behaviour or subscriber would hear (most of the 1000 animators are hit
// effects whose behaviour only waits for "End"), read its clips and speed parameter from tables
// set when they change, and the animation pass stopped taking a handle to every animator every
// frame; and moving a rectangle's anchored position (each damage text, every frame) no longer
// made every rectangle of the canvases and its position be computed again. Counted by callgrind:
// the animators without the blows they strike 340 -> 235 thousand instructions a frame
// (BM_BattleFrame) and 440 -> 275 thousand (steady), the draw list 290 -> 230 and 240 -> 160
// thousand; the whole frame 1.72 to 1.78 million before, 1.54 to 1.56 million after
// (BM_BattleFrame), steady 1.47 to 1.49 million before, 1.23 million after. Timed side by side
// (one core, 15 shared cores at a load of about 20): BM_BattleFrame 275 to 320 us before, 252 to
// 299 us after; the steady fight 226 to 252 us before, 187 to 239 us after (mostly 187 to 207).
// What is left: the overlap queries (now a third of the frame), the unit animators' own update
// reports (a unit listens to its animator for its whole life) and the draw list's walk over every
// node of the canvases each frame.
#include <benchmark/benchmark.h>
#include <execinfo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <unordered_set>
#include <vector>

#include "battle/InGameBattle.h"
#include "battle/MonsterUnit.h"
#include "battle/PlayerUnit.h"
#include "battle/Projectile.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/ShippedGame.h"
#include "core/effects/DamageEffect.h"
#include "data/player/StageData.h"
#include "data/player/UnitData.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spatial/KdQuery.h"
#include "engine/spatial/KdTree.h"
#include "engine/spatial/PointSet.h"

using engine::KdResult;
using engine::Vector3;

namespace {

constexpr int kUnitsPerSide = 99;
constexpr int kNearestPerFrame = 8;
constexpr int kFarCount = 100;
constexpr float kAbilityRadius = 30;  // the whole of the other side: up to 200 matches

// A uniform grid over the points' bounding box, cells of about two unit widths, rebuilt by
// counting sort. Nearest searches walk rings of cells outwards until the ring cannot hold a nearer
// point; radius searches read the covered cells.
class Grid {
 public:
  std::vector<Vector3> pts;
  void Rebuild() {
    const int n = static_cast<int>(pts.size());
    if (n == 0) return;
    minX_ = maxX_ = pts[0].x;
    minY_ = maxY_ = pts[0].y;
    for (const Vector3& p : pts) {
      minX_ = std::min(minX_, p.x), maxX_ = std::max(maxX_, p.x);
      minY_ = std::min(minY_, p.y), maxY_ = std::max(maxY_, p.y);
    }
    cols_ = std::max(1, std::min(32, static_cast<int>((maxX_ - minX_) / kCell) + 1));
    rows_ = std::max(1, std::min(32, static_cast<int>((maxY_ - minY_) / kCell) + 1));
    start_.assign(static_cast<size_t>(cols_ * rows_ + 1), 0);
    cellOf_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      cellOf_[static_cast<size_t>(i)] = Cell(pts[static_cast<size_t>(i)]);
      ++start_[static_cast<size_t>(cellOf_[static_cast<size_t>(i)] + 1)];
    }
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    order_.resize(static_cast<size_t>(n));
    fill_.assign(start_.begin(), start_.end() - 1);
    for (int i = 0; i < n; ++i)
      order_[static_cast<size_t>(fill_[static_cast<size_t>(cellOf_[static_cast<size_t>(i)])]++)] = i;
  }
  void KNearest(Vector3 q, int k, std::vector<KdResult>& found, std::vector<KdResult>& out) const {
    out.clear();
    found.clear();
    const size_t want = std::min(pts.size(), static_cast<size_t>(std::max(k, 0)));
    if (want == 0) return;
    const int cx = Col(q.x), cy = Row(q.y);
    for (int ring = 0;; ++ring) {
      for (int y = cy - ring; y <= cy + ring; ++y)
        for (int x = cx - ring; x <= cx + ring; ++x) {
          if (std::max(std::abs(x - cx), std::abs(y - cy)) != ring) continue;
          if (x < 0 || y < 0 || x >= cols_ || y >= rows_) continue;
          const int c = y * cols_ + x;
          for (int j = start_[static_cast<size_t>(c)]; j < start_[static_cast<size_t>(c + 1)]; ++j) {
            const int i = order_[static_cast<size_t>(j)];
            const KdResult r{i, engine::PlanarSquaredDistance(q, pts[static_cast<size_t>(i)])};
            if (found.size() == want) {
              if (!KdResult::Nearer(r, found.back())) continue;
              found.pop_back();
            }
            found.insert(std::upper_bound(found.begin(), found.end(), r, KdResult::Nearer), r);
          }
        }
      const bool covered =
          cx - ring <= 0 && cy - ring <= 0 && cx + ring >= cols_ - 1 && cy + ring >= rows_ - 1;
      if (covered) break;
      // Points beyond this ring lie at least ring cells away from the query's cell edge.
      const float reach = static_cast<float>(ring) * kCell;
      if (found.size() == want && found.back().distance < reach * reach) break;
    }
    for (auto it = found.rbegin(); it != found.rend(); ++it)
      out.push_back({it->index, std::sqrt(it->distance)});
  }
  void Radius(Vector3 q, float radius, std::vector<KdResult>& found, std::vector<KdResult>& out) const {
    out.clear();
    found.clear();
    if (pts.empty()) return;
    const int x0 = Col(q.x - radius), x1 = Col(q.x + radius), y0 = Row(q.y - radius), y1 = Row(q.y + radius);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const int c = y * cols_ + x;
        for (int j = start_[static_cast<size_t>(c)]; j < start_[static_cast<size_t>(c + 1)]; ++j) {
          const int i = order_[static_cast<size_t>(j)];
          const float d = engine::PlanarSquaredDistance(q, pts[static_cast<size_t>(i)]);
          if (std::sqrt(d) <= radius) found.push_back({i, d});
        }
      }
    std::sort(found.begin(), found.end(), KdResult::Nearer);
    for (const KdResult& r : found) out.push_back({r.index, std::sqrt(r.distance)});
  }

 private:
  static constexpr float kCell = 2;
  int Col(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - minX_) / kCell)), 0, cols_ - 1);
  }
  int Row(float y) const {
    return std::clamp(static_cast<int>(std::floor((y - minY_) / kCell)), 0, rows_ - 1);
  }
  int Cell(Vector3 p) const { return Row(p.y) * cols_ + Col(p.x); }
  float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  int cols_ = 1, rows_ = 1;
  std::vector<int> start_, fill_, order_, cellOf_;
};

// Two crowds meeting in the middle of the default battle area, jittered each frame as units move.
// The jitter is drawn before the run: the frames only add it.
struct Crowd {
  std::vector<Vector3> players, monsters, jitter;
  int frame = 0;
  Crowd() {
    std::mt19937 rng{7};
    std::uniform_real_distribution<float> x(0, 8), y(-8, 8), step(-0.05f, 0.05f);
    for (int i = 0; i < kUnitsPerSide; ++i) {
      players.push_back({-x(rng), -38 + y(rng), 0});
      monsters.push_back({x(rng), -38 + y(rng), 0});
    }
    for (int i = 0; i < 2 * kUnitsPerSide * 8; ++i) jitter.push_back({step(rng), step(rng), 0});
  }
  void Move() {
    // Eight frames of steps that cancel out, so the crowd stays where it is however long the run.
    const std::size_t base = static_cast<std::size_t>(frame % 8) * 2 * kUnitsPerSide;
    const float sign = frame % 16 < 8 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < players.size(); ++i) {
      players[i].x += sign * jitter[base + i].x, players[i].y += sign * jitter[base + i].y;
      monsters[i].x += sign * jitter[base + kUnitsPerSide + i].x;
      monsters[i].y += sign * jitter[base + kUnitsPerSide + i].y;
    }
    ++frame;
  }
};

// One frame of searches: `refresh(side)`, `nearest(searchMonsters, at, k)`, `radius(...)`.
template <class Refresh, class Nearest, class Within>
void SearchFrame(const Crowd& c, int frame, Refresh&& refresh, Nearest&& nearest, Within&& radius) {
  refresh(false);
  refresh(true);
  for (int s = 0; s < kNearestPerFrame; ++s) {
    const bool player = s % 2 == 0;
    const int unit = (frame * kNearestPerFrame + s) % kUnitsPerSide;
    const Vector3 at = player ? c.players[static_cast<size_t>(unit)] : c.monsters[static_cast<size_t>(unit)];
    nearest(player, at, 1);
    if (s % 4 == 1) nearest(player, at, 5);  // the second try when the nearest was dead
  }
  nearest(true, c.players[static_cast<size_t>(frame % kUnitsPerSide)], kFarCount);
  radius(true, c.players[static_cast<size_t>(frame % kUnitsPerSide)], kAbilityRadius);
}

template <class Body>
void RunSearches(benchmark::State& state, Body&& body) {
  Crowd c;
  int frame = 0;
  for (int warm = 0; warm < 4; ++warm) body(c, frame++);
  long allocations = 0;
  {
    Kestovar::bench::AllocationCount counting;
    for (auto _ : state) {
      c.Move();
      body(c, frame++);
    }
    allocations = counting.Count();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// A searcher over both sides' points: its two structures rebuilt from the crowd at each search
// frame, its query answering both kinds of search.
template <class Structure, class Query>
void SearchStructures(benchmark::State& state, Structure& playerTree, Structure& monsterTree, Query& query) {
  std::vector<KdResult> out;
  out.reserve(2048);
  RunSearches(state, [&](const Crowd& c, int frame) {
    SearchFrame(
        c, frame,
        [&](bool monsters) {
          Structure& t = monsters ? monsterTree : playerTree;
          const auto& live = monsters ? c.monsters : c.players;
          auto& p = t.points();
          if (p.size() != live.size()) p.resize(live.size());
          std::copy(live.begin(), live.end(), p.begin());
          t.Rebuild();
        },
        [&](bool monsters, Vector3 at, int k) {
          query.KNearest(monsters ? monsterTree : playerTree, at, k, out);
          benchmark::DoNotOptimize(out.data());
        },
        [&](bool monsters, Vector3 at, float r) {
          query.Radius(monsters ? monsterTree : playerTree, at, r, out);
          benchmark::DoNotOptimize(out.data());
        });
  });
}

void BM_SearchKdTree(benchmark::State& state) {
  engine::KdTree playerTree{32}, monsterTree{32};
  engine::KdQuery query{2048};
  SearchStructures(state, playerTree, monsterTree, query);
}
BENCHMARK(BM_SearchKdTree);

void BM_SearchLinearScan(benchmark::State& state) {
  engine::PointSet playerTree, monsterTree;
  engine::PointSetQuery query{2048};
  SearchStructures(state, playerTree, monsterTree, query);
}
BENCHMARK(BM_SearchLinearScan);

void BM_SearchUniformGrid(benchmark::State& state) {
  Grid playerGrid, monsterGrid;
  std::vector<KdResult> found, out;
  found.reserve(2048);
  out.reserve(2048);
  {
    // The grid answers as the reference scan does, or its figure means nothing.
    Crowd c;
    Grid g;
    g.pts = c.players;
    g.Rebuild();
    std::vector<KdResult> want;
    auto same = [&] {
      if (out.size() != want.size()) return false;
      for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i].index != want[i].index) return false;
      return true;
    };
    for (const Vector3& at : c.monsters) {
      for (int k : {1, 5, kFarCount}) {
        g.KNearest(at, k, found, out);
        engine::KdQuery::BruteForceKNearest(g.pts, at, k, want);
        if (!same()) return state.SkipWithError("the grid's nearest differ from the reference");
      }
      g.Radius(at, 4, found, out);
      engine::KdQuery::BruteForceRadius(g.pts, at, 4, want);
      if (!same()) return state.SkipWithError("the grid's radius differs from the reference");
    }
  }
  RunSearches(state, [&](const Crowd& c, int frame) {
    SearchFrame(
        c, frame,
        [&](bool monsters) {
          Grid& g = monsters ? monsterGrid : playerGrid;
          const auto& live = monsters ? c.monsters : c.players;
          if (g.pts.size() != live.size()) g.pts.resize(live.size());
          std::copy(live.begin(), live.end(), g.pts.begin());
          g.Rebuild();
        },
        [&](bool monsters, Vector3 at, int k) {
          (monsters ? monsterGrid : playerGrid).KNearest(at, k, found, out);
          benchmark::DoNotOptimize(out.data());
        },
        [&](bool monsters, Vector3 at, float r) {
          (monsters ? monsterGrid : playerGrid).Radius(at, r, found, out);
          benchmark::DoNotOptimize(out.data());
        });
  });
}
BENCHMARK(BM_SearchUniformGrid);

// ---- The battle frame

// The shipped game around a battle field placed where the village's stage puts it.
struct Game {
  Game() {
    StageData& records = shipped.Records();
    // Tankers, melee and archers: the archers shoot, the rest strike with their hit effects.
    for (int i = 0; i < 150; ++i) {
      const int idx = i < 50 ? 3101 : i < 100 ? 1101 : 2101;
      records.UnitList.Add(std::make_shared<UnitData>(idx, idx / 1000, i));
    }
    // The monsters' melee poison their targets (an ability row with damage over time and its tint);
    // their casters shoot at the back line.
    if (auto row = shipped.Tables().GetTable<Kestovar::BattleMonster>()->GetData(11001))
      row->ability_idx(101);
    field = engine::GameObject::Create("BattleField");
    field->transform().position({0, -39, 0});
    InGameBattle::BuildField(*field);
    battle = field->GetComponent<InGameBattle>();
    battle->Init({std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{11001, 60, 0, 0}),
                  std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{22004, 50, 0, 0}),
                  std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{13001, 40, 0, 0})},
                 false, false);
    for (int i = 0; i < 60 * 10 && !battle->IsStartBattle; ++i) Tick();
  }
  ~Game() {
    field = nullptr;
    shipped.Tick();
  }
  void Tick() { shipped.Tick(); }
  // One unit of the side falls, as a blow would fell it; the side's reserve is kept topped up so
  // that the fight goes on however long the run.
  void KillOne(bool player) {
    InGameBattle& b = *battle;
    UnitBase* victim = nullptr;
    if (player) {
      for (const auto& u : b.livePlayerUnit)
        if (u && !u->IsDeath()) victim = u.get();
      if (b.unitInfo.tankerPlayer.empty())
        b.unitInfo.tankerPlayer.push_back(
            std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{3101, 50, 0, 0}));
    } else {
      for (const auto& u : b.liveMonsterUnit)
        if (u && !u->IsDeath()) victim = u.get();
      if (b.unitInfo.tankerMonster.empty())
        b.unitInfo.tankerMonster.push_back(
            std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{13001, 50, 0, 0}));
    }
    if (!victim) return;
    victim->hp(0);
    victim->ChangeState(UnitBase::UnitState::Death, true);
  }
  // Every living unit back at full health, so that neither side wears down and the fight stays as
  // it is however long the run. A unit is made a thousand times as hardy the first time (a
  // reserve's hit points are below one blow of the strongest monsters) and instant deaths are off:
  // nothing falls, whatever strikes it within a frame.
  void HealAll() {
    auto heal = [this](const auto& side) {
      for (const auto& u : side)
        if (u && !u->IsDeath()) {
          if (hardy.insert(u.get()).second) u->_maxHp *= 1000;
          u->hp(u->_maxHp);
          u->instant_death_add = 0;
        }
    };
    heal(battle->livePlayerUnit);
    heal(battle->liveMonsterUnit);
  }
  // Units fallen so far, bodies included.
  int Fallen() const {
    int n = 0;
    for (const auto& u : battle->livePlayerUnit) n += u && u->IsDeath();
    for (const auto& u : battle->liveMonsterUnit) n += u && u->IsDeath();
    return n;
  }
  std::unordered_set<const UnitBase*> hardy;

  Kestovar::bench::ShippedGame shipped{{.world = true, .ui = true}};
  engine::Ref<engine::GameObject> field;
  InGameBattle* battle = nullptr;
};

constexpr int kDeathEvery = 20;
constexpr int kSteadyWarmSeconds = 3, kSteadyQuietSeconds = 40, kSteadyWarmLimit = 300;

// A measured frame, kept out of line so that a profiler can count it alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame(Game& game) {
  game.Tick();
}

// A full fight: 20 s after the start (the lines have met and the area check is on) with one death
// a side every 20 frames and the reserves coming in. With `deaths` the measured frames go on
// killing; without, every unit is healed to full before each frame, so that both sides stay in the
// fight, and the measured frames follow a warm-up that lasts until the pools have stopped growing.
// The units fight all along: blows, projectiles, damage texts, poison and its ticks. A steady
// frame that allocates fails the benchmark (frames with deaths report theirs: a revival loads);
// frames_with_a_fall counts the steady frames in which a unit fell anyway.
void RunBattle(benchmark::State& state, bool deaths) {
  Game game;
  if (!game.battle->IsStartBattle) {
    state.SkipWithError("the battle did not start");
    return;
  }
  for (int i = 0; i < 60 * 20; ++i) {
    if (i % kDeathEvery == 0) game.KillOne(i % (2 * kDeathEvery) == 0);
    game.Tick();
  }
  // Until the pools (texts, hits, effects on units) have grown to what the fight keeps out at once:
  // the fight is steady once a stretch of frames went by without any of them growing.
  long warmFrames = 0;
  for (int quiet = 0; !deaths && quiet < 60 * kSteadyQuietSeconds && warmFrames < 60 * kSteadyWarmLimit;
       ++warmFrames) {
    game.HealAll();
    Kestovar::bench::AllocationCount counting;
    game.Tick();
    quiet = counting.Count() == 0 && warmFrames >= 60 * kSteadyWarmSeconds ? quiet + 1 : 0;
  }
  long frames = 0, steadyFrames = 0, steadyAllocations = 0, deathAllocations = 0, deathFrames = 0;
  // BENCH_ALLOC_TRACE=n prints the call stacks of the first n allocations of frames without a death,
  // from the measured frame BENCH_ALLOC_TRACE_FROM on (0 by default: the pools' growth is in the first).
  const char* trace = std::getenv("BENCH_ALLOC_TRACE");
  const char* traceFrom = std::getenv("BENCH_ALLOC_TRACE_FROM");
  const long traceStart = traceFrom ? std::atol(traceFrom) : 0;
  if (trace) {
    void* warm[1];
    ::backtrace(warm, 1);  // loads the unwinder before any counted frame
  }
  int fallenBefore = deaths ? 0 : game.Fallen();
  long fallenFrames = 0;
  long traceLeft = trace ? std::atol(trace) : 0;
  for (auto _ : state) {
    const bool death = deaths && frames % kDeathEvery == 0;
    const bool tracing = traceLeft > 0 && !death && frames >= traceStart;
    if (tracing) Kestovar::bench::TraceAllocations(static_cast<int>(traceLeft));
    Kestovar::bench::AllocationCount counting;
    if (death) game.KillOne(frames % (2 * kDeathEvery) == 0);
    if (!deaths) game.HealAll();
    MeasuredFrame(game);
    const long made = counting.Count();
    if (!deaths) {
      const int fallen = game.Fallen();
      if (fallen > fallenBefore) ++fallenFrames;
      fallenBefore = fallen;
    }
    (death ? deathAllocations : steadyAllocations) += made;
    if (tracing) {
      Kestovar::bench::TraceAllocations(0);
      traceLeft = std::max(0L, traceLeft - made);
    }
    ++(death ? deathFrames : steadyFrames);
    ++frames;
  }
  InGameBattle& b = *game.battle;
  int running = 0, attacking = 0;
  for (const auto& u : b.livePlayerUnit) {
    if (u && u->uState == UnitBase::UnitState::Run) ++running;
    if (u && u->uState == UnitBase::UnitState::Attack) ++attacking;
  }
  state.counters["units"] = static_cast<double>(b.livePlayerUnit.size() + b.liveMonsterUnit.size());
  state.counters["player_attacking"] = attacking;
  state.counters["player_running"] = running;
  state.counters["projectiles"] = static_cast<double>(engine::FindObjectsOfType<Projectile>().size());
  state.counters["texts"] = static_cast<double>(engine::FindObjectsOfType<DamageEffect>().size());
  int poisoned = 0;
  for (const auto& u : b.livePlayerUnit)
    if (u && u->debuff) ++poisoned;
  state.counters["poisoned"] = poisoned;
  if (deaths) {
    state.counters["allocs/death_frame"] =
        static_cast<double>(deathAllocations) / static_cast<double>(deathFrames ? deathFrames : 1);
    state.counters["allocs/other_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames ? steadyFrames : 1);
  } else {
    state.counters["frames_with_a_fall"] = static_cast<double>(fallenFrames);
    state.counters["warm_seconds"] = static_cast<double>(warmFrames) / 60;
    state.counters["allocs/frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames ? steadyFrames : 1);
    if (steadyAllocations > 0) state.SkipWithError("a steady battle frame allocated");
  }
}

void BM_BattleFrame(benchmark::State& state) {
  RunBattle(state, true);
}
BENCHMARK(BM_BattleFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameSteady(benchmark::State& state) {
  RunBattle(state, false);
}
BENCHMARK(BM_BattleFrameSteady)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
