// One battle frame of targeting: both sides' trees rebuilt from 99 live units each, then 200
// nearest-unit searches (k = 1 and k = 5 alternating, each side searching the other), against the
// same searches by a linear scan.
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

}  // namespace
