#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/spatial/KdQuery.h"
#include "engine/spatial/PointSet.h"
#include "tests/engine/SpatialSearchChecks.h"

using engine::KdQuery;
using engine::KdResult;
using engine::PointSet;
using engine::PointSetQuery;
using engine::Vector3;

using spatialtest::Indexes;

// Every query the battle makes (nearest 1 and 5, the far query of 100, radius queries), on sets
// of the battle's sizes and beyond, against the reference scan.
TEST(PointSetTest, AnswersAsTheReferenceScanOnRandomSets) {
  spatialtest::AgreesWithTheScan<PointSet, PointSetQuery>({4411, 600, {1, 5, 100, 400}, {0.0f, 60.0f}, true});
}

TEST(PointSetTest, NearestComeFarthestFirstWithTiesToTheLowerIndex) {
  spatialtest::NearestTiesGoToTheLowerIndex<PointSet, PointSetQuery>(100);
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
