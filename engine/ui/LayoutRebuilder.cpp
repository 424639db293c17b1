#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// The objects with enabled layout groups or fitters, in pre-order, as flat lists: each node names
// its run of groups and its run of fitters.
struct Pass {
  struct Node {
    std::size_t groupsBegin, groupsEnd, fittersBegin, fittersEnd;
  };
  std::vector<Node> nodes;
  std::vector<LayoutGroup*> groups;
  std::vector<ContentSizeFitter*> fitters;
  std::vector<Transform*> stack;

  void Clear() {
    nodes.clear();
    groups.clear();
    fitters.clear();
    stack.clear();
  }
};

void Collect(Transform& top, Pass& pass) {
  pass.stack.push_back(&top);
  while (!pass.stack.empty()) {
    Transform* t = pass.stack.back();
    pass.stack.pop_back();
    GameObject& go = t->gameObject();
    if (!go.activeInHierarchy() || go.markedForDestroy()) continue;
    Pass::Node node{pass.groups.size(), 0, pass.fitters.size(), 0};
    go.ForEachComponent<LayoutGroup>([&](LayoutGroup& g) {
      if (g.enabled()) pass.groups.push_back(&g);
    });
    go.ForEachComponent<ContentSizeFitter>([&](ContentSizeFitter& f) {
      if (f.enabled()) pass.fitters.push_back(&f);
    });
    node.groupsEnd = pass.groups.size();
    node.fittersEnd = pass.fitters.size();
    if (node.groupsEnd != node.groupsBegin || node.fittersEnd != node.fittersBegin)
      pass.nodes.push_back(node);
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pass.stack.push_back(*it);
  }
}

void Run(Pass& pass) {
  for (LayoutGroup* g : pass.groups) detail::LayoutRead(*g);
  for (ContentSizeFitter* f : pass.fitters) detail::LayoutRead(*f);
  for (int axis = 0; axis < 2; ++axis) {
    // Inputs and fitted sizes children first (a group sums its children's sizes; a fitter
    // reads only its own content), then placement parents first.
    for (auto it = pass.nodes.rbegin(); it != pass.nodes.rend(); ++it) {
      for (std::size_t i = it->groupsBegin; i < it->groupsEnd; ++i) {
        LayoutGroup* g = pass.groups[i];
        axis == 0 ? g->CalculateLayoutInputHorizontal() : g->CalculateLayoutInputVertical();
      }
      for (std::size_t i = it->fittersBegin; i < it->fittersEnd; ++i) {
        ContentSizeFitter* f = pass.fitters[i];
        axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
      }
    }
    for (const Pass::Node& n : pass.nodes)
      for (std::size_t i = n.groupsBegin; i < n.groupsEnd; ++i) {
        LayoutGroup* g = pass.groups[i];
        axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
      }
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  // One pass's lists are kept for the next; a pass started from inside another uses its own.
  static Pass kept;
  static bool busy = false;
  struct Busy {
    bool outer = !busy;
    Busy() { busy = true; }
    ~Busy() {
      if (outer) busy = false;
    }
  } guard;
  Pass local;
  Pass& pass = guard.outer ? kept : local;
  pass.Clear();
  Collect(root, pass);
  if (!pass.nodes.empty()) Run(pass);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform&) {}

}  // namespace engine::ui
