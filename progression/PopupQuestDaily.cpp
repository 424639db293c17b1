/*
 * Lists the day's quests and pays the reached normal ones together. Init is the single way to
 * rebuild the view: CheckObject first makes enough row objects, then the quests are sorted, bound
 * to rows and placed, and the countdown is restarted. Claims and stale rows lead back to Init, so
 * it has to stay repeatable. The entries in DailyQuestValue are the shared state; they can be
 * replaced by a reset while the popup is open, which OnClickNormalReward checks before claiming.
 */
#include "progression/PopupQuestDaily.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameRoot.h"
#include "core/RewardInfo.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/QuestDaily.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/Timer.h"
#include "engine/system/Dictionary.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "progression/ItemDailyQuestAds.h"
#include "progression/ItemDailyQuestNormal.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using engine::BigInteger;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

std::shared_ptr<QuestData> Quests() {
  auto* mode = PlayerContext::Mode();
  return mode ? mode->QuestData() : nullptr;
}

// Null when the table or the row is missing. CheckObject and Init leave such a quest out of the
// list.
std::shared_ptr<Kestovar::QuestDailyData> RowOf(int idx) {
  auto table = PlayerContext::Table<Kestovar::QuestDaily>();
  return table ? table->GetData(idx) : nullptr;
}

// Drops the fraction toward zero, so 59.9 gives 59 and -3.5 gives -3. The bounds come before the
// casts because converting a double outside the int range is undefined.
int WholeSecondsTo(const engine::DateTime& when) {
  const double s = (when - TimeSystem::GetCurTime()).TotalSeconds();
  if (s <= 0) return static_cast<int>(std::max(s, -2147483648.0));
  return s > 2147483647.0 ? 2147483647 : static_cast<int>(s);
}

// A row slot placed at position p of the list.
void Place(engine::GameObject& row, int p) {
  // Rows are 160 apart and the first sits half a row down: position 0 lands at -80 and position 2
  // at -400. The sibling order follows the same position.
  row.transform().SetSiblingIndex(p);
  if (auto* rect = row.rectTransform()) rect->anchoredPosition({0, -80.0f - 160.0f * static_cast<float>(p)});
}

}  // namespace

void PopupQuestDaily::Awake() {
  UIBase::Awake();
  // A new player's first opening comes before the first daily reset has drawn anything.
  if (auto quests = Quests(); quests && quests->DailyQuestValue.empty()) quests->ResetDailyQuest();
}

void PopupQuestDaily::OnDestroy() {
  timeDispose.Dispose();
  UIBase::OnDestroy();
}

// Rows are reused, so the two pools grow to today's counts but are not shrunk here; Init hides the
// surplus.
void PopupQuestDaily::CheckObject() {
  auto quests = Quests();
  if (!quests) return;
  size_t ads = 0, normal = 0;
  for (const auto& [idx, entry] : quests->DailyQuestValue) {
    auto row = RowOf(idx);
    if (!row) continue;
    ++(row->reward_ad() == 1 ? ads : normal);
  }
  engine::Transform* parent = listParent.get();
  if (!parent) return;
  while (adsTemplate && adsQuestList.size() < ads) {
    auto made = engine::Instantiate(*adsTemplate, parent, false);
    // A failed copy leaves the pool size as it was, so without the break this loop would not end.
    if (!made) break;
    adsQuestList.push_back(made->GetComponent<ItemDailyQuestAds>());
  }
  while (normalTemplate && normalQuestList.size() < normal) {
    auto made = engine::Instantiate(*normalTemplate, parent, false);
    if (!made) break;
    normalQuestList.push_back(made->GetComponent<ItemDailyQuestNormal>());
  }
}

