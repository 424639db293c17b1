/*
 * Lends out list entries from a pool. BuildTemplate lays out a vertical group and one hidden
 * entry, and CachedCard copies that entry under the group when the pool has none free. An entry's
 * own active flag is the whole record of its use: Set clears it and CachedCard sets it again. The
 * opener therefore calls Set before each fill, or the entries of the previous fill still count as
 * taken.
 */
#include "ui/popups/PopupMultipleCheck.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {
constexpr engine::Vector2 kEntrySize{640, 110};
}  // namespace

engine::GameObject& PopupMultipleCheck::BuildEntry(engine::GameObject& parent) {
  engine::GameObject& entry = SharedPopups::AddBox(parent, "Entry", {0, 0}, kEntrySize);
  entry.AddComponent<engine::ui::Image>().color({0.25f, 0.27f, 0.34f, 1});
  SharedPopups::AddImage(entry, "Icon", {-250, 0}, {90, 90});
  SharedPopups::AddText(entry, "Text", {60, 0}, {500, 90}, 32);
  // Gives the entry a way to be built afresh under a given parent; as this goes through
  // BuildEntry, an entry built that way carries the same function.
  entry.SetPrototype([](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &BuildEntry(p->gameObject());
  });
  return entry;
}

void PopupMultipleCheck::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupMultipleCheck>();
  PopupTemplateBuilder::Options options;
  options.size = {760, 1000};
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  engine::GameObject& layout = SharedPopups::AddBox(*parts.content, "Layout", {0, 0}, {680, 880});
  auto& group = layout.AddComponent<engine::ui::VerticalLayoutGroup>();
  group.spacing = 12;
  group.childForceExpandHeight = false;
  popup.Layout = &layout.transform();
  // The template entry stays hidden outside the list; the entries are its copies.
  engine::GameObject& prefab = BuildEntry(*parts.content);
  prefab.SetActive(false);
  popup.PrefabObj = &prefab;
}

void PopupMultipleCheck::Set(const std::vector<int>&, const std::vector<int>&) {
  for (const auto& entry : CachedObjList)
    if (entry) entry->SetActive(false);
}

engine::GameObject* PopupMultipleCheck::CachedCard() {
  // An entry destroyed from outside leaves no hole to hand out.
  std::erase_if(CachedObjList, [](const engine::Ref<engine::GameObject>& e) { return !e; });
  // With three cached entries and five lines to show, the calls after Set hand out those three in
  // list order and then make two more. A reused entry keeps its old picture and text until the
  // opener fills it.
  for (const auto& entry : CachedObjList) {
    if (entry->activeSelf()) continue;
    entry->SetActive(true);
    return entry.get();
  }
  if (!PrefabObj) {
    engine::Debug::LogError("PopupMultipleCheck: no template entry to make a list entry from");
    return nullptr;
  }
  engine::Transform* parent = Layout ? Layout.get() : &transform();
  engine::Ref<engine::GameObject> entry = engine::Instantiate(*PrefabObj, parent);
  if (!entry) {
    engine::Debug::LogError("PopupMultipleCheck: the template entry could not be copied");
    return nullptr;
  }
  entry->transform().localScale({1, 1, 1});
  entry->SetActive(true);
  CachedObjList.push_back(entry);
  return entry.get();
}

}  // namespace Kestovar
