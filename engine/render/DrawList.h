#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Color.h"
#include "engine/system/Rect.h"
#include "engine/system/Vector2.h"
#include "engine/ui/GraphicTypes.h"
#include "engine/ui/RichText.h"

namespace engine {

// One thing to draw, in screen pixels (origin lower left). Corners run lower left, upper left,
// upper right, lower right, as GetWorldCorners gives them.
struct DrawItem {
  enum Kind { Quad, Label } kind = Quad;
  std::array<Vector2, 4> corners{};
  Color color{1, 1, 1, 1};            // canvas-group alpha already applied
  std::string spriteName;             // empty: a plain coloured shape
  std::string spriteShape;            // the sprite's stand-in shape ("" = rectangle)
  std::string spriteLabel;            // written inside instead of the name when set
  std::string spriteGlyph;            // the sprite's picture, drawn instead of its shape ("" = none)
  bool spritePlate = false;           // with a picture: `color` drawn as a rounded plate behind it
  Color glyphTint{1, 1, 1, 1};        // the graphic's own colour (alpha applied): tints the picture
  bool flipX = false, flipY = false;  // sprite renderers: the picture mirrored
  float fill = 1;                     // filled images: the drawn fraction
  ui::FillMethod fillMethod = ui::FillMethod::Horizontal;
  std::vector<ui::RichText::Run> runs;  // labels: the styled pieces of the text
  int fontSize = 0;
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  std::optional<Rect> clip;                // masks: draw only inside this screen rectangle
  int sortingLayer = 0, sortingOrder = 0;  // of the canvas or renderer it comes from
  std::string objectName;                  // what drew it, for tests and the window's labels

  // Back to a default item, keeping the memory of its texts (and of its runs, which are left as
  // they were: the caller sets or clears them).
  void ResetKeepingRuns() {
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
};

// The frame's items in drawing order. It keeps the items it held: clearing it and filling it the
// same way again, frame after frame, reuses their texts' memory instead of allocating.
class DrawList {
 public:
  using value_type = DrawItem;
  using iterator = DrawItem*;
  using const_iterator = const DrawItem*;

  DrawList() = default;
  DrawList(const DrawList& other) { *this = other; }
  DrawList(DrawList&&) noexcept = default;
  // Item by item, into the items this list already holds.
  DrawList& operator=(const DrawList& other);
  DrawList& operator=(DrawList&&) noexcept = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  DrawItem& operator[](std::size_t i) { return items_[i]; }
  const DrawItem& operator[](std::size_t i) const { return items_[i]; }
  const DrawItem& at(std::size_t i) const;  // throws std::out_of_range past the end
  DrawItem& front() { return items_[0]; }
  const DrawItem& front() const { return items_[0]; }
  DrawItem& back() { return items_[size_ - 1]; }
  const DrawItem& back() const { return items_[size_ - 1]; }
  iterator begin() { return items_.data(); }
  iterator end() { return items_.data() + size_; }
  const_iterator begin() const { return items_.data(); }
  const_iterator end() const { return items_.data() + size_; }

  void push_back(const DrawItem& item);
  void push_back(DrawItem&& item);
  void pop_back() {
    if (size_ > 0) --size_;
  }
  // A new default item at the end.
  DrawItem& Add() {
    DrawItem& item = AddKeepingRuns();
    item.runs.clear();
    return item;
  }
  // A new item at the end, reset but for its runs (ResetKeepingRuns): a label's runs written
  // over the same slot each frame keep their memory.
  DrawItem& AddKeepingRuns() {
    DrawItem& item = Slot();
    item.ResetKeepingRuns();
    return item;
  }

 private:
  DrawItem& Slot() {
    if (size_ == items_.size()) Grow();
    return items_[size_++];
  }
  void Grow();
  bool Holds(const DrawItem& item) const {
    return !items_.empty() && &item >= items_.data() && &item < items_.data() + items_.size();
  }
  std::vector<DrawItem> items_;  // items_[size_..] are spare, kept for their memory
  std::size_t size_ = 0;
};

}  // namespace engine
