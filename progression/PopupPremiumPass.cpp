/*
 * Shows the quest pass ladder and pays out its cells. Awake copies the ladder rows into tableData;
 * a showing then writes the progress to the next level, fills the recycled list through BindRow
 * and starts SRRefresh to bring an unclaimed level into focus. The claim flags in EraData, two for
 * a level with index 0 for the free cell and 1 for the premium one, are the shared state behind
 * the focus, the claim-all button and OnClickGetALL. SetGetAllBtn reads those flags anew, so it
 * must run after they change.
 */
#include "progression/PopupPremiumPass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "data/player/EraData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/QuestPass.h"
#include "data/tables/ShopQuestPass.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Dictionary.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/LevelRewardItem.h"
#include "progression/PopupPremiumPack.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/RecycleScrollRect.h"
#include "village/InGameFocusArrow.h"

using engine::BigInteger;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
using Category = GameNotificationSystem::NotificationCategory;

namespace {

EraData* Era() {
  auto* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState.get() : nullptr;
}

bool PremiumOwned() {
  GameRoot* root = GameRoot::Instance();
  auto* shop = root ? root->Find<ShopSystem>() : nullptr;
  return shop && shop->premiumPass;
}

GameNotificationSystem* Dots() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->Find<GameNotificationSystem>() : nullptr;
}

bool AnyTutorial() {
  GameRoot* root = GameRoot::Instance();
  auto* tutorial = root ? root->Find<TutorialSystem>() : nullptr;
  return tutorial && tutorial->IsActive("");
}

// A slider's number as the pass writes it: a whole number without a fraction.
std::string Real(float value) {
  // The bound keeps the cast within long long and sends infinities to Format, and a NaN fails the
  // first test. 12.0 becomes "12", while 2.5 goes through Format.
  if (std::floor(value) == value && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  return engine::Format("{0}", value);
}

// Some level from 1 to the one reached has a cell that can be claimed now.
bool AnyClaimable(EraData& era) {
  const bool premium = PremiumOwned();
  // Levels count from 1, so a PassLevel of 0 gives false. Flags {true, false} end the search with
  // true for an owner of the pass; without it the search goes on.
  for (int level = 1; level <= era.PassLevel; ++level) {
    const std::vector<bool>& flags = era.GetLevelRewardInfo(level);
    if (!flags[0] || (premium && !flags[1])) return true;
  }
  return false;
}

}  // namespace

void PopupPremiumPass::Awake() {
  UIBase::Awake();
  engine::Ref<PopupPremiumPass> self(this);
  if (auto* b = closeObj.get())
    b->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  if (auto* b = getAllBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickGetALL();
    });
  if (auto* b = packageBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickPackage();
    });
  // Null rows are dropped and the table's order is kept. BindRow and SRRefresh both translate
  // positions in this vector into list indexes, so they depend on the same order and size.
  tableData.clear();
  if (auto ladder = PlayerContext::Table<Kestovar::QuestPass>())
    for (const auto& row : ladder->DataList())
      if (row) tableData.push_back(row);
}

void PopupPremiumPass::OnDestroy() {
  disposables.Clear();
  UIBase::OnDestroy();
}

