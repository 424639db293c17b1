#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/system/Matrix4x4.h"
#include "engine/system/Quaternion.h"
#include "engine/system/Vector3.h"

namespace engine {

class GameObject;
namespace detail {
class ColliderIndex;
}

// Placement of an object and its place in the hierarchy. World = parent's local-to-world x TRS(local).
// The world matrix, its inverse, position, rotation and lossy scale are kept once computed and
// computed again only after a change of a local value, of an ancestor or of the parent: a change
// marks the transform and its subtree stale (stopping at parts already stale), so a world read is
// a load unless something above it moved since the last read.
class Transform : public Object {
 public:
  ~Transform() override;

  const std::string& name() const override;
  void name(std::string n) override;

  Vector3 position() const;
  void position(Vector3 world);
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void localPosition(Vector3 v);
  Vector3 localScale() const { return localScale_; }
  void localScale(Vector3 v);
  Vector3 lossyScale() const;
  Quaternion rotation() const;
  void rotation(Quaternion world);
  Quaternion localRotation() const { return localRotation_; }
  void localRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void eulerAngles(Vector3 deg) { rotation(Quaternion::Euler(deg)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void localEulerAngles(Vector3 deg) { localRotation(Quaternion::Euler(deg)); }

  Transform* parent() const { return parent_; }
  // Appends as the last child of p (nullptr: becomes a root). worldPositionStays keeps the world
  // placement, else the local values are kept.
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform& root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Descendant by a relative path of names ("Frame/Title"); inactive objects are found too.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  const std::vector<Transform*>& children() const { return children_; }

  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }
  Matrix4x4 localToWorldMatrix() const { return WorldMatrix(); }
  Matrix4x4 worldToLocalMatrix() const;
  Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition(), localRotation_, localScale_); }

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void Translate(Vector3 world) { position(position() + world); }
  void Rotate(Vector3 eulerDegrees) { localRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
  bool IsChildOf(const Transform& other) const;  // true for itself too
  GameObject& gameObject() const { return *gameObject_; }

  // Copies the local placement of another transform (cloning).
  virtual void CopyLocalFrom(const Transform& other);

  // Engine caches built from the world placement (collider shapes) keep the value they were built
  // at: it changes whenever the placement may have changed since it was last read.
  std::uint32_t worldVersion() const { return worldVersion_; }

 protected:
  friend class GameObject;
  explicit Transform(GameObject& owner);
  // Called when the parent changes (RectTransform keeps its anchored position).
  virtual void OnParentChanged() {}
  // Anything the local placement is computed from changed (a subclass calls it from its setters):
  // this transform and its subtree compute their world values again on the next read.
  void InvalidateWorld();

 private:
  friend class World;
  friend class detail::ColliderIndex;

  // Which cached world values are up to date. A bit set here is set in the parent too (each is
  // computed from the parent's), so a transform with none set has none set below it either.
  enum : std::uint8_t {
    kMatrix = 1,
    kInverse = 2,
    kPosition = 4,
    kRotation = 8,
    kScale = 16,
  };
  const Matrix4x4& WorldMatrix() const;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();

  mutable std::uint8_t fresh_ = 0;
  std::uint32_t worldVersion_ = 0;
  // A cache built from this placement that wants to hear when it changes after a read: the
  // collider index's entry for the colliders on this object (-1: none), told through watchHook_.
  int watchTag_ = -1;
  static void (*watchHook_)(int tag);
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
  mutable Matrix4x4 world_;
  mutable Matrix4x4 worldInverse_;
};

}  // namespace engine
