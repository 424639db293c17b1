// The separation pass of a full battle: 99 against 99 units, each a box collider on the third level
// of its hierarchy (field / unit / body), every unit asking every frame which colliders overlap its
// own and stepping away from the first of them (sideways from its target when four or more press
// on it), or walking on towards the enemy line when nothing does. Both crowds keep pushing into
// each other, so the frame stays as crowded as a battle's middle.
//
// One iteration is one frame of the pass: 198 OverlapCollider queries, each followed by that
// unit's move, so every query sees the moves made before it in the frame.
// Figure to beat: under 0.3 ms a frame. When every query tested every collider and every shape
// walked its parents this frame cost 4.5 to 5.4 ms (Release, machine load about 30; about 7.5 to
// 8 ms in the first measurement of a battle frame); BM_SeparationPassByScan shows the same frames
// by the reference scan over cached transforms. Testing the band's boxes and the exact shapes
// without branching and ranking the answers by counting took the pass from 149 to 133 us (load
// about 5). The pass must allocate nothing in its steady state: the run fails when a frame does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DReference.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;
using engine::Vector3;

constexpr int kUnitsPerSide = 99;
constexpr float kSeparationStep = 0.05f;
constexpr float kRunStep = 0.02f;

struct Unit {
  engine::Transform* root;
  BoxCollider2D* collider;
  Vector2 target;  // the enemy line it walks towards
};

struct Battle {
  std::vector<Unit> units;
  std::vector<Collider2D*> out;
  std::mt19937 rng{11};

  Battle() {
    GameObject& field = *GameObject::Create("Field");
    field.transform().position({0.5f, -1, 0});
    std::uniform_real_distribution<float> dx(0, 6), dy(-3, 3);
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < kUnitsPerSide; ++i) {
        GameObject& unit = *GameObject::Create("Unit", &field.transform());
        const float x = side == 0 ? -1 - dx(rng) : 1 + dx(rng);
        unit.transform().localPosition({x, dy(rng), 0});
        unit.transform().localScale({side == 0 ? -1.0f : 1.0f, 1, 1});
        GameObject& body = *GameObject::Create("Body", &unit.transform());
        body.transform().localPosition({0, 0.3f, 0});
        auto& box = body.AddComponent<BoxCollider2D>();
        box.size = {0.5f, 0.7f};
        box.offset = {0.05f, 0};
        units.push_back({&unit.transform(), &box, {side == 0 ? 0.5f : -0.5f, 0}});
      }
    out.reserve(units.size());
  }

  static Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

  // One frame of separation, as each unit's own step makes it, asking `overlap` (Physics2D's or
  // the reference scan's OverlapCollider).
  template <class Overlap>
  int Frame(Overlap&& overlap) {
    int overlaps = 0;
    for (Unit& u : units) {
      const int n = overlap(*u.collider, out);
      overlaps += n;
      const Vector2 at = Flat(u.root->position());
      Vector2 step;
      if (n > 0) {
        Vector2 push;
        if (n >= 4) {
          const Vector2 v = at - u.target;
          push = rng() % 3 == 0 ? Vector2{-v.y, v.x} : Vector2{v.y, -v.x};
        } else {
          const Vector2 v = at - Flat(out[0]->transform().position());
          push = v + Vector2{v.y, -v.x};
        }
        if (push.sqrMagnitude() < 1e-10f) continue;
        step = push.normalized() * kSeparationStep;
      } else {
        const Vector2 to = u.target - at;
        if (to.sqrMagnitude() < 1e-6f) continue;
        step = to.normalized() * kRunStep;
      }
      u.root->position({at.x + step.x, at.y + step.y, 0});
    }
    return overlaps;
  }
};

int IndexedOverlap(const Collider2D& c, std::vector<Collider2D*>& out) {
  return Physics2D::OverlapCollider(c, out);
}
int ScannedOverlap(const Collider2D& c, std::vector<Collider2D*>& out) {
  return engine::detail::BruteForce2D::OverlapCollider(c, out);
}

template <int (*Overlap)(const Collider2D&, std::vector<Collider2D*>&)>
void BM_SeparationPass(benchmark::State& state) {
  engine::Engine e;
  Battle battle;
  // Into the steady state: after about 1,500 frames the two crowds press on each other with about
  // 145 overlaps a frame (the first frames, while they close in, see more).
  for (int i = 0; i < 2000; ++i) battle.Frame(Overlap);
  long overlaps = 0;
  Kestovar::bench::AllocationCount counting;
  for (auto _ : state) overlaps += battle.Frame(Overlap);
  const long allocations = counting.Count();
  state.counters["overlaps/frame"] =
      benchmark::Counter(static_cast<double>(overlaps) / static_cast<double>(state.iterations()));
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations > 0) state.SkipWithError("the separation pass allocated in its steady state");
}
// The figure: the queries through Physics2D.
BENCHMARK(BM_SeparationPass<IndexedOverlap>)->Name("BM_SeparationPass")->Unit(benchmark::kMicrosecond);
// For comparison: the same frames by the reference scan (every collider tested, each shape
// computed on the spot from the cached transforms).
BENCHMARK(BM_SeparationPass<ScannedOverlap>)->Name("BM_SeparationPassByScan")->Unit(benchmark::kMicrosecond);

}  // namespace