void PopupPremiumPass::OnShowBefore() {
  UIBase::OnShowBefore();
  disposables.Clear();
  if (auto passes = PlayerContext::Table<Kestovar::ShopQuestPass>(); passes && !passes->DataList().empty())
    if (auto* t = saleText.get())
      t->text(SharedPopups::Format("str_cost_sale_rate_2", passes->DataList().front()->sale_tag()));
  if (auto* b = packageBtn.get()) b->gameObject().SetActive(!PremiumOwned());

  EraData* era = Era();
  // Without an era the level counts as 0, so the label shows 1 as the next level and the slider
  // stays empty.
  const int level = era ? era->PassLevel : 0;
  auto ladder = PlayerContext::Table<Kestovar::QuestPass>();
  auto next = ladder ? ladder->GetData(level + 1) : nullptr;
  if (auto* t = progrssNextText.get()) t->text(engine::Format("{0}", level + 1));
  // The range is set before the value, so that a slider that clamps holds the count to this
  // level's range and not to one left from an earlier showing. Past the last ladder row both go to
  // 0 and the text is hidden.
  if (auto* slider = progrss.get()) {
    slider->minValue(0);
    if (next && era) {
      slider->maxValue(static_cast<float>(next->quest_count()));
      slider->value(static_cast<float>(era->QuestClearCount));
    } else {
      slider->maxValue(0);
      slider->value(0);
    }
    if (auto* t = progrssText.get()) {
      t->gameObject().SetActive(next != nullptr);
      t->text(Real(slider->value()) + "/" + Real(slider->maxValue()));
    }
  }
  CheckCurPassIcon();
  // The arrow is a hint for levels up to 5, and only while the notification entry is on.
  // SetGetAllBtn below still hides a loaded arrow when no cell is open.
  if (level <= 5)
    if (auto* dots = Dots())
      if (auto* entry = dots->GetData(Category::PassRewardGetable, -1, -1); entry && entry->on.Value())
        ShowArrow();

  if (auto* list = scrollRect.get()) {
    engine::Ref<PopupPremiumPass> self(this);
    // Set before SetSlotObject, so that a slot filled during that call can already be bound.
    list->OnDragIndex = [self](int index, engine::GameObject* slot) {
      if (self) self->BindRow(index, slot);
    };
    list->SetSlotObject(scrollTemplate.get(), static_cast<int>(tableData.size()));
    for (auto& slot : list->GetSlotList()) {
      auto* row = slot ? slot->GetComponent<LevelRewardItem>() : nullptr;
      if (!row) continue;
      engine::Ref<LevelRewardItem> ref(row);
      // A later showing may meet the same slots again; the search keeps a row from being listed
      // twice and refreshed twice by RefreshScrollItem.
      if (std::find(scrollItemList.begin(), scrollItemList.end(), ref) == scrollItemList.end())
        scrollItemList.push_back(ref);
    }
  }
  if (gameObject().activeInHierarchy()) StartCoroutine(SRRefresh());
  SetGetAllBtn();
}

// The list runs from the top of the ladder down: with 30 rows, index 0 gives position 29 and index
// 29 gives position 0. The clamp holds an index outside the list to the nearest end. A recycled
// slot comes back with another index, so whatever depends on the level has to be set here.
void PopupPremiumPass::BindRow(int index, engine::GameObject* slot) {
  auto* row = slot ? slot->GetComponent<LevelRewardItem>() : nullptr;
  if (!row || tableData.empty()) return;
  const int position =
      std::clamp(static_cast<int>(tableData.size()) - 1 - index, 0, static_cast<int>(tableData.size()) - 1);
  row->Init(tableData[position]);
  row->customGemInfo = gemInfo;
  engine::Ref<PopupPremiumPass> self(this);
  auto refresh = [self] {
    if (self) self->SetGetAllBtn();
  };
  row->OnClickNormalReward = refresh;
  row->OnClickPremiumReward = refresh;
}

void PopupPremiumPass::OnHideAfter() {
  disposables.Clear();
  UIBase::OnHideAfter();
}

// Waits for the end of the frame in which OnShowBefore filled the list, then enables the list and
// moves it. When AnyTutorial holds, the list is enabled but its position is left alone.
engine::Routine PopupPremiumPass::SRRefresh() {
  co_await engine::WaitForEndOfFrame{};
  RecycleScrollRect* list = scrollRect.get();
  if (!list) co_return;
  list->enabled(true);
  if (AnyTutorial()) co_return;
  EraData* era = Era();
  if (!era || tableData.empty()) co_return;
  const bool premium = PremiumOwned();
  int k = -1;
  // Unlike AnyClaimable, this search doesn't stop at PassLevel. Once the reached levels are
  // claimed, it settles on the next level whose flag is unset, even if that level isn't reached
  // yet.
  for (size_t i = 0; i < tableData.size(); ++i) {
    const std::vector<bool>& flags = era->GetLevelRewardInfo(tableData[i]->level());
    if (!flags[0] || (premium && !flags[1])) {
      k = static_cast<int>(i);
      break;
    }
  }
  // With every cell claimed the focus goes by the last level's number; the list clamps it.
  if (k < 0) k = tableData.back()->level();
  // Turns the row position into the list's reversed index, the counterpart of BindRow: with 30
  // rows, position 4 is index 25.
  list->SetFocus(static_cast<int>(tableData.size()) - 1 - k);
}

// The button and the arrow take the same answer, so the arrow isn't left pointing at a disabled
// button. The arrow is tested because it exists only after ShowArrow has loaded it.
void PopupPremiumPass::SetGetAllBtn() {
  EraData* era = Era();
  const bool usable = era && AnyClaimable(*era);
  if (auto* b = getAllBtn.get()) b->interactable(usable);
  if (auto* arrow = focusArrow.get()) arrow->gameObject().SetActive(usable);
  CheckCurPassIcon();
}

