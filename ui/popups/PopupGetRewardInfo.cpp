/*
 * Shows a list of rewards in a grid and, when asked, grants them too. The single and int overloads
 * of Init convert their arguments and pass them to the BigInteger list version, which does the
 * work: it matches the list lengths, clones views as needed, grants, then fills the views. Views
 * stay in itemList between calls, and surplus ones are hidden for later use.
 */
#include "ui/popups/PopupGetRewardInfo.h"

#include <algorithm>

#include "core/RewardScreens.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/system/Format.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {
constexpr int kPerRow = 4;
constexpr float kStepX = 180;
constexpr float kStepY = 200;
}  // namespace

void PopupGetRewardInfo::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupGetRewardInfo>();
  PopupTemplateBuilder::Options options;
  options.size = {860, 760};
  options.title = "";
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  engine::GameObject& list = SharedPopups::AddBox(*parts.content, "List", {0, 40}, {760, 560});
  for (int i = 0; i < kTemplateViews; ++i) {
    engine::GameObject& view = ItemReward::Build(list, "ItemReward");
    // The view has to be in itemList before PlaceView, which finds it by index.
    popup.itemList.push_back(view.GetComponent<ItemReward>());
    popup.PlaceView(i);
  }
}

// Places view i in rows of four centred on x = 0, at -270, -90, 90 and 270. View 5 is column 1 of
// row 1, so it goes to (-90, 0). Three rows of 160-high views fill the list's height of 560; later
// rows continue below it. The index must be within itemList.
void PopupGetRewardInfo::PlaceView(int i) {
  ItemReward* item = itemList[i].get();
  if (!item) return;
  if (engine::ui::RectTransform* rt = item->gameObject().rectTransform())
    rt->anchoredPosition({(static_cast<float>(i % kPerRow) - (kPerRow - 1) / 2.0f) * kStepX,
                          200.0f - static_cast<float>(i / kPerRow) * kStepY});
}

void PopupGetRewardInfo::Init(int type, int idx, const engine::BigInteger& value, bool reward) {
  Init(std::vector<int>{type}, std::vector<int>{idx}, std::vector<engine::BigInteger>{value}, reward);
}

void PopupGetRewardInfo::Init(const std::vector<int>& type, const std::vector<int>& idx,
                              const std::vector<int>& value, bool reward) {
  std::vector<engine::BigInteger> amounts(value.begin(), value.end());
  Init(type, idx, amounts, reward);
}

void PopupGetRewardInfo::Init(const std::vector<int>& type, const std::vector<int>& idx,
                              const std::vector<engine::BigInteger>& value, bool reward) {
  // Only entries present in all three lists count: sizes 3, 3 and 2 give two rewards, both shown
  // and granted, and a warning.
  const size_t n = std::min({type.size(), idx.size(), value.size()});
  if (n != type.size() || n != idx.size() || n != value.size())
    engine::Debug::LogWarning(engine::Format("PopupGetRewardInfo: reward lists of {0}, {1} and {2} entries",
                                             static_cast<int>(type.size()), static_cast<int>(idx.size()),
                                             static_cast<int>(value.size())));
  // Destroyed views are dropped so that a clone always has a live original.
  std::erase_if(itemList, [](const engine::Ref<ItemReward>& v) { return !v; });
  if (itemList.empty()) {
    engine::Debug::LogWarning("PopupGetRewardInfo: no reward view to show the rewards with");
  } else {
    // This refers to the game object and not to the vector's entry, so it stays valid when
    // push_back below moves the entries.
    engine::GameObject& first = itemList.front()->gameObject();
    engine::Transform* parent = first.transform().parent();
    while (itemList.size() < n) {
      engine::Ref<engine::GameObject> clone = engine::Instantiate(first, parent);
      ItemReward* item = clone ? clone->GetComponent<ItemReward>() : nullptr;
      // A failed clone ends the growth, as trying again could loop forever; rewards without a view
      // are still granted below.
      if (!item) break;
      itemList.push_back(item);
      PlaceView(static_cast<int>(itemList.size()) - 1);
    }
  }
  // Granting does not depend on the views. Each call with reward set grants again, so pass false
  // when the rewards have already been given.
  if (reward) {
    if (UserDataSystem* user = Kestovar::PlayerContext::UserData())
      for (size_t i = 0; i < n; ++i) user->SetReward(type[i], idx[i], value[i]);
  }
  for (size_t i = 0; i < itemList.size(); ++i) {
    ItemReward* item = itemList[i].get();
    if (!item) continue;
    // With 2 rewards and 5 views, the last 3 are switched off but kept. The two false arguments to
    // Set clear a check or lock left from earlier use.
    item->gameObject().SetActive(i < n);
    if (i < n) item->Set(type[i], idx[i], value[i], false, false);
  }
}

void PopupGetRewardInfo::OnShowAfter() {
  UIBase::OnShowAfter();
  auto& screens = Kestovar::RewardScreens::Current();
  // The hook is optional, and calling it while empty must be avoided.
  if (screens.ReturnDisplayMoney) screens.ReturnDisplayMoney();
}

}  // namespace Kestovar
