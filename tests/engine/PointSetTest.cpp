#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/spatial/KdQuery.h"
#include "engine/spatial/PointSet.h"

using engine::KdQuery;
using engine::KdResult;
using engine::PointSet;
using engine::PointSetQuery;
using engine::Vector3;

namespace {

std::vector<int> Indexes(const std::vector<KdResult>& r) {
  std::vector<int> out;
  for (const KdResult& x : r) out.push_back(x.index);
  return out;
}

// Half of the sets on a coarse integer grid, so that equal distances and points exactly on the
// radius come up often; the others spread continuously.
std::vector<Vector3> RandomPoints(std::mt19937& rng, int count, bool grid) {
  std::uniform_real_distribution<float> coord(-20.0f, 20.0f);
  std::uniform_int_distribution<int> cell(-6, 6);
  std::vector<Vector3> pts;
  for (int i = 0; i < count; ++i)
    pts.push_back(grid ? Vector3{static_cast<float>(cell(rng)), static_cast<float>(cell(rng)), 0}
                       : Vector3{coord(rng), coord(rng), 0});
  return pts;
}

}  // namespace

// Every query the battle makes (nearest 1 and 5, the far query of 100, radius queries), on sets
// of the battle's sizes and beyond, against the reference scan.
TEST(PointSetTest, AnswersAsTheReferenceScanOnRandomSets) {
  std::mt19937 rng(4411);
  std::uniform_int_distribution<int> countOf(1, 250);
  PointSet set;
  PointSetQuery query;
  std::vector<KdResult> got, want;
  for (int n = 0; n < 600; ++n) {
    const bool grid = n % 2 == 0;
    set.points() = RandomPoints(rng, countOf(rng), grid);
    set.Rebuild();
    std::uniform_real_distribution<float> coord(-22.0f, 22.0f);
    for (int q = 0; q < 4; ++q) {
      const Vector3 at = grid ? Vector3{std::round(coord(rng) / 3), std::round(coord(rng) / 3), 0}
                              : Vector3{coord(rng), coord(rng), 0};
      for (int k : {1, 5, 100, 400}) {
        query.KNearest(set, at, k, got);
        KdQuery::BruteForceKNearest(set.points(), at, k, want);
        ASSERT_EQ(Indexes(got), Indexes(want)) << "set " << n << " k " << k;
        for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i].distance, want[i].distance);
      }
      for (float radius : {grid ? 3.0f : 6.5f, 0.0f, 60.0f}) {
        query.Radius(set, at, radius, got);
        KdQuery::BruteForceRadius(set.points(), at, radius, want);
        ASSERT_EQ(Indexes(got), Indexes(want)) << "set " << n << " radius " << radius;
      }
    }
  }
}

TEST(PointSetTest, NearestComeFarthestFirstWithTiesToTheLowerIndex) {
  PointSet set;
  // Indexes 1 and 3 both at distance 2; 0 at 1, 2 at 5.
  set.points() = {{1, 0, 0}, {0, 2, 0}, {5, 0, 0}, {-2, 0, 0}};
  set.Rebuild();
  PointSetQuery query;
  std::vector<KdResult> out;
  query.KNearest(set, {0, 0, 0}, 3, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{3, 1, 0}));
  EXPECT_FLOAT_EQ(out[0].distance, 2);
  query.KNearest(set, {0, 0, 0}, 2, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{1, 0}));
  // More than there are: all of them.
  query.KNearest(set, {0, 0, 0}, 100, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{2, 3, 1, 0}));
}

TEST(PointSetTest, RadiusIncludesTheBoundaryNearestFirst) {
  PointSet set;
  set.points() = {{3, 4, 0}, {0, 1, 0}, {-5, 0, 0}, {0, 5.001f, 0}};
  set.Rebuild();
  PointSetQuery query;
  std::vector<KdResult> out;
  query.Radius(set, {0, 0, 0}, 5, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{1, 0, 2}));
  // A radius equal to a reported distance finds that point.
  std::vector<KdResult> near;
  query.KNearest(set, {0.37f, -1.91f, 0}, 1, near);
  ASSERT_EQ(near.size(), 1u);
  query.Radius(set, {0.37f, -1.91f, 0}, near[0].distance, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{near[0].index}));
  query.Radius(set, {0, 0, 0}, -1, out);
  EXPECT_TRUE(out.empty());
}

TEST(PointSetTest, AnEmptyOrStaleSetAnswersNothing) {
  PointSet set;
  PointSetQuery query;
  std::vector<KdResult> out{{7, 1}};
  query.KNearest(set, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  set.points() = {{1, 0, 0}, {2, 0, 0}};
  // Never rebuilt.
  query.KNearest(set, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  set.Rebuild();
  query.KNearest(set, {0, 0, 0}, 1, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{0}));
  // The count changed without a rebuild.
  set.points().push_back({0.5f, 0, 0});
  query.KNearest(set, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  query.Radius(set, {0, 0, 0}, 10, out);
  EXPECT_TRUE(out.empty());
  set.Rebuild();
  query.KNearest(set, {0, 0, 0}, 1, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{2}));
  // Moved in place without a rebuild; asked for but unchanged keeps answering.
  set.points()[0] = {-0.1f, 0, 0};
  query.KNearest(set, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  set.points()[0] = {1, 0, 0};
  query.KNearest(set, {0, 0, 0}, 1, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{2}));
  // Emptied and rebuilt.
  set.points().clear();
  set.Rebuild();
  query.KNearest(set, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  query.KNearest(set, {0, 0, 0}, 0, out);
  EXPECT_TRUE(out.empty());
}
