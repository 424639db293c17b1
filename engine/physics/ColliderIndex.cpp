#include "engine/physics/ColliderIndex.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/time/Time.h"

namespace engine::detail {

namespace {

// The padding of a box: far above the rounding of the exact tests (a few units in the last place
// of the largest coordinate or size involved), far below anything a game places apart.
constexpr float kPadding = 1e-5f;
constexpr float kTinyPadding = 1e-35f;

bool Finite(const Box2& b) {
  return std::isfinite(b.lo[0]) && std::isfinite(b.lo[1]) && std::isfinite(b.hi[0]) && std::isfinite(b.hi[1]);
}

}  // namespace

ColliderIndex& ColliderIndex::Get() {
  // Never destroyed: colliders of an engine torn down at exit still remove themselves.
  static ColliderIndex* index = new ColliderIndex;
  return *index;
}

ColliderIndex::ColliderIndex() {
  Transform::watchHook_ = &ColliderIndex::Moved;
}

Box2 ColliderIndex::BoxOf(const Collider2D::WorldShape& s) {
  // A negative radius reaches no farther than its size (the tests add it to the other's reach).
  const float ex = s.circle ? std::fabs(s.radius) : s.half.x;
  const float ey = s.circle ? std::fabs(s.radius) : s.half.y;
  const float magnitude = std::max(std::fabs(s.center.x), std::fabs(s.center.y)) + std::max(ex, ey);
  const float pad = magnitude * kPadding + kTinyPadding;
  return {{s.center.x - ex - pad, s.center.y - ey - pad}, {s.center.x + ex + pad, s.center.y + ey + pad}};
}

void ColliderIndex::Moved(int slot) {
  ColliderIndex& ix = Get();
  for (int s = slot; s >= 0; s = ix.cold_[s].nextOnTransform) {
    Cold& c = ix.cold_[s];
    if (c.moved) continue;
    c.moved = true;
    if (ix.moved_.size() == ix.moved_.capacity()) ix.moved_.reserve(std::max<std::size_t>(64, ix.Live()));
    ix.moved_.push_back(s);
  }
}

void ColliderIndex::Add(Collider2D& c) {
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<int>(hot_.size());
    hot_.emplace_back();
    cold_.emplace_back();
    shapes_.emplace_back();
  }
  hot_[slot] = Hot{};
  hot_[slot].collider = &c;
  cold_[slot] = Cold{};
  shapes_[slot] = {};
  c.slot_ = slot;
  ++unset_;
}

void ColliderIndex::Remove(Collider2D& c) {
  const int slot = c.slot_;
  if (slot < 0 || slot >= static_cast<int>(hot_.size()) || hot_[slot].collider != &c) return;
  Unplace(slot);
  Cold& cold = cold_[slot];
  if (cold.transform) {
    for (int* link = &cold.transform->watchTag_; *link >= 0; link = &cold_[*link].nextOnTransform)
      if (*link == slot) {
        *link = cold.nextOnTransform;
        break;
      }
  }
  if (cold.moved) std::erase(moved_, slot);
  if (hot_[slot].kind == Kind::Unset) --unset_;
  if (hot_[slot].kind == Kind::Other) --other_;
  hot_[slot] = Hot{};
  cold = Cold{};
  free_.push_back(slot);
  c.slot_ = -1;
}

void ColliderIndex::ReadInputs(const Collider2D& c, Kind kind, float (&inputs)[4]) {
  inputs[0] = c.offset.x;
  inputs[1] = c.offset.y;
  inputs[2] = 0;
  inputs[3] = 0;
  if (kind == Kind::Box) {
    const auto& b = static_cast<const BoxCollider2D&>(c);
    inputs[2] = b.size.x;
    inputs[3] = b.size.y;
  } else if (kind == Kind::Circle) {
    inputs[2] = static_cast<const CircleCollider2D&>(c).radius;
  }
}

// Compared as bits: the same inputs give the same shape, whatever they are (NaN included).
bool ColliderIndex::InputsChanged(const Hot& h) {
  float now[4];
  ReadInputs(*h.collider, h.kind, now);
  return std::memcmp(now, h.inputs, sizeof now) != 0;
}

