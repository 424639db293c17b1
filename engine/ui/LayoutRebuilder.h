#pragma once

namespace engine::ui {

class RectTransform;

struct LayoutRebuilder {
  // Lays out the subtree now: inputs children first, then layouts parents first, per axis.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Every canvas update lays out all active groups, so this only documents intent.
  static void MarkLayoutForRebuild(RectTransform& rect);
};

}  // namespace engine::ui
