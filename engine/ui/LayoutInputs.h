#pragma once
#include <cstring>

namespace engine {
class Component;
}

namespace engine::ui::detail {

// Set when something a layout reads has changed since the last layout pass (a rectangle, a text,
// a sprite, the objects below a canvas): the canvas update lays out again only then.
inline bool gLayoutInputChanged = true;
inline void LayoutInputChanged() {
  gLayoutInputChanged = true;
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
