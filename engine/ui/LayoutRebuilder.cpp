/*
 * Lays out a subtree in two stages. Collect flattens its active objects into lists with parents
 * ahead of their descendants, and Run walks those lists backwards to compute sizes and forwards to
 * place children. ForceRebuildLayoutImmediate joins the two and reuses one set of lists between
 * calls.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace detail {

void LayoutPass::Clear() {
  nodes_.clear();
  groups_.clear();
  fitters_.clear();
  stack_.clear();
}

void LayoutPass::Collect(Transform& top) {
  stack_.push_back(&top);
  while (!stack_.empty()) {
    Transform* t = stack_.back();
    stack_.pop_back();
    GameObject& go = t->gameObject();
    // Skips the whole subtree, as children are pushed only further down.
    if (!go.activeInHierarchy() || go.markedForDestroy()) continue;
    // Half-open runs of indices, which stay valid while the lists grow.
    Node node{groups_.size(), 0, fitters_.size(), 0};
    go.ForEachComponent<LayoutGroup>([&](LayoutGroup& g) {
      if (g.enabled()) groups_.push_back(&g);
    });
    go.ForEachComponent<ContentSizeFitter>([&](ContentSizeFitter& f) {
      if (f.enabled()) fitters_.push_back(&f);
    });
    node.groupsEnd = groups_.size();
    node.fittersEnd = fitters_.size();
    if (node.groupsEnd != node.groupsBegin || node.fittersEnd != node.fittersBegin) nodes_.push_back(node);
    const auto& kids = t->children();
    // Pushed in reverse so that the first child is popped first, which gives the pre-order Run
    // depends on.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack_.push_back(*it);
  }
}

void LayoutPass::Run() {
  for (LayoutGroup* g : groups_) LayoutRead(*g);
  for (ContentSizeFitter* f : fitters_) LayoutRead(*f);
  // Axis 0 is finished, placement included, before axis 1 starts, because heights can depend on
  // final widths, as the rows of a flexible grid do.
  for (int axis = 0; axis < 2; ++axis) {
    // Inputs and fitted sizes children first (a group sums its children's sizes; a fitter
    // reads only its own content), then placement parents first.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
      for (std::size_t i = it->groupsBegin; i < it->groupsEnd; ++i) {
        LayoutGroup* g = groups_[i];
        axis == 0 ? g->CalculateLayoutInputHorizontal() : g->CalculateLayoutInputVertical();
      }
      // Fitters come after the groups of the same object, so they can use the totals just
      // computed.
      for (std::size_t i = it->fittersBegin; i < it->fittersEnd; ++i) {
        ContentSizeFitter* f = fitters_[i];
        axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
      }
    }
    for (const Node& n : nodes_)
      for (std::size_t i = n.groupsBegin; i < n.groupsEnd; ++i) {
        LayoutGroup* g = groups_[i];
        axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
      }
  }
}

}  // namespace detail

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  // One pass's lists are kept for the next; a pass started from inside another uses its own.
  static detail::LayoutPass kept;
  static bool busy = false;
  // Only the outermost call clears the flag, even when an exception leaves it. A nested call must
  // not touch `kept`, since clearing it would empty the lists the outer Run is walking.
  struct Busy {
    bool outer = !busy;
    Busy() { busy = true; }
    ~Busy() {
      if (outer) busy = false;
    }
  } guard;
  detail::LayoutPass local;
  detail::LayoutPass& pass = guard.outer ? kept : local;
  pass.Clear();
  pass.Collect(root);
  if (!pass.empty()) pass.Run();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform&) {}

}  // namespace engine::ui
