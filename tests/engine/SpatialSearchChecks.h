#pragma once
// What the tests of the battle's search structures share: the points they search and the checks
// every structure passes, each run with the structure's own figures.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "engine/spatial/KdQuery.h"
#include "engine/spatial/KdTree.h"

namespace spatialtest {

inline std::vector<int> Indexes(const std::vector<engine::KdResult>& r) {
  std::vector<int> out;
  for (const engine::KdResult& x : r) out.push_back(x.index);
  return out;
}

// Half of the sets sit on a coarse integer grid, so that equal distances and points exactly on the
// radius come up often; the others are spread continuously.
inline std::vector<engine::Vector3> RandomPoints(std::mt19937& rng, int count, bool grid) {
  std::uniform_real_distribution<float> coord(-20.0f, 20.0f);
  std::uniform_int_distribution<int> cell(-6, 6);
  std::vector<engine::Vector3> pts;
  for (int i = 0; i < count; ++i)
    pts.push_back(grid ? engine::Vector3{static_cast<float>(cell(rng)), static_cast<float>(cell(rng)), 0}
                       : engine::Vector3{coord(rng), coord(rng), 0});
  return pts;
}

// The figures of a run against the reference scan: how many random sets from which seed, the
// nearest counts asked, the radii asked after the set's own (3 on the grid, 6.5 off it), and
// whether the distances must agree to the bit or to four ulps.
struct ScanRun {
  unsigned seed;
  int sets;
  std::initializer_list<int> ks;
  std::initializer_list<float> moreRadii;
  bool exactDistances;
};

// Every set answers each nearest and radius query as the reference scan does.
template <class Structure, class Query>
void AgreesWithTheScan(const ScanRun& run) {
  using engine::KdQuery;
  using engine::KdResult;
  using engine::Vector3;
  std::mt19937 rng(run.seed);
  std::uniform_int_distribution<int> countOf(1, 250);
  Structure set;
  Query query;
  std::vector<KdResult> got, want;
  for (int n = 0; n < run.sets; ++n) {
    const bool grid = n % 2 == 0;
    set.points() = RandomPoints(rng, countOf(rng), grid);
    set.Rebuild();
    std::uniform_real_distribution<float> coord(-22.0f, 22.0f);
    for (int q = 0; q < 4; ++q) {
      const Vector3 at = grid ? Vector3{std::round(coord(rng) / 3), std::round(coord(rng) / 3), 0}
                              : Vector3{coord(rng), coord(rng), 0};
      for (int k : run.ks) {
        query.KNearest(set, at, k, got);
        KdQuery::BruteForceKNearest(set.points(), at, k, want);
        ASSERT_EQ(Indexes(got), Indexes(want)) << "set " << n << " k " << k;
        for (std::size_t i = 0; i < got.size(); ++i) {
          if (run.exactDistances)
            ASSERT_EQ(got[i].distance, want[i].distance);
          else
            ASSERT_FLOAT_EQ(got[i].distance, want[i].distance);
        }
      }
      std::vector<float> radii{grid ? 3.0f : 6.5f};
      radii.insert(radii.end(), run.moreRadii.begin(), run.moreRadii.end());
      for (float radius : radii) {
        query.Radius(set, at, radius, got);
        KdQuery::BruteForceRadius(set.points(), at, radius, want);
        ASSERT_EQ(Indexes(got), Indexes(want)) << "set " << n << " radius " << radius;
      }
    }
  }
}

// Nearest answers come farthest first, a tie going to the lower index; more asked than there are
// gives them all.
template <class Structure, class Query>
void NearestTiesGoToTheLowerIndex(int more) {
  Structure set;
  // Indexes 1 and 3 both at distance 2; 0 at 1, 2 at 5.
  set.points() = {{1, 0, 0}, {0, 2, 0}, {5, 0, 0}, {-2, 0, 0}};
  set.Rebuild();
  Query query;
  std::vector<engine::KdResult> out;
  query.KNearest(set, {0, 0, 0}, 3, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{3, 1, 0}));
  EXPECT_FLOAT_EQ(out[0].distance, 2);
  EXPECT_FLOAT_EQ(out[2].distance, 1);
  // k = 2 keeps the lower index of the tie.
  query.KNearest(set, {0, 0, 0}, 2, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{1, 0}));
  query.KNearest(set, {0, 0, 0}, more, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{2, 3, 1, 0}));
}

}  // namespace spatialtest
