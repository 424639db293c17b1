#include "engine/render/DrawList.h"

#include <stdexcept>

namespace engine {

void DrawItem::ResetKeepingRuns() {
  kind = Quad;
  corners = {};
  color = Color{1, 1, 1, 1};
  spriteName.clear();
  spriteShape.clear();
  spriteLabel.clear();
  spriteGlyph.clear();
  spritePlate = false;
  glyphTint = Color{1, 1, 1, 1};
  flipX = flipY = false;
  fill = 1;
  fillMethod = ui::FillMethod::Horizontal;
  fontSize = 0;
  alignment = ui::TextAnchor::MiddleCenter;
  clip.reset();
  sortingLayer = sortingOrder = 0;
  objectName.clear();
}

DrawList& DrawList::operator=(const DrawList& other) {
  if (this == &other) return *this;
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
    DrawItem moved = std::move(item);
    Slot() = std::move(moved);
  } else {
    Slot() = std::move(item);
  }
}

DrawItem& DrawList::Slot() {
  if (size_ == items_.size()) items_.emplace_back();
  return items_[size_++];
}

DrawItem& DrawList::Add() {
  DrawItem& item = Slot();
  item.ResetKeepingRuns();
  item.runs.clear();
  return item;
}

DrawItem& DrawList::AddKeepingRuns() {
  DrawItem& item = Slot();
  item.ResetKeepingRuns();
  return item;
}

}  // namespace engine
