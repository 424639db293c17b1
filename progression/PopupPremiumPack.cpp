/*
 * Offers the premium pass for sale and lists what it holds. Awake takes the offer from the first
 * shop row, sums the premium column of the whole ladder into pRewardDict and fills the panel's
 * views from it in sorted order. The info button opens that panel and hooks a listener to the
 * village camera, whose next touch closes it again; listening_ records that the hook is in place,
 * so each way out can undo it. Buying goes through the shop, and its callback sets the pass and
 * hides the popup.
 */
#include "progression/PopupPremiumPack.h"

#include <algorithm>
#include <string>

#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "data/player/PlayerContext.h"
#include "data/tables/ConfigEnums.h"
#include "data/tables/QuestPass.h"
#include "data/tables/ShopQuestPass.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

constexpr int kItem = static_cast<int>(Kestovar::ConfigEnums::RewardType::Item);
// Enough views for every kind of premium reward the ladder gives.
constexpr int kInfoViews = 8;

void PlaySound(const char* key) {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(key);
}

// The village camera, whose every touch closes the information panel; none outside the village.
PanAndZoom* VillageCamera() {
  // Each step can come back empty, and the callers then do without a camera. It is looked up on
  // every call and not stored, so no pointer to a camera from an earlier village is kept.
  GameRoot* root = GameRoot::Instance();
  auto* modes = root ? root->Find<InGameSystem>() : nullptr;
  auto* village = modes ? modes->GetInGame<InGameTycoon>() : nullptr;
  return village ? village->ingameCamera.get() : nullptr;
}

}  // namespace

void PopupPremiumPack::Awake() {
  UIBase::Awake();
  // Only the first row is offered. Without it passTd stays empty, the price and discount are not
  // written, and OnClickBuy returns early.
  if (auto passes = PlayerContext::Table<Kestovar::ShopQuestPass>())
    if (!passes->DataList().empty()) passTd = passes->DataList().front();
  pRewardDict.clear();
  if (auto ladder = PlayerContext::Table<Kestovar::QuestPass>())
    for (const auto& row : ladder->DataList()) {
      if (!row) continue;
      const auto& t = row->p_reward_type();
      const auto& i = row->p_reward_idx();
      const auto& v = row->p_reward_value();
      const size_t n = std::min({t.size(), i.size(), v.size()});
      // Levels that give the same type and index fall together: amounts of 100 and 50 become one
      // entry of 150. As in the shortest-column count above, unmatched extra elements are left
      // out.
      for (size_t k = 0; k < n; ++k) pRewardDict[{t[k], i[k]}] += engine::BigInteger(v[k]);
    }
  // Items first, the highest index first among them; then currencies before hero cards, each kind
  // in the order first met.
  std::vector<std::pair<std::pair<int, int>, engine::BigInteger>> sorted(pRewardDict.begin(),
                                                                         pRewardDict.end());
  // Item rewards with indexes 2 and 9 come out as 9, 2. Other rewards compare by type alone, so
  // two of the same type count as equal, and the stable sort is what keeps their order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    const bool itemA = a.first.first == kItem, itemB = b.first.first == kItem;
    if (itemA != itemB) return itemA;
    if (itemA) return a.first.second > b.first.second;
    return a.first.first < b.first.first;
  });
  for (size_t i = 0; i < infoItemList.size(); ++i) {
    Kestovar::ItemReward* view = infoItemList[i].get();
    if (!view) continue;
    // With 5 kinds and 8 views, the first five are filled and the last three hidden.
    view->gameObject().SetActive(i < sorted.size());
    if (i < sorted.size())
      view->Set(sorted[i].first.first, sorted[i].first.second, sorted[i].second, false, false);
  }
  if (sorted.size() > infoItemList.size())
    engine::Debug::LogWarning(
        "PopupPremiumPack: more premium reward kinds than views; the rest are not listed");
  if (passTd) {
    if (auto* t = buyBtnText.get()) t->text(std::to_string(passTd->price()));
    if (auto* t = saleTagText.get())
      t->text(SharedPopups::Format("str_cost_sale_rate_2", passTd->sale_tag()));
  }
  engine::Ref<PopupPremiumPack> self(this);
  if (auto* b = buyBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickBuy();
    });
  if (auto* b = infoBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickInfoBtn();
    });
}

