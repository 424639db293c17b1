/*
 * Stores a local placement and works out world values on demand. Each world getter tests its bit
 * in fresh_, computes from the parent's cached values when the bit is clear, then sets it. World
 * setters convert into the parent's space and go through the local setters, which drop the cached
 * values of the subtree through InvalidateWorld. Moving to another parent is handed to World,
 * which relinks the hierarchy and runs the hooks.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"

namespace engine {

Transform::Transform(GameObject& owner) : gameObject_(&owner) {}
Transform::~Transform() = default;

const std::string& Transform::name() const { return gameObject_->name(); }
void Transform::name(std::string n) { gameObject_->name(std::move(n)); }

namespace {
// Setting a value a transform already has (layouts and animations do it every frame) leaves its
// subtree's cached placement alone; the comparison is of the bits, so -0 replacing 0 still counts.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void (*Transform::watchHook_)(int) = nullptr;

void Transform::InvalidateWorld() {
  if (fresh_ == 0) return;  // nothing below was computed since the last change either
  fresh_ = 0;
  ++worldVersion_;
  // Told on the first change after a read; further changes return at the test above until a getter
  // sets a bit again.
  if (watchTag_ >= 0 && watchHook_) watchHook_(watchTag_);
  for (Transform* c : children_) c->InvalidateWorld();
}

void Transform::localPosition(Vector3 v) {
  if (SameBits(v, localPosition_)) return;
  localPosition_ = v;
  InvalidateWorld();
}

void Transform::localScale(Vector3 v) {
  if (SameBits(v, localScale_)) return;
  localScale_ = v;
  InvalidateWorld();
}

void Transform::localRotation(Quaternion q) {
  if (SameBits(q, localRotation_)) return;
  localRotation_ = q;
  InvalidateWorld();
}

const Matrix4x4& Transform::WorldMatrix() const {
  if (!(fresh_ & kMatrix)) {
    world_ = parent_ ? parent_->WorldMatrix() * localMatrix() : localMatrix();
    fresh_ |= kMatrix;
  }
  return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  if (!(fresh_ & kInverse)) {
    // WorldMatrix() sets kMatrix here and in the ancestors, so invalidating an ancestor still
    // reaches this transform.
    worldInverse_ = WorldMatrix().inverse();
    fresh_ |= kInverse;
  }
  return worldInverse_;
}

Vector3 Transform::position() const {
  if (!(fresh_ & kPosition)) {
    // Uses the virtual localPosition(), so an override decides the value. The parent gets kMatrix
    // rather than kPosition, which is enough: InvalidateWorld asks only whether any bit is set.
    worldPosition_ = parent_ ? parent_->WorldMatrix().MultiplyPoint3x4(localPosition()) : localPosition();
    fresh_ |= kPosition;
  }
  return worldPosition_;
}

void Transform::position(Vector3 world) {
  // With an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local x = 2.
  localPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(world) : world);
}

Quaternion Transform::rotation() const {
  if (!(fresh_ & kRotation)) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    fresh_ |= kRotation;
  }
  return worldRotation_;
}

void Transform::rotation(Quaternion world) {
  // Solves world = parent * local for local; normalizing stops rounding errors from building up
  // over repeated sets.
  localRotation(parent_ ? Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * world) : world);
}

Vector3 Transform::lossyScale() const {
  if (!(fresh_ & kScale)) {
    worldScale_ = parent_ ? Vector3::Scale(localScale_, parent_->lossyScale()) : localScale_;
    fresh_ |= kScale;
  }
  return worldScale_;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  // A cycle would make the walks up parent_ endless. IsChildOf is true for the transform itself,
  // so this refuses p == this as well.
  if (p && p->IsChildOf(*this)) {
    Debug::LogWarning("SetParent: '" + p->name() + "' is inside '" + name() + "'; the parent is unchanged");
    return;
  }
  World* w = World::Current();
  if (!w || !isAlive() || (p && !p->isAlive())) return;
  // Read before the move, because afterwards the getters answer relative to the new parent.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  // Stale before the move: the hooks the move runs (OnEnable, OnDisable) may read the placement.
  InvalidateWorld();
  w->Reparent(*this, p);
  if (worldPositionStays) {
    rotation(rot);
    if (parent_) {
      Vector3 ps = parent_->lossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3 locally; on an axis where the
      // parent's scale is 0, the 6 is stored as it is.
      auto div = [](float a, float b) { return b == 0 ? a : a / b; };
      localScale(Vector3{div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    } else {
      localScale(scale);
    }
    position(pos);
  }
}

Transform& Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform&>(*t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Debug::LogWarning("GetChild(" + std::to_string(index) + ") out of range on '" + name() + "'");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" finds the same as "A/B".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->isAlive() && c->name() == part) {
        // The first live match in sibling order is final: if it lacks the next part of the path
        // the result is null, even when a later sibling of the same name has it.
        next = c;
        break;
      }
    cur = next;
  }
  // An empty path never leaves this transform and gives null.
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  auto roots = gameObject_->scene().GetRootGameObjects();
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (roots[i] == gameObject_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order follows creation
  auto& sib = parent_->children_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it == sib.end()) return;
  sib.erase(it);
  // The list is one shorter by now, so its size means the last place: moving A to 5 in A, B, C
  // leaves B, C, clamps to 2 and gives B, C, A. SetAsLastSibling relies on this.
  int clamped = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + clamped, this);
  if (World* w = World::Current()) w->SiblingOrderChanged(*this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::CopyLocalFrom(const Transform& other) {
  // Writes the fields directly, which bypasses the virtual position setter and invalidates once
  // for all three.
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  InvalidateWorld();
}

}  // namespace engine
