/*
 * Runs a carousel of package cards for one package type. A draw discards the old cards, filters
 * and sorts the table rows, makes a card for each and settles the order a frame later, while
 * Update turns the pages on a timer. Cards, snap pages and dots share one index, so they have to
 * be added and cleared together. The current page is kept by the snap component alone; the dots
 * are coloured from it. The package type is read on each draw, so it must be set before Init.
 */
#include "heroes_shop/ShopContentsPackageScroll.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ShopPackage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Delay.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "heroes_shop/ShopComponentPackage.h"
#include "heroes_shop/ShopSystem.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

// The drag listeners are registered under this object and the page listener under a returned id,
// so OnDestroy has to remove them in those two different ways.
void ShopContentsPackageScroll::Awake() {
  engine::Ref<ShopContentsPackageScroll> self(this);
  if (auto* snap = scrollSnap.get()) {
    snap->onBeginDrag.AddListener(this, [self] {
      if (self) self->isDragging = true;
    });
    snap->onEndDrag.AddListener(this, [self] {
      if (self) self->isDragging = false;
    });
    pageListener_ = snap->onSelectionPageChanged.AddListener([self](int page) {
      if (self) self->OnPageChanged(page);
    });
  }
  // Takes over the dots already under the navigator. Build leaves one there, so the first dot a
  // draw adds is the second in the list and is named Dot1.
  navigatorList.clear();
  if (auto* root = navigatorRoot.get())
    for (engine::Transform* child : root->transform().children())
      if (auto* image = child->gameObject().GetComponent<engine::ui::Image>())
        navigatorList.emplace_back(image);
}

void ShopContentsPackageScroll::OnDestroy() {
  if (auto* snap = scrollSnap.get()) {
    snap->onSelectionPageChanged.RemoveListener(pageListener_);
    snap->onBeginDrag.RemoveListener(this);
    snap->onEndDrag.RemoveListener(this);
  }
}

