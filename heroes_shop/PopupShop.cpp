/*
 * Builds the shop popup and keeps its row of tabs in step with the scrolling list. RegisterAssets
 * stacks the sections and puts a marker before each part that has a tab, Awake wires the scroll
 * view, the tabs and the carousels, and UpdateShopItem refreshes the sections and measures the
 * markers. Measure turns a marker into the content offset at which its part begins. A tab click
 * tweens the content to that offset, while OnScroll compares the content with the stored offsets
 * to choose the tab. Tabs, markers and offsets share one index, so their order must match.
 */
#include "heroes_shop/PopupShop.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/NotificationCategory.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/Delay.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "heroes_shop/ShopComponentCurrency.h"
#include "heroes_shop/ShopComponentPiggyBank.h"
#include "heroes_shop/ShopContentsPackageScroll.h"
#include "heroes_shop/ShopContentsVip.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDGoods.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void PopupShop::ShopTabControll::SetActive(bool active) const {
  Kestovar::Utility::SetActiveCheck(onObj.get(), active);
  Kestovar::Utility::SetActiveCheck(offObj.get(), !active);
}

engine::ui::RectTransform* PopupShop::Content() const {
  return scrollRect ? scrollRect->content.get() : nullptr;
}

void PopupShop::Awake() {
  UIBase::Awake();
  // The carousels get the two goods displays before InitPackageType is called on them at the end
  // of this method.
  for (auto* page : {commonPackScroll.get(), heroPackScroll.get(), currencyPackScroll.get()})
    if (page) {
      page->gemInfo = cashInfo;
      page->energyInfo = energyInfo;
    }
  // One offset per tab, -1 until Measure fills it; an index without a marker keeps that value.
  // Measure, OnClickScrollTab and OnScroll check their bounds against this array, so the tabs must
  // exist before it is sized.
  scrollPointArr.assign(scrollTabObjArr.size(), -1.0f);
  engine::Ref<PopupShop> self(this);
  if (auto* scroll = scrollRect.get())
    scroll->onValueChanged.AddListener(this, [self](engine::Vector2) {
      if (self) self->OnScroll();
    });
  // Each handler holds its own copy of i and a Ref to the popup, so a click that arrives after the
  // popup is gone does nothing.
  for (size_t i = 0; i < scrollTabObjArr.size(); ++i)
    if (auto* button = scrollTabObjArr[i].button.get())
      button->onClick.AddListener([self, i] {
        if (self) self->OnClickScrollTab(static_cast<int>(i));
      });
  if (auto* page = commonPackScroll.get()) page->InitPackageType(static_cast<int>(PackageType::Common));
  if (auto* page = heroPackScroll.get()) page->InitPackageType(static_cast<int>(PackageType::Hero));
  if (auto* page = currencyPackScroll.get()) page->InitPackageType(static_cast<int>(PackageType::Currency));
}

void PopupShop::Show() {
  // A normalized position of 1 is the top of the list, which matches the first tab chosen on the
  // next line.
  if (auto* scroll = scrollRect.get()) scroll->verticalNormalizedPosition(1);
  ChangeTab(0);
  if (GameRoot* root = GameRoot::Instance())
    if (auto* entry = root->GameNotification().GetData(NotificationCategory::ShopBtn, -1, -1))
      entry->on.Value(false);
  UIBase::Show();
  engine::Ref<PopupShop> self(this);
  // The delayed work runs on this popup, so it is started only while the popup is active in the
  // hierarchy.
  if (gameObject().activeInHierarchy())
    engine::Delay::AfterFrames(*this, 2, [self] {
      if (!self) return;
      // The sections may have changed their heights since the last refresh.
      if (auto* group = self->verticalGroup.get())
        if (auto* rt = group->gameObject().rectTransform())
          engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
      for (size_t i = 0; i < self->scrollPointArr.size(); ++i) self->Measure(static_cast<int>(i));
    });
}

void PopupShop::OnShowBefore() {
  UIBase::OnShowBefore();
  UpdateShopItem();
  GameRoot* root = GameRoot::Instance();
  if (root && root->TutorialSystem().IsActive(""))
    if (auto* scroll = scrollRect.get()) scroll->verticalNormalizedPosition(1);
}

