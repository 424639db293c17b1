#include "engine/spatial/KdTree.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/spatial/KdQuery.h"
#include "tests/engine/SpatialSearchChecks.h"

using engine::KdQuery;
using engine::KdResult;
using engine::KdTree;
using engine::Vector3;

using spatialtest::Indexes;
using spatialtest::RandomPoints;

TEST(KdTreeTest, AgreesWithBruteForceOnRandomSets) {
  spatialtest::AgreesWithTheScan<KdTree, KdQuery>({20240101, 1000, {1, 5}, {}, false});
}

TEST(KdTreeTest, NearestComeFarthestFirstWithTiesToTheLowerIndex) {
  spatialtest::NearestTiesGoToTheLowerIndex<KdTree, KdQuery>(10);
}

TEST(KdTreeTest, RadiusIncludesTheBoundary) {
  KdTree tree;
  tree.points() = {{3, 4, 0}, {0, 5.0001f, 0}, {1, 1, 0}, {-5, 0, 0}};
  tree.Rebuild();
  KdQuery query;
  std::vector<KdResult> out;
  query.Radius(tree, {0, 0, 0}, 5, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{2, 0, 3}));   // nearest first, ties by index
  EXPECT_FLOAT_EQ(out[1].distance, 5);
  query.Radius(tree, {0, 0, 0}, -1, out);
  EXPECT_TRUE(out.empty());
}

