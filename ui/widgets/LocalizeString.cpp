/*
 * Labels add themselves to a static list in Start, so that RefreshAll can look their texts up
 * again in one call. The list holds Refs, and the entries of destroyed labels stay in it, skipped,
 * until it is cleared.
 */
#include "ui/widgets/LocalizeString.h"

#include <algorithm>

#include "core/SceneSystem.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

std::vector<engine::Ref<LocalizeString>> LocalizeString::Localizelist;

namespace {

// The list holds labels of the scene being shown: the scene switch and the engine's teardown both
// start it afresh.
void WatchListOwners() {
  // A static local runs its initialiser once, so the clearing callbacks are registered by the
  // first label only.
  static const bool registered = [] {
    SceneSystem::SceneReleased().AddListener(&LocalizeString::Localizelist,
                                             [] { LocalizeString::Localizelist.clear(); });
    engine::Engine::OnReset([] { LocalizeString::Localizelist.clear(); });
    return true;
  }();
  (void)registered;
}

}  // namespace

void LocalizeString::Start() {
  WatchListOwners();
  engine::Ref<LocalizeString> self(this);
  // Keeps a label from being listed twice if Start runs again.
  if (std::find(Localizelist.begin(), Localizelist.end(), self) == Localizelist.end())
    Localizelist.push_back(self);
  RefreshText();
}

void LocalizeString::RefreshText() {
  auto* label = GetComponent<engine::ui::Text>();
  if (!label) return;
  auto* tables = Kestovar::Tables::Instance();
  auto table = tables ? tables->GetTable<Kestovar::Localize>() : nullptr;
  // Without the table the label keeps the text it has.
  if (!table) return;
  label->text(Kestovar::LocalizeExtention::GetString(*table, keyLocalize));
}

void LocalizeString::SetText(const std::string& value) {
  if (auto* label = GetComponent<engine::ui::Text>()) label->text(value);
}

void LocalizeString::RefreshAll() {
  // A copy: a refresh may start other labels.
  auto labels = Localizelist;
  for (auto& label : labels)
    if (label) label->RefreshText();
}
