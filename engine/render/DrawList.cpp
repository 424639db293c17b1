/*
 * Copies and appends draw items into slots the list already holds, growing it only when none is
 * spare.
 */
#include "engine/render/DrawList.h"

#include <stdexcept>

namespace engine {

DrawList& DrawList::operator=(const DrawList& other) {
  if (this == &other) return *this;
  // Only the count is reset; the old items stay as slots, so assigning over them can reuse their
  // memory.
  size_ = 0;
  for (const DrawItem& item : other) Slot() = item;
  return *this;
}

const DrawItem& DrawList::at(std::size_t i) const {
  if (i >= size_) throw std::out_of_range("DrawList::at");
  return items_[i];
}

void DrawList::push_back(const DrawItem& item) {
  if (Holds(item)) {
    DrawItem copy = item;  // a slot of this list may move when it grows
    Slot() = std::move(copy);
  } else {
    Slot() = item;
  }
}

void DrawList::push_back(DrawItem&& item) {
  if (Holds(item)) {
    // Moved out first, because growing would leave the reference dangling.
    DrawItem moved = std::move(item);
    Slot() = std::move(moved);
  } else {
    Slot() = std::move(item);
  }
}

void DrawList::Grow() { items_.emplace_back(); }

}  // namespace engine
