/*
 * Lists the buffs of the player's subjugation record, one row each, in one of two modes. Init
 * fills the rows and always sets the plain mode with OK; SetExitButton then turns the popup into a
 * confirmation that carries an action. The order matters: Init clears the action and hides the
 * exit controls, so SetExitButton has to come after it.
 */
#include "battle_screens/PopupGetBuffInfo.h"

#include <string>
#include <type_traits>
#include <utility>

#include "battle_screens/ItemSubjugationBuff.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {
// Takes a Ref to an object or to a component. The branch is chosen at compile time, so only the
// call that fits T is compiled; an empty Ref is skipped.
template <class T>
void Active(const engine::Ref<T>& c, bool value) {
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    if (engine::GameObject* o = c.get()) o->SetActive(value);
  } else {
    if (T* o = c.get()) o->gameObject().SetActive(value);
  }
}
}  // namespace

void PopupGetBuffInfo::Init() {
  Active(exitBtn, false);
  Active(warningObj, false);
  Active(closeBtn, false);
  Active(okBtn, true);
  // Drops an action left from a confirmation that was closed without the exit button.
  onClickExit = nullptr;
  auto* mode = Kestovar::PlayerContext::Mode();
  SubjugationData* record = mode ? mode->Subjugation().get() : nullptr;
  // Without a mode or a record the list is empty, and every row ends up hidden.
  const std::vector<int> buffs = record ? record->BuffIdxs : std::vector<int>{};
  // Dead references go first, because front() is dereferenced below as the source for clones.
  std::erase_if(buffItemList, [](const engine::Ref<ItemSubjugationBuff>& r) { return !r; });
  if (!buffItemList.empty()) {
    engine::GameObject& first = buffItemList.front()->gameObject();
    engine::Transform* parent = root ? root.get() : first.transform().parent();
    // Rows are added but not removed: one row and three buffs make two clones, and a later opening
    // with two buffs just hides the third row.
    while (buffItemList.size() < buffs.size()) {
      engine::Ref<engine::GameObject> clone = engine::Instantiate(first, parent, false);
      auto* row = clone ? clone->GetComponent<ItemSubjugationBuff>() : nullptr;
      // Without this exit a failed clone would repeat the loop forever, as the list would not
      // grow.
      if (!row) break;
      buffItemList.emplace_back(row);
    }
  }
  for (size_t i = 0; i < buffItemList.size(); ++i) {
    ItemSubjugationBuff* row = buffItemList[i].get();
    if (!row) continue;
    row->gameObject().SetActive(i < buffs.size());
    if (i < buffs.size()) row->Set(buffs[i], false);
  }
}

void PopupGetBuffInfo::SetExitButton(std::function<void()> onExit) {
  Active(exitBtn, true);
  Active(warningObj, true);
  Active(closeBtn, true);
  Active(okBtn, false);
  onClickExit = std::move(onExit);
}

void PopupGetBuffInfo::OnClickExit() {
  // The action belongs to this confirmation only.
  std::function<void()> action = std::move(onClickExit);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly before the
  // action runs.
  onClickExit = nullptr;
  if (action) action();
  Hide();
}

void PopupGetBuffInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupGetBuffInfo",
      [](engine::GameObject& go) {
        using Kestovar::SharedPopups;
        auto& popup = go.AddComponent<PopupGetBuffInfo>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1200};
        options.dimCloses = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(go, popup, options);
        popup.closeBtn = parts.closeButton;
        engine::GameObject& list = SharedPopups::AddBox(*parts.content, "BuffList", {0, 120}, {800, 760});
        auto& layout = list.AddComponent<engine::ui::VerticalLayoutGroup>();
        layout.spacing = 10;
        layout.childForceExpandHeight = false;
        popup.root = &list.transform();
        // The single row built here is the one Init clones, so the template needs at least this
        // one.
        popup.buffItemList.emplace_back(&ItemSubjugationBuff::Build(list, "Buff"));
        auto& warning = SharedPopups::AddText(*parts.content, "Warning", {0, -380}, {760, 60}, 24);
        warning.text(SharedPopups::Text("str_subjugation_exit_warning"));
        popup.warningObj = &warning.gameObject();
        engine::ui::Text* label = nullptr;
        popup.exitBtn = &SharedPopups::AddButton(*parts.content, "ExitBtn", {0, -500}, {320, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_exit"));
        // OK shares the exit button's place; Init and SetExitButton keep just one of the two
        // active.
        popup.okBtn = &SharedPopups::AddButton(*parts.content, "OkBtn", {0, -500}, {320, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
        engine::Ref<PopupGetBuffInfo> self(&popup);
        popup.exitBtn->onClick.AddListener([self] {
          if (PopupGetBuffInfo* p = self.get()) p->OnClickExit();
        });
        popup.okBtn->onClick.AddListener([self] {
          if (PopupGetBuffInfo* p = self.get()) p->Hide();
        });
      },
      true);
}