void PopupPremiumPass::CheckCurPassIcon() {
  EraData* era = Era();
  if (auto* obj = passLevelActive.get()) obj->SetActive(era && era->PassLevel > 0);
}

// One arrow is loaded and then reused. arrowLoadStart covers the time between the request and its
// callback, when focusArrow is still empty, so a second call doesn't ask for another arrow.
void PopupPremiumPass::ShowArrow() {
  if (focusArrow || arrowLoadStart) {
    if (auto* arrow = focusArrow.get()) arrow->gameObject().SetActive(true);
    return;
  }
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui || !getAllBtn) return;
  arrowLoadStart = true;
  engine::Ref<PopupPremiumPass> self(this);
  ui->LoadFloatingUI<InGameFocusArrow>(
      [self](InGameFocusArrow& arrow) {
        // The popup or its button can be gone by the time the arrow arrives; the arrow is then
        // hidden instead of being tied to a missing target.
        if (!self || !self->getAllBtn) {
          arrow.gameObject().SetActive(false);
          return;
        }
        self->focusArrow = &arrow;
        arrow.Init(&self->getAllBtn->transform(), true, 0, false);
        // Everything may have been claimed while the arrow loaded.
        arrow.gameObject().SetActive(self->getAllBtn->interactable());
      },
      false);
}

void PopupPremiumPass::RefreshScrollItem() {
  for (auto& row : scrollItemList)
    if (row) row->CheckRefresh();
}

// passType is 1 for the free cell and 2 for the premium one, one more than the flag index given to
// SetLevelRewardInfo.
void PopupPremiumPass::SendLog(int passType, int level) {
  auto* stage = PlayerContext::Stage();
  // Before the first main-stage clear there is no highest stage to tell.
  const int stageNum = stage && stage->MainHighStage ? stage->MainHighStage->stageNum : 0;
  PlayerContext::SendEvent(
      "m_reward_pass",
      {KvParameter("stage", stageNum), KvParameter("pass_type", passType), KvParameter("value", level)});
}

// Open cells up to PassLevel are summed and marked in one pass, then the sums are granted and the
// data is saved. Equal rewards merge: 10 and 15 of the same type and index become one entry of 25.
void PopupPremiumPass::OnClickGetALL() {
  if (auto* arrow = focusArrow.get()) arrow->gameObject().SetActive(false);
  EraData* era = Era();
  auto ladder = PlayerContext::Table<Kestovar::QuestPass>();
  if (!era || !ladder) return;
  const bool premium = PremiumOwned();
  // type -> (index -> sum), both in the order first met.
  engine::Dictionary<int, engine::Dictionary<int, BigInteger>> sums;
  auto add = [&sums](const std::vector<int32_t>& t, const std::vector<int32_t>& i,
                     const std::vector<int32_t>& v) {
    // The three columns are read as far as the shortest one reaches, so lengths of 3, 3 and 2 give
    // two rewards and no read past the end.
    const size_t n = std::min({t.size(), i.size(), v.size()});
    for (size_t k = 0; k < n; ++k) sums[t[k]][i[k]] += BigInteger(v[k]);
  };
  for (int level = 1; level <= era->PassLevel; ++level) {
    auto row = ladder->GetData(level);
    // Taken by value, because SetLevelRewardInfo writes to the same level between the two checks
    // below.
    const std::vector<bool> flags = era->GetLevelRewardInfo(level);
    if (!flags[0]) {
      if (row) add(row->reward_type(), row->reward_idx(), row->reward_value());
      era->SetLevelRewardInfo(level, 0, true);
      SendLog(1, level);
    }
    if (!flags[1] && premium) {
      if (row) add(row->p_reward_type(), row->p_reward_idx(), row->p_reward_value());
      era->SetLevelRewardInfo(level, 1, true);
      SendLog(2, level);
    }
  }
  if (sums.empty()) return;
  std::vector<int> types, idxs;
  std::vector<BigInteger> values;
  for (const auto& [type, byIdx] : sums)
    for (const auto& [idx, value] : byIdx) {
      types.push_back(type);
      idxs.push_back(idx);
      values.push_back(value);
    }
  // Given together with the flags, so that a quit or a list that never shows loses nothing marked.
  UserDataSystem* user = PlayerContext::UserData();
  if (user)
    for (size_t i = 0; i < types.size(); ++i) user->SetReward(types[i], idxs[i], values[i]);
  RefreshScrollItem();
  if (auto* dots = Dots()) dots->UpdateNotification(Category::PassRewardGetable);
  if (Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this))
    ui->OpenUI<Kestovar::PopupGetRewardInfo>(
        [types, idxs, values](Kestovar::PopupGetRewardInfo& list) { list.Init(types, idxs, values, false); });
  // Saved after the grant, so that the flags and the goods go into the same save.
  if (user) user->Save(true);
  if (auto* b = getAllBtn.get()) b->interactable(false);
}

