#pragma once
#include <cstddef>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::ui {

class RectTransform;
class LayoutGroup;
class ContentSizeFitter;

struct LayoutRebuilder {
  // Lays out the subtree now: inputs children first, then layouts parents first, per axis.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Every canvas update lays out all active groups, so this only documents intent.
  static void MarkLayoutForRebuild(RectTransform& rect);
};

namespace detail {

// The enabled layout groups and fitters of the active objects of a subtree, in pre-order, as flat
// lists: each node names its run of groups and its run of fitters. Collected once, it lays out as
// often as asked, until an object or component of the subtree comes, goes, shows, hides, moves or
// is enabled or disabled (the caller collects again then).
class LayoutPass {
 public:
  void Clear();
  void Collect(Transform& top);
  void Run();
  bool empty() const { return nodes_.empty(); }

 private:
  struct Node {
    std::size_t groupsBegin, groupsEnd, fittersBegin, fittersEnd;
  };
  std::vector<Node> nodes_;
  std::vector<LayoutGroup*> groups_;
  std::vector<ContentSizeFitter*> fitters_;
  std::vector<Transform*> stack_;
};

}  // namespace detail

}  // namespace engine::ui
