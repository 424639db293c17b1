/*
 * Shows a set of rewards in a row of items and, on request, grants them as well. The Init
 * overloads all end in the one that takes lists of BigInteger, which has CheckObject provide
 * enough items, grants if asked, and then fills or hides each item. The world map button opens the
 * stage page and hides the popup; OnHideAfter then runs onClosed once. Init leaves onClosed alone,
 * so it can be set before or after it.
 */
#include "battle_screens/PopupGetRewardInfoVictory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle_screens/PopupStageSubjugation.h"
#include "battle_screens/PopupSubjugationBuff.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PopupGetRewardInfoVictory::Init(int type, int idx, const engine::BigInteger& value, bool reward) {
  Init(std::vector<int>{type}, std::vector<int>{idx}, std::vector<engine::BigInteger>{value}, reward);
}

// Widens each int to a BigInteger, which selects the overload below.
void PopupGetRewardInfoVictory::Init(const std::vector<int>& type, const std::vector<int>& idx,
                                     const std::vector<int>& value, bool reward) {
  Init(type, idx, std::vector<engine::BigInteger>(value.begin(), value.end()), reward);
}

void PopupGetRewardInfoVictory::Init(const std::vector<int>& type, const std::vector<int>& idx,
                                     const std::vector<engine::BigInteger>& value, bool reward) {
  // The three lists are read up to the shortest: a triple with a missing part is no reward.
  const size_t n = std::min({type.size(), idx.size(), value.size()});
  // Lists of 3, 3 and 2 entries give n = 2: the third reward is neither granted nor shown, and the
  // warning is the only trace.
  if (n != type.size() || n != idx.size() || n != value.size())
    engine::Debug::LogWarning("PopupGetRewardInfoVictory: reward lists of different lengths");
  CheckObject(static_cast<int>(n));
  // With reward true each call of Init grants again, so rewards granted elsewhere must be passed
  // with false. Missing user data skips the grant, yet the items are still shown.
  if (reward) {
    if (UserDataSystem* user = Kestovar::PlayerContext::UserData())
      for (size_t i = 0; i < n; ++i) user->SetReward(type[i], idx[i], value[i], false, false);
  }
  // Runs over the items rather than the rewards, so items left from a longer list are hidden.
  for (size_t i = 0; i < itemList.size(); ++i) {
    Kestovar::ItemReward* item = itemList[i].get();
    if (!item) continue;
    item->gameObject().SetActive(i < n);
    if (i < n) item->Set(type[i], idx[i], value[i], false, false);
  }
}

// Makes the list at least size long by cloning its first item, and never shortens it: one item and
// four rewards make three clones. With no live item left there is nothing to clone, and the popup
// shows none.
void PopupGetRewardInfoVictory::CheckObject(int size) {
  std::erase_if(itemList, [](const engine::Ref<Kestovar::ItemReward>& v) { return !v; });
  if (itemList.empty()) return;
  // Refers to the object itself, not to the list's element, so it stays valid when emplace_back
  // moves the list's storage.
  engine::GameObject& first = itemList.front()->gameObject();
  engine::Transform* parent = first.transform().parent();
  while (static_cast<int>(itemList.size()) < size) {
    engine::Ref<engine::GameObject> clone = engine::Instantiate(first, parent);
    Kestovar::ItemReward* item = clone ? clone->GetComponent<Kestovar::ItemReward>() : nullptr;
    // A failed clone ends the loop, which could otherwise never reach size.
    if (!item) break;
    itemList.emplace_back(item);
  }
}

void PopupGetRewardInfoVictory::OnClickWorldMap() {
  if (GameRoot* root = GameRoot::Instance()) {
    if (auto* buff = root->UISystem().GetUI<PopupSubjugationBuff>()) buff->Hide();
    root->UISystem().OpenUI<PopupStageSubjugation>();
  }
  // Hides even when there is no GameRoot, so the button closes the popup in either case.
  Hide();
}

void PopupGetRewardInfoVictory::OnHideAfter() {
  UIBase::OnHideAfter();
  // The action belongs to this showing only.
  std::function<void()> closed = std::move(onClosed);
  // Emptied before the call, so an onClosed that the action sets for a next showing is not wiped
  // afterwards.
  onClosed = nullptr;
  if (closed) closed();
}

void PopupGetRewardInfoVictory::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupGetRewardInfoVictory",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupGetRewardInfoVictory>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 800};
        // With neither a close button nor a closing dim, the world map button is the one control
        // built here that hides the popup.
        options.closeButton = false;
        options.dimCloses = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& list = SharedPopups::AddBox(*parts.content, "List", {0, 60}, {760, 480});
        auto& layout = list.AddComponent<engine::ui::HorizontalLayoutGroup>();
        layout.spacing = 16;
        layout.childForceExpandWidth = false;
        layout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
        // The item that CheckObject clones when there is more than one reward.
        engine::GameObject& view = Kestovar::ItemReward::Build(list, "ItemReward");
        popup.itemList.emplace_back(view.GetComponent<Kestovar::ItemReward>());
        engine::ui::Text* label = nullptr;
        popup.gotoWorldMapBtn =
            &SharedPopups::AddButton(*parts.content, "GotoWorldMapBtn", {0, -300}, {320, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_battle_world_map"));
        engine::Ref<PopupGetRewardInfoVictory> self(&popup);
        popup.gotoWorldMapBtn->onClick.AddListener([self] {
          if (PopupGetRewardInfoVictory* p = self.get()) p->OnClickWorldMap();
        });
      },
      true);
}