void PopupPremiumPass::OnClickPackage() {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound("ui_vorel_basic_btn");
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  const bool before = PremiumOwned();
  engine::Ref<PopupPremiumPass> self(this);
  ui->OpenUI<PopupPremiumPack>({}, [self, before] {
    if (self) self->SetPremiumPass(before);
  });
}

// Ownership is read again here, after the offer, so closing it without buying changes nothing.
void PopupPremiumPass::SetPremiumPass(bool before) {
  (void)before;
  if (!PremiumOwned()) return;
  if (auto* list = scrollRect.get())
    if (list->content)
      for (LevelRewardItem* row : list->content->gameObject().GetComponentsInChildren<LevelRewardItem>(true))
        if (row) row->CheckRefresh();
  // Owning the pass opens premium cells on levels already reached, so the button, the arrow and
  // the notification are worked out again.
  SetGetAllBtn();
  if (auto* dots = Dots()) dots->UpdateNotification(Category::PassRewardGetable);
  if (auto* b = packageBtn.get()) b->gameObject().SetActive(false);
}

void PopupPremiumPass::TutorialScroll(std::function<void()> done) {
  RecycleScrollRect* list = scrollRect.get();
  // With no list there is nothing to scroll, but done still runs so that the caller isn't left
  // waiting.
  if (!list) {
    if (done) done();
    return;
  }
  auto* content = contentRect ? contentRect.get() : list->content.get();
  auto* view = viewRect ? viewRect.get() : list->gameObject().rectTransform();
  // The part of the ladder that doesn't fit in the view: content 3000 high in a view of 1060 gives
  // a distance of 1940. A missing rect counts as height 0.
  const float distance = (content ? content->rect().height : 0) - (view ? view->rect().height : 0);
  list->TutorialScroll(distance, std::move(done));
}

void PopupPremiumPass::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupPremiumPass",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupPremiumPass>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1500};
        options.closeButton = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& body = *parts.content;
        popup.closeObj = &SharedPopups::AddButton(body, "closeObj", {400, 700}, {80, 80});
        popup.closeObj->gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::PassClose);
        SharedPopups::AddText(body, "title", {0, 690}, {600, 60}, 40).text("Quest Pass");
        popup.passLevelActive = &SharedPopups::AddBox(body, "passLevelActive", {-380, 590}, {60, 60});
        popup.passLevelActive->AddComponent<engine::ui::Image>().color({0.95f, 0.75f, 0.25f, 1});
        popup.progrssNextText = &SharedPopups::AddText(body, "progrssNextText", {-300, 590}, {100, 50}, 30);
        engine::GameObject& bar =
            SharedPopups::AddImage(body, "progrss", {60, 590}, {560, 36}, {0.12f, 0.12f, 0.16f, 1})
                .gameObject();
        auto& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {560, 36}, {0.35f, 0.75f, 0.35f, 1});
        popup.progrss = &SharedPopups::AddSlider(fill);
        popup.progrssText = &SharedPopups::AddText(bar, "progrssText", {0, 0}, {560, 36}, 24);
        engine::GameObject& list = SharedPopups::AddBox(body, "scrollRect", {0, -20}, {840, 1060});
        auto content = engine::GameObject::CreateUI("Content", &list.transform());
        content->rectTransform()->pivot({0, 1});
        auto& recycle = list.AddComponent<RecycleScrollRect>();
        recycle.horizontal = false;
        recycle.content = content->rectTransform();
        recycle.heightSpace = 10;
        popup.scrollRect = &recycle;
        popup.viewRect = list.rectTransform();
        popup.contentRect = content->rectTransform();
        popup.scrollTemplate = &LevelRewardItem::Build(body);
        popup.getAllBtn = &SharedPopups::AddButton(body, "getAllBtn", {-200, -640}, {320, 100});
        popup.packageBtn = &SharedPopups::AddButton(body, "packageBtn", {200, -640}, {320, 100});
        popup.saleText =
            &SharedPopups::AddText(popup.packageBtn->gameObject(), "saleText", {0, 70}, {300, 40}, 24);
      },
      true);
}