void PopupShop::UpdateShopItem() {
  if (auto* section = adsFree.get()) section->Init();
  if (auto* bank = piggyBank.get()) bank->Set(cashInfo.get());
  for (auto& panel : gachaList)
    if (ShopHeroGachaComponent* p = panel.get()) p->UpdateUI();
  if (auto* page = currency.get()) {
    // The displays must be handed over on every refresh and before Init: a section drops them in
    // OnDisable, and its Set, reached through Init, copies them to the cards.
    for (auto& section : page->cachedComponets)
      if (section) section->SetCustomHudPos(cashInfo.get(), energyInfo.get());
    page->Init();
  }
  for (auto* page : {commonPackScroll.get(), heroPackScroll.get(), currencyPackScroll.get()})
    if (page) page->DrawPackageInfo();
  // The refresh can change the height of a section and so move every marker below it. The layout
  // is rebuilt at once because Measure reads the markers' positions right after.
  if (auto* group = verticalGroup.get())
    if (auto* rt = group->gameObject().rectTransform())
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  // The sections' tops as the refresh left them; the show measures them again two frames later.
  for (size_t i = 0; i < scrollPointArr.size(); ++i) Measure(static_cast<int>(i));
}

// Changes only the highlight and curTabIdx; the content does not move. An index that matches no
// tab leaves all of them in their normal look.
void PopupShop::ChangeTab(int tab) {
  curTabIdx = tab;
  for (size_t i = 0; i < scrollTabObjArr.size(); ++i)
    scrollTabObjArr[i].SetActive(static_cast<int>(i) == tab);
}

// Stores and returns the content offset for one marker: its top edge, less a margin of 30. A
// marker 10 high at y -1000 gives -5 + 1000 - 30 = 965. An index out of range gives 0, and a
// missing marker gives the value stored before.
float PopupShop::Measure(int idx) {
  if (idx < 0 || idx >= static_cast<int>(scrollPointArr.size())) return 0;
  engine::ui::RectTransform* marker =
      idx < static_cast<int>(scrollPointRtArr.size()) ? scrollPointRtArr[idx].get() : nullptr;
  if (!marker) return scrollPointArr[idx];
  scrollPointArr[idx] = -0.5f * marker->rect().height - marker->anchoredPosition().y - 30;
  return scrollPointArr[idx];
}

void PopupShop::OnClickScrollTab(int idx) {
  if (idx < 0 || idx >= static_cast<int>(scrollPointArr.size())) return;
  engine::ui::ScrollView* scroll = scrollRect.get();
  engine::ui::RectTransform* content = Content();
  if (!scroll || !content) return;
  // OnScroll returns early while the view is disabled, so the tabs passed during the half-second
  // tween do not light up. It also keeps the view from moving the content against the tween.
  scroll->enabled(false);
  // An earlier tween has to stop first, or two of them would write the same anchored position.
  if (scrollTween.IsActive()) scrollTween.Kill();
  // Measured afresh, since a section may have changed its height after the last refresh.
  const float target = Measure(idx);
  // The tween can outlive the view, so its completion handler checks a Ref instead of using the
  // raw pointer.
  engine::Ref<engine::ui::ScrollView> view(scroll);
  scrollTween = engine::tween::AnchorPosYTo(*content, target, 0.5f)
                    .SetEase(engine::tween::Ease::OutQuad)
                    .SetUnscaled()
                    .OnComplete([view] {
                      if (view) view->enabled(true);
                    });
  ChangeTab(idx);
}

// Moves the highlight to follow the content. The nearest boundary is tested first, so one event
// changes the tab by one step at most while the index is in range, and a fast scroll catches up
// over the following events.
void PopupShop::OnScroll() {
  engine::ui::ScrollView* scroll = scrollRect.get();
  engine::ui::RectTransform* content = Content();
  if (!scroll || !content || !scroll->enabled() || scrollPointArr.empty()) return;
  const float y = content->anchoredPosition().y;
  const int c = curTabIdx;
  const int last = static_cast<int>(scrollPointArr.size()) - 1;
  // A positive velocity means the content moves up, towards later sections. With tab 0 current and
  // offsets 0, 900 and 1800, y = 1000 passes 900 and selects tab 1.
  if (scroll->velocity().y > 0) {
    for (int t = c + 1; t <= last; ++t)
      if (y > scrollPointArr[t]) {
        ChangeTab(t);
        return;
      }
    return;
  }
  // Moving back, or standing still, the content has left section i once it is short of that
  // section's offset, so the tab before it is chosen. With tab 2 current and its offset at 1800, y
  // = 1500 selects tab 1. The clamp keeps tab 0 when y is before the first offset.
  for (int i = std::min(c, last); i >= 0; --i)
    if (y < scrollPointArr[i]) {
      ChangeTab(std::max(i - 1, 0));
      return;
    }
}