TEST(KdTreeTest, EmptyOrStaleTreeAnswersNothing) {
  KdQuery query;
  std::vector<KdResult> out{{7, 1}};
  KdTree never;
  query.KNearest(never, {0, 0, 0}, 5, out);
  EXPECT_TRUE(out.empty());

  KdTree empty;
  empty.Rebuild();
  query.KNearest(empty, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  query.Radius(empty, {0, 0, 0}, 100, out);
  EXPECT_TRUE(out.empty());

  // Points added but the tree not rebuilt: no stale indexes leak out.
  KdTree tree;
  tree.points() = {{0, 0, 0}, {1, 0, 0}};
  tree.Rebuild();
  tree.points().push_back({0.1f, 0, 0});
  query.KNearest(tree, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  tree.points().clear();
  tree.Rebuild();
  query.Radius(tree, {0, 0, 0}, 100, out);
  EXPECT_TRUE(out.empty());
  query.KNearest(tree, {0, 0, 0}, 0, out);
  EXPECT_TRUE(out.empty());
}

TEST(KdTreeTest, RebuildAfterTheListChangedPointsAtTheNewList) {
  KdTree tree;
  KdQuery query;
  std::vector<KdResult> out;
  tree.points() = {{10, 0, 0}, {1, 0, 0}, {5, 0, 0}};
  tree.Rebuild();
  query.KNearest(tree, {0, 0, 0}, 1, out);
  ASSERT_EQ(Indexes(out), std::vector<int>{1});

  // The unit at index 1 fell: the list shrinks and the rest move up.
  tree.points().resize(2);
  tree.points()[0] = {10, 0, 0};
  tree.points()[1] = {5, 0, 0};
  tree.Rebuild();
  query.KNearest(tree, {0, 0, 0}, 2, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(out[1].distance, 5);

  // Overwritten in place with the same count.
  tree.points()[0] = {-0.5f, 0, 0};
  tree.Rebuild();
  query.KNearest(tree, {0, 0, 0}, 1, out);
  EXPECT_EQ(Indexes(out), std::vector<int>{0});
}

TEST(KdTreeTest, TheTreeIgnoresZ) {
  KdTree tree;
  tree.points() = {{0, 1, 100}, {0, 2, 0}};
  tree.Rebuild();
  KdQuery query;
  std::vector<KdResult> out;
  query.KNearest(tree, {0, 0, -50}, 1, out);
  ASSERT_EQ(Indexes(out), std::vector<int>{0});
  EXPECT_FLOAT_EQ(out[0].distance, 1);
}

// A radius query with the distance the tree itself reported for a point finds that point: the
// boundary test compares the reported (square-rooted) distance, not squares rounded another way.
TEST(KdTreeTest, ARadiusOfTheReportedDistanceFindsThePoint) {
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> coord(-500.0f, 500.0f);
  KdTree tree;
  KdQuery query;
  std::vector<KdResult> nearest, within, brute;
  int missed = 0, bruteMissed = 0, trials = 0;
  for (int set = 0; set < 40; ++set) {
    tree.points() = RandomPoints(rng, 60, false);
    for (Vector3& p : tree.points()) p = {p.x * 25.3f, p.y * 0.731f, 0};   // awkward mantissas
    tree.Rebuild();
    for (int q = 0; q < 50; ++q, ++trials) {
      const Vector3 at{coord(rng), coord(rng) * 0.01f, 0};
      query.KNearest(tree, at, 3, nearest);
      const KdResult target = nearest.front();   // the farthest of the three
      query.Radius(tree, at, target.distance, within);
      bool found = false;
      for (const KdResult& r : within) found = found || r.index == target.index;
      missed += found ? 0 : 1;
      KdQuery::BruteForceRadius(tree.points(), at, target.distance, brute);
      found = false;
      for (const KdResult& r : brute) found = found || r.index == target.index;
      bruteMissed += found ? 0 : 1;
      ASSERT_EQ(Indexes(within), Indexes(brute)) << "set " << set << " query " << q;
    }
  }
  EXPECT_EQ(missed, 0) << "of " << trials;
  EXPECT_EQ(bruteMissed, 0) << "of " << trials;
}

// Points overwritten in place without Rebuild: the tree answers nothing, as when the count
// changed, instead of searching a layout that no longer matches; reading the points is harmless.
TEST(KdTreeTest, PointsChangedInPlaceWithoutRebuildAreRefused) {
  KdTree tree;
  KdQuery query;
  std::vector<KdResult> out;
  tree.points() = {{10, 0, 0}, {1, 0, 0}, {5, 0, 0}};
  tree.Rebuild();
  const Vector3 read = tree.points()[1];   // a read through the writable accessor
  query.KNearest(tree, {0, 0, 0}, 1, out);
  ASSERT_EQ(Indexes(out), std::vector<int>{1});
  EXPECT_FLOAT_EQ(read.x, 1);

  std::vector<Vector3>& held = tree.points();   // kept by the caller across the rebuild
  held[1] = {100, 0, 0};
  query.KNearest(tree, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
  query.Radius(tree, {0, 0, 0}, 1000, out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(tree.ready());

  tree.Rebuild();
  query.KNearest(tree, {0, 0, 0}, 1, out);
  EXPECT_EQ(Indexes(out), std::vector<int>{2});
  held[1] = {100, 0, 0};   // the value it already has: nothing changed
  EXPECT_TRUE(tree.ready());
}

// The one change the tree cannot see: a write through a reference to the points taken before the
// last Rebuild. Its searches then answer from the points as they were at that Rebuild (indexes
// stay valid for the list), never from a mix of the two.
TEST(KdTreeTest, AWriteThroughAReferenceHeldAcrossARebuildAnswersFromTheRebuiltPoints) {
  KdTree tree;
  KdQuery query;
  std::vector<KdResult> out;
  std::vector<Vector3>& held = tree.points();
  held = {{10, 0, 0}, {1, 0, 0}, {5, 0, 0}};
  tree.Rebuild();
  held[1] = {100, 0, 0};
  query.KNearest(tree, {0, 0, 0}, 2, out);
  ASSERT_EQ(Indexes(out), (std::vector<int>{2, 1}));
  EXPECT_FLOAT_EQ(out[1].distance, 1);
  query.Radius(tree, {0, 0, 0}, 6, out);
  EXPECT_EQ(Indexes(out), (std::vector<int>{1, 2}));
  // Asking for the points again counts as a change: the tree sees the difference and refuses.
  EXPECT_FLOAT_EQ(tree.points()[1].x, 100);
  query.KNearest(tree, {0, 0, 0}, 1, out);
  EXPECT_TRUE(out.empty());
}
