// Targeting in a 99-versus-99 battle, through the KD-tree and through the linear scan it must beat.
// - Worst frame (BM_KdTreeFrame, BM_BruteForceFrame): both sides' trees rebuilt from 99 live units
//   each, then 200 nearest-unit searches (k = 1 and k = 5 alternating, each side searching the
//   other), as when every unit looks for a target in the same frame.
// - Typical frame (BM_KdTreeBattleMix, BM_BruteForceBattleMix): both trees rebuilt, then what a
//   frame usually asks: a few nearest searches (units search every half second, about 7 of 198 a
//   frame, k = 1 and k = 5), one far-target search (the farthest of the 100 nearest) and one radius
//   query of an ability reaching most of the other side.
// Figures to beat: the worst frame through the KD-tree must cost less than by the linear scan
// (about 40 against 65 us, Release, machine load about 30); the typical frame is where the
// battle's structure is weighed (the two were even there, about 10 us each). The tree's check that
// its points have not changed since the last rebuild must not show: it used to compare every point
// on every search (worst frame 40 to 45 us at best; with the version counter 38.5 to 41.7 us).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/spatial/KdQuery.h"
#include "engine/spatial/KdTree.h"

using engine::KdQuery;
using engine::KdResult;
using engine::KdTree;
using engine::Vector3;

namespace {

constexpr int kUnitsPerSide = 99;
constexpr int kSearches = 200;
constexpr int kMixNearest = 7;
constexpr int kFarCount = 100;
constexpr float kAbilityRadius = 9;

struct Field {
  std::vector<Vector3> players, monsters;
  Field() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-12, 12), y(-6, 6);
    for (int i = 0; i < kUnitsPerSide; ++i) {
      players.push_back({x(rng) - 4, y(rng), 0});
      monsters.push_back({x(rng) + 4, y(rng), 0});
    }
  }
};

void Refresh(KdTree& tree, const std::vector<Vector3>& live) {
  if (tree.size() != static_cast<int>(live.size())) tree.points().resize(live.size());
  for (std::size_t i = 0; i < live.size(); ++i) tree.points()[i] = live[i];
  tree.Rebuild();
}

void BM_KdTreeFrame(benchmark::State& state) {
  Field f;
  KdTree playerTree, monsterTree;
  KdQuery query;
  std::vector<KdResult> out;
  for (auto _ : state) {
    Refresh(playerTree, f.players);
    Refresh(monsterTree, f.monsters);
    for (int s = 0; s < kSearches; ++s) {
      const bool player = s % 2 == 0;
      const Vector3 at = player ? f.players[s / 2 % kUnitsPerSide] : f.monsters[s / 2 % kUnitsPerSide];
      query.KNearest(player ? monsterTree : playerTree, at, s % 4 < 2 ? 1 : 5, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_KdTreeFrame);

void BM_BruteForceFrame(benchmark::State& state) {
  Field f;
  std::vector<KdResult> out;
  for (auto _ : state) {
    for (int s = 0; s < kSearches; ++s) {
      const bool player = s % 2 == 0;
      const Vector3 at = player ? f.players[s / 2 % kUnitsPerSide] : f.monsters[s / 2 % kUnitsPerSide];
      KdQuery::BruteForceKNearest(player ? f.monsters : f.players, at, s % 4 < 2 ? 1 : 5, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kSearches);
}
BENCHMARK(BM_BruteForceFrame);

// The typical frame's searches, through `nearest(points side, at, k)` and `radius(side, at, r)`.
template <class Nearest, class Within>
void BattleMix(const Field& f, int frame, Nearest&& nearest, Within&& radius) {
  for (int s = 0; s < kMixNearest; ++s) {
    const bool player = s % 2 == 0;
    const int unit = (frame * kMixNearest + s) % kUnitsPerSide;
    nearest(!player, player ? f.players[unit] : f.monsters[unit], s % 4 < 2 ? 1 : 5);
  }
  nearest(false, f.monsters[frame % kUnitsPerSide], kFarCount);   // far target of a player unit
  radius(true, f.players[frame % kUnitsPerSide], kAbilityRadius);
}

void BM_KdTreeBattleMix(benchmark::State& state) {
  Field f;
  KdTree playerTree, monsterTree;
  KdQuery query;
  std::vector<KdResult> out;
  out.reserve(2048);
  int frame = 0;
  for (auto _ : state) {
    Refresh(playerTree, f.players);
    Refresh(monsterTree, f.monsters);
    BattleMix(
        f, frame++,
        [&](bool monsters, Vector3 at, int k) {
          query.KNearest(monsters ? monsterTree : playerTree, at, k, out);
          benchmark::DoNotOptimize(out.data());
        },
        [&](bool monsters, Vector3 at, float r) {
          query.Radius(monsters ? monsterTree : playerTree, at, r, out);
          benchmark::DoNotOptimize(out.data());
        });
  }
}
BENCHMARK(BM_KdTreeBattleMix);

void BM_BruteForceBattleMix(benchmark::State& state) {
  Field f;
  std::vector<KdResult> out;
  out.reserve(2048);
  int frame = 0;
  for (auto _ : state) {
    BattleMix(
        f, frame++,
        [&](bool monsters, Vector3 at, int k) {
          KdQuery::BruteForceKNearest(monsters ? f.monsters : f.players, at, k, out);
          benchmark::DoNotOptimize(out.data());
        },
        [&](bool monsters, Vector3 at, float r) {
          KdQuery::BruteForceRadius(monsters ? f.monsters : f.players, at, r, out);
          benchmark::DoNotOptimize(out.data());
        });
  }
}
BENCHMARK(BM_BruteForceBattleMix);

}  // namespace
