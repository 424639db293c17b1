#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Kestovar {

// A reusable list of entries: the opener hides them all, then takes one entry per line it shows.
// Entries are made from the template entry only when every cached one is in use, and kept.
class PopupMultipleCheck : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupMultipleCheck;

  std::vector<engine::Ref<engine::GameObject>> CachedObjList;
  engine::Ref<engine::GameObject> PrefabObj;
  engine::Ref<engine::Transform> Layout;

  // Hides every cached entry; the lists are the opener's, which fills the entries it takes.
  void Set(const std::vector<int>& manageridxs, const std::vector<int>& managercount);
  // The first hidden cached entry, else a new one from the template under Layout. The entry comes
  // back shown, so that the next call hands out another; null without a template.
  engine::GameObject* CachedCard();

  static void BuildTemplate(engine::GameObject& root);
  // The template entry: a plate with a picture ("Icon") and a line of text ("Text").
  static engine::GameObject& BuildEntry(engine::GameObject& parent);
};

}  // namespace Kestovar