void ColliderIndex::Sync() {
  for (int s : moved_) {
    cold_[s].moved = false;
    Refresh(s);
  }
  moved_.clear();
  const std::size_t n = hot_.size();
  // Held for the frame and read once already: only new colliders and those of a class of its own.
  const bool held = heldFrame_ == Time::frameCount() && heldRead_;
  if (heldFrame_ == Time::frameCount()) heldRead_ = true;
  for (std::size_t i = 0; i < n && !(held && unset_ == 0 && other_ == 0); ++i) {
    const Hot& h = hot_[i];
    if (!h.collider) continue;
    // A collider class of its own may shape itself from anything: asked again every time.
    if (h.kind == Kind::Unset || h.kind == Kind::Other || (!held && InputsChanged(h)))
      Refresh(static_cast<int>(i));
  }
  if (widthStale_) {
    maxWidth_ = 0;
    for (std::size_t i = 0; i < lo0_.size(); ++i) maxWidth_ = std::max(maxWidth_, hi0_[i] - lo0_[i]);
    widthStale_ = false;
  }
}

void ColliderIndex::Refresh(int slot) {
  Hot& h = hot_[slot];
  Cold& c = cold_[slot];
  Collider2D& col = *h.collider;
  if (h.kind == Kind::Unset) {
    const std::type_info& type = typeid(col);
    h.kind = type == typeid(BoxCollider2D)      ? Kind::Box
             : type == typeid(CircleCollider2D) ? Kind::Circle
                                                : Kind::Other;
    --unset_;
    if (h.kind == Kind::Other) ++other_;
    c.transform = &col.transform();
    c.nextOnTransform = c.transform->watchTag_;
    c.transform->watchTag_ = slot;
  }
  ReadInputs(col, h.kind, h.inputs);
  // Reading the placement here is what makes its next change call Moved.
  shapes_[slot] = col.worldShape();
  c.box = BoxOf(shapes_[slot]);
  Place(slot);
}

void ColliderIndex::Put(std::size_t at, int slot) {
  order_[at] = slot;
  const Box2& b = cold_[slot].box;
  lo0_[at] = b.lo[0];
  hi0_[at] = b.hi[0];
  lo1_[at] = b.lo[1];
  hi1_[at] = b.hi[1];
  cold_[slot].sortedAt = static_cast<int>(at);
}

void ColliderIndex::Swap(std::size_t a, std::size_t b) {
  const int slotA = order_[a];
  Put(a, order_[b]);
  Put(b, slotA);
}

std::size_t ColliderIndex::FirstFrom(double x) const {
  return static_cast<std::size_t>(
      std::lower_bound(lo0_.begin(), lo0_.end(), x, [](float lo, double v) { return lo < v; }) -
      lo0_.begin());
}

void ColliderIndex::Widen(float width) {
  maxWidth_ = std::max(maxWidth_, width);
}

// The widest box shrank or left: the next Sync measures the widest again.
void ColliderIndex::NarrowAfter(float removedWidth) {
  if (removedWidth >= maxWidth_) widthStale_ = true;
}

// A moved box is usually a small step from where it was: it slides past its few new neighbours.
void ColliderIndex::Place(int slot) {
  Cold& c = cold_[slot];
  if (!Finite(c.box)) {
    if (c.outsideAt >= 0) return;
    Unplace(slot);
    c.outsideAt = static_cast<int>(outside_.size());
    outside_.push_back(slot);
    return;
  }
  if (c.outsideAt >= 0) Unplace(slot);
  const float width = c.box.hi[0] - c.box.lo[0];
  std::size_t at;
  if (c.sortedAt >= 0) {
    at = static_cast<std::size_t>(c.sortedAt);
    if (width < hi0_[at] - lo0_[at]) NarrowAfter(hi0_[at] - lo0_[at]);
  } else {
    at = order_.size();
    order_.push_back(slot);
    lo0_.push_back(0);
    hi0_.push_back(0);
    lo1_.push_back(0);
    hi1_.push_back(0);
  }
  Put(at, slot);
  Widen(width);
  while (at > 0 && lo0_[at - 1] > lo0_[at]) {
    Swap(at - 1, at);
    --at;
  }
  while (at + 1 < order_.size() && lo0_[at + 1] < lo0_[at]) {
    Swap(at, at + 1);
    ++at;
  }
}

void ColliderIndex::Unplace(int slot) {
  Cold& c = cold_[slot];
  if (c.sortedAt >= 0) {
    std::size_t at = static_cast<std::size_t>(c.sortedAt);
    NarrowAfter(hi0_[at] - lo0_[at]);
    for (; at + 1 < order_.size(); ++at) Swap(at, at + 1);
    order_.pop_back();
    lo0_.pop_back();
    hi0_.pop_back();
    lo1_.pop_back();
    hi1_.pop_back();
    c.sortedAt = -1;
  }
  if (c.outsideAt >= 0) {
    const int last = outside_.back();
    outside_[c.outsideAt] = last;
    cold_[last].outsideAt = c.outsideAt;
    outside_.pop_back();
    c.outsideAt = -1;
  }
}

}  // namespace engine::detail
