/*
 * Checks how a path of vertices answers questions by ratio of its length: the point there, the
 * vertex after it and the ratio of a vertex. The regular cases use an L whose two legs differ in
 * length, so that arc length and vertex count give different answers. The last test feeds it
 * empty, single-vertex and coincident paths.
 */
#include "engine/spatial/SplinePath.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// An L: 3 along x, then 1 up y (length 4; the corner at ratio 0.75).
SplinePath& MakeL(Harness&) {
  SplinePath& p = GameObject::Create("Path")->AddComponent<SplinePath>();
  p.vertices = {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}};
  return p;
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST(SplinePathTest, PointsByArcLengthUnderEachEndRule) {
  Harness h;
  SplinePath& p = MakeL(h);
  EXPECT_FLOAT_EQ(p.length(), 4);
  // A ratio times 4 is the distance walked: 0.875 is 3.5, the whole leg of 3 and then 0.5 up. Stop
  // clamps to the ends. Loop keeps the fraction, so 1 is the start again. Reverse walks back: 1.25
  // reads as 0.75, 2.5 as 0.5 and -0.25 as 0.25.
  struct Case {
    float ratio;
    PathEndRule rule;
    Vector3 want;
  } cases[] = {
      {0, PathEndRule::Stop, {0, 0, 0}},       {0.5f, PathEndRule::Stop, {2, 0, 0}},
      {0.75f, PathEndRule::Stop, {3, 0, 0}},   {0.875f, PathEndRule::Stop, {3, 0.5f, 0}},
      {1, PathEndRule::Stop, {3, 1, 0}},       {1.5f, PathEndRule::Stop, {3, 1, 0}},
      {-0.5f, PathEndRule::Stop, {0, 0, 0}},   {1.25f, PathEndRule::Loop, {1, 0, 0}},
      {-0.25f, PathEndRule::Loop, {3, 0, 0}},  {1, PathEndRule::Loop, {0, 0, 0}},
      {1.25f, PathEndRule::Reverse, {3, 0, 0}}, {2.5f, PathEndRule::Reverse, {2, 0, 0}},
      {-0.25f, PathEndRule::Reverse, {1, 0, 0}}, {1, PathEndRule::Reverse, {3, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ratio " << c.ratio << " rule " << static_cast<int>(c.rule));
    ExpectNear(p.GetPointAtRatio(c.ratio, c.rule), c.want);
  }
}

TEST(SplinePathTest, VertexLookUps) {
  Harness h;
  SplinePath& p = MakeL(h);
  EXPECT_EQ(p.VertexCount(), 3);
  ExpectNear(p.Vertex(1), {3, 0, 0});
  // Index 3 is at the count; the zero vector expected is also where vertex 0 lies.
  ExpectNear(p.Vertex(3), {0, 0, 0});
  EXPECT_FLOAT_EQ(p.RatioAtVertex(0), 0);
  EXPECT_FLOAT_EQ(p.RatioAtVertex(1), 0.75f);
  EXPECT_FLOAT_EQ(p.RatioAtVertex(2), 1);
  EXPECT_FLOAT_EQ(p.RatioAtVertex(3), 0);   // at the count
  EXPECT_FLOAT_EQ(p.RatioAtVertex(-1), 0);
  EXPECT_EQ(p.VertexAfterRatio(0, PathEndRule::Stop), 1);
  EXPECT_EQ(p.VertexAfterRatio(0.75f, PathEndRule::Stop), 2);   // strictly greater
  EXPECT_EQ(p.VertexAfterRatio(0.8f, PathEndRule::Stop), 2);
  EXPECT_EQ(p.VertexAfterRatio(1, PathEndRule::Stop), 2);       // the last at the end
  EXPECT_EQ(p.VertexAfterRatio(1.5f, PathEndRule::Loop), 1);   // 0.5 after the wrap
  // Squared distances are 0.17 to vertex 2 and 0.37 to vertex 1.
  EXPECT_EQ(p.NearestVertex({2.9f, 0.6f, 0}), 2);
  // Equally near to vertices 0 and 1: the first.
  EXPECT_EQ(p.NearestVertex({1.5f, 0, 0}), 0);
}

TEST(SplinePathTest, DegeneratePaths) {
  Harness h;
  SplinePath& p = GameObject::Create("Path")->AddComponent<SplinePath>();
  // With no vertices the answers are zeros, so an index of 0 does not mean that a vertex exists.
  ExpectNear(p.GetPointAtRatio(0.5f, PathEndRule::Stop), {0, 0, 0});
  EXPECT_EQ(p.NearestVertex({5, 5, 0}), 0);
  EXPECT_EQ(p.VertexAfterRatio(0.5f, PathEndRule::Stop), 0);
  EXPECT_FLOAT_EQ(p.length(), 0);
  p.vertices = {{2, 3, 0}};
  for (float r : {-1.0f, 0.0f, 0.4f, 7.0f}) ExpectNear(p.GetPointAtRatio(r, PathEndRule::Loop), {2, 3, 0});
  // Coincident vertices: no division by a zero length.
  p.vertices = {{1, 1, 0}, {1, 1, 0}, {4, 5, 0}};
  ExpectNear(p.GetPointAtRatio(0.0f, PathEndRule::Stop), {1, 1, 0});
  // The first leg has no length and the second is 5 (3 across, 4 up), so half is 2.5 along it: (1
  // + 1.5, 1 + 2).
  ExpectNear(p.GetPointAtRatio(0.5f, PathEndRule::Stop), {2.5f, 3, 0});
  // NaN fails every ordered comparison, so clamping alone may not catch it; the start is expected.
  ExpectNear(p.GetPointAtRatio(std::nanf(""), PathEndRule::Stop), {1, 1, 0});
}