void PopupQuestDaily::Init() {
  if (auto* view = scrollRect.get()) view->verticalNormalizedPosition(1);
  CheckObject();
  auto quests = Quests();
  // Only keys with an entry and a table row get in. The lambdas and the loop below rely on that
  // and dereference both without a test.
  std::vector<int> keys;
  if (quests)
    for (const auto& [idx, entry] : quests->DailyQuestValue)
      if (entry && RowOf(idx)) keys.push_back(idx);
  auto claimable = [&](int k) {
    auto* entry = quests->GetDailyData(k);
    auto row = RowOf(k);
    return !entry->receive &&
           ItemDailyQuest::Progress(entry->prop.Value(), row->quest_value()) >= BigInteger(100);
  };
  // Claimable quests come first, then open ones, then received ones, with advertisement quests
  // ahead inside a group. A received normal, an open ad, a claimable normal and an open normal
  // quest end up as claimable, open ad, open normal, received. Remaining ties keep the
  // dictionary's order.
  std::stable_sort(keys.begin(), keys.end(), [&](int x, int y) {
    const bool cx = claimable(x), cy = claimable(y);
    if (cx != cy) return cx;
    const bool rx = quests->GetDailyData(x)->receive, ry = quests->GetDailyData(y)->receive;
    if (rx != ry) return !rx;
    const bool ax = RowOf(x)->reward_ad() == 1, ay = RowOf(y)->reward_ad() == 1;
    return ax && !ay;
  });
  size_t ads = 0, normal = 0;
  engine::Ref<PopupQuestDaily> self(this);
  auto refresh = [self] {
    if (self) self->Init();
  };
  for (size_t p = 0; p < keys.size(); ++p) {
    auto row = RowOf(keys[p]);
    if (row->reward_ad() == 1) {
      if (ads >= adsQuestList.size() || !adsQuestList[ads]) continue;
      ItemDailyQuestAds& item = *adsQuestList[ads++];
      item.gameObject().SetActive(true);
      // An advertisement row gets the rebuild both for staleness and through Set. A normal row
      // gets an empty callback there, because its tap goes to OnClickNormalReward, which claims
      // for the whole list and rebuilds once.
      item.onStale = refresh;
      item.Set(row, refresh);
      Place(item.gameObject(), static_cast<int>(p));
    } else {
      if (normal >= normalQuestList.size() || !normalQuestList[normal]) continue;
      ItemDailyQuestNormal& item = *normalQuestList[normal++];
      item.gameObject().SetActive(true);
      item.Set(row, {});
      item.onClickReward = [self] {
        if (self) self->OnClickNormalReward();
      };
      Place(item.gameObject(), static_cast<int>(p));
    }
  }
  for (size_t i = ads; i < adsQuestList.size(); ++i)
    if (adsQuestList[i]) adsQuestList[i]->gameObject().SetActive(false);
  for (size_t i = normal; i < normalQuestList.size(); ++i)
    if (normalQuestList[i]) normalQuestList[i]->gameObject().SetActive(false);
  // The height matches the spacing in Place: five quests give 800, and the last row, centred at
  // -720, ends exactly at the bottom.
  if (auto* parent = listParent.get())
    if (auto* rect = parent->gameObject().rectTransform())
      rect->sizeDelta({rect->sizeDelta().x, 160.0f * static_cast<float>(keys.size())});

  // The old timer goes before a new one starts, so repeated calls to Init leave one running. The
  // text is written at once because the first tick comes an interval later.
  timeDispose.Dispose();
  CalculateResetTime();
  timeDispose = engine::rx::Interval(1).Subscribe([self](const std::int64_t&) {
    if (self) self->CalculateResetTime();
  });
}

// Staleness is checked over the visible rows before the first ClearQuest, so a reset can't leave
// the list half claimed.
void PopupQuestDaily::OnClickNormalReward() {
  // A reset since the rows were set up replaced their entries: show today's quests, claim nothing.
  for (auto& row : normalQuestList)
    if (row && row->gameObject().activeSelf() && row->tableData && !row->IsCurrent()) {
      Init();
      return;
    }
  engine::Dictionary<std::pair<int, int>, BigInteger> sums;
  for (auto& row : normalQuestList) {
    if (!row) continue;
    auto reward = row->ClearQuest();
    if (!reward || reward->IsEmpty()) continue;
    // IsEmpty has been ruled out before the vectors are dereferenced. The length comes from
    // rewardType, so the other two must be at least as long. Two quests paying 100 and 50 of the
    // same type and index add up to 150.
    for (size_t i = 0; i < reward->rewardType->size(); ++i)
      sums[{(*reward->rewardType)[i], (*reward->rewardIdx)[i]}] += (*reward->rewardValue)[i];
  }
  if (sums.empty()) return;
  std::vector<int> types, idxs;
  std::vector<BigInteger> values;
  for (const auto& [key, value] : sums) {
    types.push_back(key.first);
    idxs.push_back(key.second);
    values.push_back(value);
  }
  // Amounts of any size: a sum beyond the 32-bit range is granted as it is.
  if (GameRoot* root = GameRoot::Instance()) root->PlayMultiGoodsEffectBig(0, types, idxs, values);
  Init();
}

// Without a mode the last text stays. A reset time already past is passed on as zero or a negative
// number.
void PopupQuestDaily::CalculateResetTime() {
  auto* mode = PlayerContext::Mode();
  if (!mode) return;
  if (auto* t = timeText.get())
    t->text(Kestovar::Utility::GetTimeStringFormattingShort(WholeSecondsTo(mode->dailyResetTime())));
}

// Ends the countdown while the popup is hidden; Init starts it again.
void PopupQuestDaily::OnHideAfter() {
  timeDispose.Dispose();
  UIBase::OnHideAfter();
}

void PopupQuestDaily::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupQuestDaily",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupQuestDaily>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {880, 1400};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& body = *parts.content;
        SharedPopups::AddText(body, "title", {0, 640}, {700, 60}, 40).text("Daily Quests");
        popup.timeText = &SharedPopups::AddText(body, "timeText", {0, 580}, {600, 40}, 26);
        engine::GameObject& view = SharedPopups::AddBox(body, "scrollRect", {0, -40}, {840, 1160});
        auto content = engine::GameObject::CreateUI("listParent", &view.transform());
        // Anchors and pivot sit at the top centre, so the height that Init sets later extends the
        // list downward, where Place puts the rows.
        content->rectTransform()->anchorMin({0.5f, 1});
        content->rectTransform()->anchorMax({0.5f, 1});
        content->rectTransform()->pivot({0.5f, 1});
        content->rectTransform()->sizeDelta({840, 0});
        auto& scroll = view.AddComponent<engine::ui::ScrollView>();
        scroll.horizontal = false;
        scroll.content = content->rectTransform();
        popup.scrollRect = &scroll;
        popup.listParent = &content->transform();
        popup.adsTemplate = &ItemDailyQuestAds::Build(body);
        popup.normalTemplate = &ItemDailyQuestNormal::Build(body);
      },
      true);
}
