#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct Node {
  std::vector<LayoutGroup*> groups;
  std::vector<ContentSizeFitter*> fitters;
};

void Collect(Transform& t, std::vector<Node>& out) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy() || go.markedForDestroy()) return;
  Node node;
  for (LayoutGroup* g : go.GetComponents<LayoutGroup>())
    if (g->enabled()) node.groups.push_back(g);
  for (ContentSizeFitter* f : go.GetComponents<ContentSizeFitter>())
    if (f->enabled()) node.fitters.push_back(f);
  if (!node.groups.empty() || !node.fitters.empty()) out.push_back(std::move(node));
  for (Transform* child : t.children()) Collect(*child, out);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  std::vector<Node> nodes;
  Collect(root, nodes);
  if (nodes.empty()) return;
  for (int axis = 0; axis < 2; ++axis) {
    // Inputs and fitted sizes children first (a group sums its children's sizes; a fitter
    // reads only its own content), then placement parents first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      for (LayoutGroup* g : it->groups)
        axis == 0 ? g->CalculateLayoutInputHorizontal() : g->CalculateLayoutInputVertical();
      for (ContentSizeFitter* f : it->fitters) axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
    }
    for (Node& n : nodes)
      for (LayoutGroup* g : n.groups) axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform&) {}

}  // namespace engine::ui