// Collects the buttons panel by panel in gachaList order and skips panels that are gone. The
// pointers are not owned, so use them at once.
std::vector<engine::Transform*> PopupShop::GetBtnPos() const {
  std::vector<engine::Transform*> list;
  for (const auto& panel : gachaList)
    if (const ShopHeroGachaComponent* p = panel.get())
      for (engine::Transform* t : p->GetBtnPos()) list.push_back(t);
  return list;
}

namespace {

// A marker at the top of the next section: a thin row of the list.
engine::ui::RectTransform& Marker(engine::GameObject& list, const std::string& name) {
  // Measure takes half of this height into account, so resizing the marker also shifts where a tab
  // stops.
  engine::GameObject& marker = SharedPopups::AddBox(list, name, {0, 0}, {1000, 10});
  return *marker.rectTransform();
}

// A section box of the list holding one carousel page.
ShopContentsPackageScroll& PackageSection(engine::GameObject& list, const char* name) {
  engine::GameObject& box = SharedPopups::AddBox(list, std::string(name) + "Section", {0, 0}, {1000, 680});
  return ShopContentsPackageScroll::Build(box, name);
}

}  // namespace

void PopupShop::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupShop",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupShop>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1040, 1600};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& frame = *parts.content;
        popup.cashInfo = &HUDGoods::Build(frame, Kestovar::ConfigEnums::CurrencyID::Cash);
        if (auto* rt = popup.cashInfo->gameObject().rectTransform()) rt->anchoredPosition({320, 740});
        popup.energyInfo = &HUDGoods::Build(frame, Kestovar::ConfigEnums::CurrencyID::Material);
        if (auto* rt = popup.energyInfo->gameObject().rectTransform()) rt->anchoredPosition({60, 740});

        // The list: a view over a column of sections that grows with them, its top at the view's top.
        engine::ui::ScrollView& scroll = SharedPopups::AddScrollColumn(frame, {0, -70}, {1000, 1380}, 20);
        engine::GameObject& list = scroll.content->gameObject();
        popup.verticalGroup = list.GetComponent<engine::ui::VerticalLayoutGroup>();
        popup.scrollRect = &scroll;

        // The names follow the order in which the four markers are added below; a new tab needs a
        // name, a marker and a higher loop count together.
        const char* tabNames[] = {"GachaTab", "OfferTab", "CurrencyTab", "PackageTab"};
        popup.scrollPointRtArr.emplace_back(&Marker(list, "GachaPoint"));
        popup.heroPack = &ShopContentsHeroPack::Build(list);
        // The panels belong to the hero section; this second list is what UpdateShopItem and
        // GetBtnPos walk.
        for (const auto& panel : popup.heroPack->components) popup.gachaList.push_back(panel);
        popup.scrollPointRtArr.emplace_back(&Marker(list, "OfferPoint"));
        popup.adsFree = &ShopContentsVip::Build(list);
        popup.piggyBank = &ShopComponentPiggyBank::Build(list);
        popup.scrollPointRtArr.emplace_back(&Marker(list, "CurrencyPoint"));
        popup.currency = &ShopContentsCurrency::Build(list, 3);
        popup.scrollPointRtArr.emplace_back(&Marker(list, "PackagePoint"));
        popup.commonPackScroll = &PackageSection(list, "CommonPackage");
        popup.heroPackScroll = &PackageSection(list, "HeroPackage");
        popup.currencyPackScroll = &PackageSection(list, "CurrencyPackage");

        // The tabs stand 260 apart around the centre, at x -390, -130, 130 and 390, which leaves
        // 20 between tabs 240 wide.
        for (int i = 0; i < 4; ++i) {
          engine::ui::Button& tab =
              SharedPopups::AddButton(frame, tabNames[i], {-390.0f + 260.0f * i, 640}, {240, 80});
          ShopTabControll control;
          control.button = &tab;
          control.onObj = &SharedPopups::AddImage(tab.gameObject(), "On", {0, 0}, {240, 80}).gameObject();
          control.onObj->GetComponent<engine::ui::Image>()->color({1, 0.8f, 0.3f, 1});
          control.offObj = &SharedPopups::AddImage(tab.gameObject(), "Off", {0, 0}, {240, 80}).gameObject();
          control.offObj->GetComponent<engine::ui::Image>()->color({0.3f, 0.3f, 0.35f, 1});
          popup.scrollTabObjArr.push_back(control);
        }
      },
      true);
}