// The section is the parent object, so hiding it takes everything else under that parent with it.
// At the root there is none and the result is null.
engine::GameObject* ShopContentsPackageScroll::Section() const {
  engine::Transform* parent = transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

// Shared by the draw and the size check, so both agree on which packages count. Rows with an order
// of zero or less are left out, whatever their type.
std::vector<std::shared_ptr<Kestovar::ShopPackageData>> ShopContentsPackageScroll::QualifyingRows() const {
  std::vector<std::shared_ptr<Kestovar::ShopPackageData>> rows;
  auto table = PlayerContext::Table<Kestovar::ShopPackage>();
  if (!table) return rows;
  auto* user = PlayerContext::UserData();
  const bool subjugationOpen = ProjectUtility::IsContentsOpen(ContentsOpenType::OpenSubjugation);
  for (const auto& row : table->DataList()) {
    if (!row || row->order() <= 0 || row->type() != packageType) continue;
    // Only a limit of -1 keeps a bought package listed. With any other limit the row drops out
    // once its product id is among the bought ones. Without user data nothing counts as bought.
    if (row->limit_count() != -1 && user &&
        std::find(user->BuyInappIds.begin(), user->BuyInappIds.end(), row->product_id()) !=
            user->BuyInappIds.end())
      continue;
    if (row->idx() == ShopSystem::SubjugationPackageIdx && !subjugationOpen) continue;
    rows.push_back(row);
  }
  return rows;
}

// Needs `contents` to be set, as it is used unchecked. The card comes back without a row; the
// caller has to call Set on it. Only the small flag is taken from the template.
ShopComponentPackage& ShopContentsPackageScroll::MakeCard() {
  ShopComponentPackage& card = ShopComponentPackage::Build(*contents, "Package");
  if (const ShopComponentPackage* layout = packageTemplate.get()) card.isSmall = layout->isSmall;
  card.gameObject().SetActive(true);
  card.gemInfo = gemInfo;
  card.energyInfo = energyInfo;
  if (auto* snap = scrollSnap.get()) snap->AddChild(card.gameObject());
  // Added in the same order as the snap's pages, so an index in this list is also a page number.
  packageList.emplace_back(&card);
  return card;
}

void ShopContentsPackageScroll::InitPackageType(int type) {
  packageType = type;
  CheckPackageSize();
}

// Makes one card for each qualifying row but gives them no data; filling cards is left to
// DrawPackageInfo, which clears the list first.
void ShopContentsPackageScroll::CheckPackageSize() {
  engine::Ref<ShopContentsPackageScroll> self(this);
  auto make = [self] {
    // Checked inside because the call may run a frame later, when the page could be gone.
    if (!self || !self->contents) return;
    const size_t n = self->QualifyingRows().size();
    if (n == 0) {
      Kestovar::Utility::SetActiveCheck(self->Section(), false);
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      self->MakeCard();
      ++self->loadCheck;
    }
  };
  // A frame later on the page itself; a page made inactive has no frames, so it makes them now.
  if (gameObject().activeInHierarchy()) engine::Delay::AfterFrames(*this, 1, make);
  else make();
}

void ShopContentsPackageScroll::Clear() {
  auto* snap = scrollSnap.get();
  if (snap && snap->PageCount() > 0) {
    std::vector<engine::Ref<engine::GameObject>> removed;
    // The snap only detaches its pages and hands them back; destroying them is up to this method.
    snap->RemoveAllChildren(removed);
    for (auto& page : removed)
      if (page) engine::Destroy(page.get());
  }
  // Cards not yet laid out as pages go too, so a redraw never keeps an old card.
  for (auto& card : packageList)
    if (card) engine::Destroy(&card->gameObject());
  packageList.clear();
}

void ShopContentsPackageScroll::DrawPackageInfo() {
  Clear();
  auto rows = QualifyingRows();
  if (rows.empty()) {
    Kestovar::Utility::SetActiveCheck(Section(), false);
    return;
  }
  // An earlier draw may have hidden the section. It has to be active again before the check at the
  // end, or the settling step would be skipped.
  Kestovar::Utility::SetActiveCheck(Section(), true);
  // Stable, so rows with equal order keep their table order: orders 3, 1, 3 become 1, the first 3,
  // then the second 3.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
  engine::Ref<ShopContentsPackageScroll> self(this);
  for (const auto& row : rows) {
    ShopComponentPackage& card = MakeCard();
    // Redraws the whole page instead of one card, because a package just bought may no longer
    // qualify.
    card.Set(row->idx(), false, [self] {
      if (self) self->DrawPackageInfo();
    });
  }
  if (auto* root = navigatorRoot.get()) {
    // Dots are only ever added; after a draw with fewer cards the surplus ones are hidden below
    // and reused later.
    while (navigatorList.size() < packageList.size()) {
      auto& dot =
          SharedPopups::AddImage(*root, "Dot" + std::to_string(navigatorList.size()), {0, 0}, {24, 24});
      navigatorList.emplace_back(&dot);
    }
    for (size_t i = 0; i < navigatorList.size(); ++i)
      if (auto* dot = navigatorList[i].get()) {
        dot->gameObject().SetActive(i < packageList.size());
        // Centres the visible dots 40 apart: three cards give -40, 0 and 40, two give -20 and 20.
        // The list can't be empty here, so the unsigned size minus one doesn't wrap.
        if (auto* rt = dot->gameObject().rectTransform())
          rt->anchoredPosition({(static_cast<float>(i) - (packageList.size() - 1) * 0.5f) * 40.0f, 0});
      }
  }
  ChangePage(0);
  // Called directly so the dots are coloured even if the snap reports no page change.
  OnPageChanged(0);
  if (gameObject().activeInHierarchy()) RefreshProc();
}

void ShopContentsPackageScroll::RefreshProc() {
  // The cards of this draw are all made by the next frame; an older wait that is still pending is
  // stopped, so only the latest draw settles.
  refreshProc_.Stop();
  engine::Ref<ShopContentsPackageScroll> self(this);
  refreshProc_ = engine::Delay::AfterFrames(*this, 1, [self] {
    if (!self) return;
    // Moving each card to the end in turn leaves the siblings in list order, behind anything else
    // under the same parent.
    for (auto& card : self->packageList)
      if (card) card->transform().SetAsLastSibling();
    if (auto* scroll = self->scrollRect.get()) scroll->enabled(true);
    self->ChangePage(0);
    self->OnPageChanged(0);
  });
}

// Uses unscaled time, so the carousel keeps turning when the game's time scale is zero. A drag
// pauses the count without resetting it: three seconds gathered before a drag still count
// afterwards.
void ShopContentsPackageScroll::Update() {
  if (isDragging || packageList.empty()) return;
  deltaTime += engine::Time::unscaledDeltaTime();
  if (deltaTime <= kAdvanceSeconds) return;
  deltaTime = 0;
  const int current = scrollSnap ? scrollSnap->CurrentPage() : 0;
  // Wraps after the last page: with three cards, page 2 is followed by 0. A single card stays on
  // 0.
  const int next = current + 1 < static_cast<int>(packageList.size()) ? current + 1 : 0;
  ChangePage(next);
}

void ShopContentsPackageScroll::ChangePage(int page) {
  if (page < 0 || page >= static_cast<int>(packageList.size())) return;
  if (auto* snap = scrollSnap.get()) snap->GoToScreen(page);
}

// The argument is only checked against the range; the colouring asks the snap for its page.
void ShopContentsPackageScroll::OnPageChanged(int page) {
  if (page < 0 || page >= static_cast<int>(packageList.size())) return;
  SetNaviColor();
}

// Restarts the timer so the chosen page stays for a full interval.
void ShopContentsPackageScroll::OnClickNavi(int page) {
  ChangePage(page);
  deltaTime = 0;
}

// Without a snap, page 0 counts as current and the first dot is lit.
void ShopContentsPackageScroll::SetNaviColor() {
  auto* config = Kestovar::Config::Instance();
  if (!config) return;
  const int current = scrollSnap ? scrollSnap->CurrentPage() : 0;
  const engine::Color on = config->GetImageColor("ItemBattle_HPHero");
  const engine::Color off = config->GetImageColor("ItemBattleback_Normal");
  for (size_t i = 0; i < navigatorList.size(); ++i)
    if (auto* dot = navigatorList[i].get()) dot->color(static_cast<int>(i) == current ? on : off);
}

ShopContentsPackageScroll& ShopContentsPackageScroll::Build(engine::GameObject& parent, const char* name) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {960, 640});
  auto& view = box.AddComponent<engine::ui::Image>();
  view.color({0, 0, 0, 0});
  engine::GameObject& content = SharedPopups::AddBox(box, "Content", {0, 0}, {960, 600});
  auto& scroll = box.AddComponent<engine::ui::ScrollView>();
  scroll.content = content.rectTransform();
  scroll.vertical = false;
  scroll.inertia = false;
  scroll.movementType = engine::ui::MovementType::Clamped;
  auto& snap = box.AddComponent<engine::ui::ScrollSnap>();
  auto& page = box.AddComponent<ShopContentsPackageScroll>();
  page.scrollSnap = &snap;
  page.scrollRect = &scroll;
  page.contents = &content;
  engine::GameObject& navi = SharedPopups::AddBox(box, "Navigator", {0, -300}, {400, 30});
  SharedPopups::AddImage(navi, "Dot0", {0, 0}, {24, 24});
  page.navigatorRoot = &navi;
  return page;
}
