#pragma once
#include <cstdint>
#include <cstring>

namespace engine {
class Component;
}

namespace engine::ui::detail {

// Counts the changes of what a layout reads (a rectangle, a text, a sprite, the objects below a
// canvas): the canvas update lays out again only when it moved since the last pass, and a
// rectangle computed once stays valid until it moves.
inline std::uint64_t gLayoutGeneration = 1;
inline void LayoutInputChanged() { ++gLayoutGeneration; }
// Counts the changes that can move some rectangle's size or anchoring (a rectangle's anchors, size
// or pivot, a parent): what a rectangle and its children's anchor references are computed from.
// A moved anchored position moves that one object alone, and is only a layout input.
inline std::uint64_t gRectGeneration = 1;
inline void RectInputChanged() {
  ++gRectGeneration;
  LayoutInputChanged();
}

// The new value differs from the stored one in any bit (so a NaN written over itself is no change,
// and 0 over -0 is one).
template <class T>
bool Differs(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) != 0;
}

// While the canvas update lays out, told of each component whose public fields the layout reads
// (layout groups, fitters, layout elements, texts, images), so that a later change of one of those
// fields, which no setter reports, is still seen.
class LayoutReadWatch {
 public:
  virtual void Read(const Component& c) = 0;

 protected:
  ~LayoutReadWatch() = default;
};
inline LayoutReadWatch* gLayoutReadWatch = nullptr;
inline void LayoutRead(const Component& c) {
  if (gLayoutReadWatch != nullptr) gLayoutReadWatch->Read(c);
}

}  // namespace engine::ui::detail