void PopupPremiumPack::OnDestroy() {
  // The camera is not part of this popup and can outlive it, so the listener has to be taken off
  // here in case the panel is still open.
  LeaveCamera();
  UIBase::OnDestroy();
}

void PopupPremiumPack::OnClickBuy() {
  GameRoot* root = GameRoot::Instance();
  auto* shop = root ? root->Find<ShopSystem>() : nullptr;
  if (!passTd || !shop) return;
  engine::Ref<PopupPremiumPack> self(this);
  shop->InappPurchase(passTd->product_id(), passTd->idx(), InAppPurchaseLocation::popup, [self] {
    PlaySound("ui_vorel_reward_btn");
    // The shop is looked up again because the callback may run much later. The pass is set before
    // the popup is tested, so the buyer gets it even if the popup has gone.
    if (GameRoot* game = GameRoot::Instance())
      if (auto* store = game->Find<ShopSystem>()) store->SetPremiumPass(true);
    if (self) self->Hide();
  });
}

void PopupPremiumPack::OnClickInfoBtn() {
  engine::GameObject* panel = infoObj.get();
  // Taps while the panel is open are ignored, so the listener is not set up twice.
  if (!panel || panel->activeSelf()) return;
  panel->SetActive(true);
  if (PanAndZoom* camera = VillageCamera()) {
    engine::Ref<PopupPremiumPack> self(this);
    // The listener is keyed by this popup; removing before adding keeps it to one entry.
    camera->onStartEveryTouch.RemoveListener(this);
    camera->onStartEveryTouch.AddListener(this, [self] {
      if (self) self->OnInfoCloseTouch();
    });
    // Set only when a camera was found, so LeaveCamera has something to undo exactly when this is
    // true.
    listening_ = true;
  }
}

// Unhooks first, so later touches no longer reach the popup. Hiding the panel also lets
// OnClickInfoBtn open it again, since that tests whether it is active.
void PopupPremiumPack::OnInfoCloseTouch() {
  LeaveCamera();
  if (auto* panel = infoObj.get()) panel->SetActive(false);
}

void PopupPremiumPack::LeaveCamera() {
  // Makes repeated calls harmless: closing the panel and then destroying the popup removes the
  // listener once. The flag is cleared even if the village camera no longer exists.
  if (!listening_) return;
  listening_ = false;
  if (PanAndZoom* camera = VillageCamera()) camera->onStartEveryTouch.RemoveListener(this);
}

void PopupPremiumPack::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPremiumPack",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPremiumPack>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {800, 900};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& body = *parts.content;
        SharedPopups::AddText(body, "title", {0, 380}, {700, 60}, 40).text("Premium Pass");
        popup.saleTagText = &SharedPopups::AddText(body, "saleTagText", {0, 300}, {400, 50}, 32);
        popup.infoBtn = &SharedPopups::AddButton(body, "infoBtn", {300, 300}, {80, 80});
        engine::ui::Text* price = nullptr;
        popup.buyBtn = &SharedPopups::AddButton(body, "buyBtn", {0, -340}, {360, 110}, &price);
        popup.buyBtnText = price;
        engine::GameObject& panel =
            SharedPopups::AddImage(body, "infoObj", {0, 0}, {740, 520}, {0.1f, 0.1f, 0.14f, 0.95f})
                .gameObject();
        // Four views to a row, with the row taken by integer division: view 5 lands at x = -270 +
        // 180 = -90 and y = 120 - 200 = -80.
        for (int i = 0; i < kInfoViews; ++i) {
          engine::GameObject& view =
              Kestovar::ItemReward::Build(panel, "infoItem" + std::to_string(i), {150, 150});
          if (auto* rect = view.rectTransform())
            rect->anchoredPosition({-270.0f + 180.0f * static_cast<float>(i % 4), 120.0f - 200.0f * (i / 4)});
          popup.infoItemList.push_back(view.GetComponent<Kestovar::ItemReward>());
        }
        // The panel must start inactive, because OnClickInfoBtn does nothing when it finds it
        // active.
        panel.SetActive(false);
        popup.infoObj = &panel;
      },
      true);
}
