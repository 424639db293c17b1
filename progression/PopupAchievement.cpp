/*
 * Runs the achievement popup with its daily and achievement tabs. PopupAchievement switches pages,
 * red dots and tab animations, and each AchievementComponent fills and refreshes one page
 * according to its state. The tab's enum value is also its index in Toggles, components and
 * reddots, so these lists must keep the same order. Init builds the pages, showing the popup
 * returns it to the daily tab, and hiding it updates the HUD's red dot. RegisterAssets builds the
 * layout and connects the parts that the other methods expect.
 */
#include "progression/PopupAchievement.h"

#include <algorithm>
#include <string>

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "data/tables/Achievement.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "progression/AchievementSystem.h"
#include "progression/ItemAchievement.h"
#include "screens/HudRight.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;
using State = PopupAchievement::AchievementState;

namespace {

// The row and group templates: built inactive (their components wake once a copy is shown), and
// cloned by building them again.
engine::GameObject& RowTemplate(engine::GameObject& parent) {
  engine::GameObject& go = SharedPopups::AddBox(parent, "itemTemplate", {0, 0}, {760, 150});
  // Switched off before the components are added, so that they don't wake on the template itself.
  go.SetActive(false);
  ItemAchievement::Build(go);
  // The function calls RowTemplate again for each copy, which gives the copy its own child parts
  // and the same ability to be cloned.
  go.SetPrototype([](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &RowTemplate(p->gameObject());
  });
  return go;
}

engine::GameObject& GroupTemplate(engine::GameObject& parent) {
  engine::GameObject& go = SharedPopups::AddBox(parent, "groupTemplate", {0, 0}, {760, 60});
  go.SetActive(false);
  ItemAchievementGroup::Build(go);
  go.SetPrototype([](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &GroupTemplate(p->gameObject());
  });
  return go;
}

AchievementSystem* Achievements() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->Find<AchievementSystem>() : nullptr;
}

}  // namespace

// ---- PopupAchievement

void PopupAchievement::Awake() {
  UIBase::Awake();
  for (size_t i = 0; i < Toggles.size(); ++i) {
    auto* toggle = Toggles[i].get();
    if (!toggle) continue;
    // Cleared silently and before the listener is added, so that setting up the tabs doesn't
    // trigger a tab change.
    toggle->SetIsOnWithoutNotify(false);
    // The index is captured by value because it becomes the tab's state when the toggle fires,
    // long after the loop has ended.
    toggle->onValueChanged.AddListener([self = engine::Ref<PopupAchievement>(this), i](bool on) {
      if (self) self->ChangeTab(static_cast<State>(i), on, false);
    });
  }
}

// Fills the hidden page as well, so that ChangeTab only has to switch pages on and off.
void PopupAchievement::Init() {
  curState = State::Daily;
  for (const auto& c : components)
    if (c) c->Init();
}

void PopupAchievement::ChangeTab(State tab, bool on, bool) {
  // A toggle also reports being switched off. Only the one switched on chooses the page; otherwise
  // the tab being left could select itself again.
  if (!on) return;
  curState = tab;
  const size_t chosen = static_cast<size_t>(tab);
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* c = components[i].get()) Kestovar::Utility::SetActiveCheck(&c->gameObject(), i == chosen);
  for (size_t i = 0; i < Toggles.size(); ++i) {
    auto* toggle = Toggles[i].get();
    auto* animator = toggle ? toggle->gameObject().GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->SetTrigger(i == chosen ? "Selected" : "Normal");
  }
}

void PopupAchievement::CheckReddotOn() {
  AchievementSystem* system = Achievements();
  // A missing achievement system turns the dots off. The size checks allow a layout with fewer
  // dots than tabs.
  if (reddots.size() > 0)
    Kestovar::Utility::SetActiveCheck(reddots[0].get(), system && system->CheckDailyReddot());
  if (reddots.size() > 1)
    Kestovar::Utility::SetActiveCheck(reddots[1].get(), system && system->CheckAchievementReddot());
}

// Only the page on view is brought up to date; the other keeps what it last showed.
void PopupAchievement::Refresh() {
  const size_t shown = static_cast<size_t>(curState);
  if (shown < components.size())
    if (auto* c = components[shown].get()) c->Refresh();
}

void PopupAchievement::OnShowBefore() {
  UIBase::OnShowBefore();
  CheckReddotOn();
  // Called directly and not through a toggle, so the daily page is chosen even when no toggle
  // changes its value.
  ChangeTab(State::Daily, true, false);
}

void PopupAchievement::OnHideAfter() {
  UIBase::OnHideAfter();
  if (AchievementSystem* system = Achievements()) system->CheckInterstitialAD();
  auto* ui = SharedPopups::ManagerOf(*this);
  if (auto* hud = ui ? ui->GetUI<HudRight>() : nullptr) hud->CheckAchievementReddotOn();
}

// ---- AchievementComponent

void AchievementComponent::Init() {
  if (state == State::Achievement)
    AchievInit();
  else
    DailyInit();
}

// Builds the list anew in two passes: first a header for each group number, then the rows, each
// placed under its group's header. It clears first, so a call that lacks a template or the table
// leaves the page empty.
void AchievementComponent::AchievInit() {
  Clear();
  engine::GameObject* parent = content.get();
  engine::GameObject* groupTemplate = group.get();
  engine::GameObject* rowTemplate = item.get();
  auto table = Kestovar::PlayerContext::Table<Kestovar::Achievement>();
  if (!parent || !groupTemplate || !rowTemplate || !table) return;
  std::vector<std::shared_ptr<Kestovar::AchievementData>> rows;
  int highestGroup = 0, highest = 0;
  for (const auto& r : table->DataList()) {
    // Indexes from dailyIdx upwards don't belong on this page. Dropping them here also keeps them
    // out of the two maximums that bound the loops below.
    if (!r || r->idx() >= AchievementSystem::dailyIdx) continue;
    rows.push_back(r);
    highestGroup = std::max(highestGroup, r->type_group());
    highest = std::max(highest, r->idx());
  }
  // Group numbers start at 1, and each number up to the highest gets a header, even one without
  // rows. That keeps groupList dense, so group g sits at g - 1: group 3 is found at index 2.
  for (int g = 1; g <= highestGroup; ++g) {
    auto header = engine::Instantiate(*groupTemplate, &parent->transform(), false);
    header->SetActive(true);
    auto* h = header->GetComponent<ItemAchievementGroup>();
    if (h) h->Init(g);
    groupList.push_back(h);
  }
  AchievementSystem* system = Achievements();
  // Counting through the indexes puts the rows in index order whatever the order of the table. If
  // an index occurs twice, the first entry found is used.
  for (int i = 1; i <= highest; ++i) {
    auto first = std::find_if(rows.begin(), rows.end(), [i](const auto& r) { return r->idx() == i; });
    // A gap in the table makes no row (the system has reported it).
    if (first == rows.end()) continue;
    const int g = (*first)->type_group();
    // The range is checked before the lookup, since a group of 0 or less would index outside
    // groupList. Such a row is skipped.
    ItemAchievementGroup* header = g >= 1 && g <= highestGroup ? groupList[g - 1].get() : nullptr;
    if (!header) continue;
    auto row = engine::Instantiate(*rowTemplate, &header->transform(), false);
    // Activated before Init, so that the row's components have woken by the time the model is
    // given to them.
    row->SetActive(true);
    AchievementModel* model = system ? system->GetAchievementModel(i) : nullptr;
    auto* r = row->GetComponent<ItemAchievement>();
    if (model && r) {
      r->Init(model);
      // Only rows that received a model are listed, so Refresh doesn't reach a row that was never
      // initialised.
      itemList.push_back(r);
    }
  }
}

// Empties the content and both lists together, so that neither list keeps entries for destroyed
// objects. The templates are children of the page and not of content, so they survive for the next
// fill.
void AchievementComponent::Clear() {
  if (auto* parent = content.get()) {
    // The children are gathered first, so that destroying them can't shift the indexes the loop
    // walks over.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < parent->transform().childCount(); ++i)
      children.push_back(&parent->transform().GetChild(i)->gameObject());
    for (auto* child : children) engine::Destroy(child);
  }
  itemList.clear();
  groupList.clear();
}

void AchievementComponent::Refresh() {
  for (const auto& row : itemList)
    if (row) row->Refresh();
  // The daily row is a fixed part of its page and isn't in itemList, so it needs its own refresh.
  if (state == State::Daily)
    if (auto* row = dailyItem.get()) row->Refresh();
}

// Ordering for a sort: quests not cleared come first, those with more progress ahead, and cleared
// ones follow by rising index. Two uncleared quests with equal progress count as equivalent, so
// neither comes before the other, as a sort requires.
bool AchievementComponent::DailyOrder(const AchievementModel& a, const AchievementModel& b) {
  const bool ca = AchievementSystem::IsClear(a.idx, 1);
  const bool cb = AchievementSystem::IsClear(b.idx, 1);
  if (ca != cb) return !ca;
  if (ca) return a.idx < b.idx;
  return a.GetProgressAmount() > b.GetProgressAmount();
}

void AchievementComponent::UpdateRemainTime() {
  auto* label = remainTimeText.get();
  if (!label) return;
  const engine::DateTime now = TimeSystem::GetCurTime();
  const engine::DateTime midnight = now.Date() + engine::TimeSpan::FromDays(1);
  // The time left until the next midnight of the game's clock. At 21:30:30 this is 8970 seconds,
  // so minutes is 149 and the text gets 2 hours and 29 minutes. At midnight exactly it is a full
  // day, 24 hours and 0 minutes.
  const auto left = static_cast<long long>((midnight - now).TotalSeconds());
  // The text shows whole minutes: it is written again only when they change.
  const long long minutes = left / 60;
  if (minutes == shownMinutes_) return;
  shownMinutes_ = minutes;
  const std::string time = SharedPopups::Format("str_outgame_hour", left / 3600) +
                           SharedPopups::Format("str_outgame_min", (left % 3600) / 60);
  label->text(SharedPopups::Format("str_remaining_time", time));
}

// Runs every frame; the minute check in UpdateRemainTime keeps the formatting and the text change
// rare.
void AchievementComponent::Update() {
  if (state == State::Daily) UpdateRemainTime();
}

// ---- the template

void PopupAchievement::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupAchievement",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupAchievement>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 1300};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& body = *parts.content;
        const char* names[] = {"Daily", "Achievement"};
        for (int i = 0; i < 2; ++i) {
          // The two tabs stand at x = -200 and 200, the second being 400 further on.
          auto& tab = SharedPopups::AddImage(body, std::string("tab") + names[i], {-200.0f + 400 * i, 580},
                                             {360, 90}, {0.3f, 0.35f, 0.45f, 1});
          // The tab is the player's target: its picture takes the touch (the shared image does not).
          tab.raycastTarget = true;
          auto& toggle = tab.gameObject().AddComponent<engine::ui::Toggle>();
          toggle.targetGraphic = &tab;
          tab.gameObject().AddComponent<engine::Animator>();
          popup.Toggles.push_back(&toggle);
          auto& dot =
              SharedPopups::AddImage(tab.gameObject(), "reddot", {160, 35}, {30, 30}, {1, 0.2f, 0.2f, 1});
          dot.gameObject().SetActive(false);
          popup.reddots.push_back(&dot.gameObject());

          engine::GameObject& page =
              SharedPopups::AddBox(body, std::string("component") + names[i], {0, -50}, {800, 1150});
          auto& component = page.AddComponent<AchievementComponent>();
          // The loop index becomes the page's state, so the names above must follow the order of
          // the enum.
          component.state = static_cast<State>(i);
          popup.components.push_back(&component);
          // Each page gets only the parts its state uses. The others stay null, which the methods
          // above test for before use.
          if (i == 0) {
            component.remainTimeText = &SharedPopups::AddText(page, "remainTime", {0, 520}, {700, 50}, 26);
            component.dailyCountText = &SharedPopups::AddText(page, "dailyCount", {-200, 460}, {200, 40}, 24);
            component.dailyMaxText = &SharedPopups::AddText(page, "dailyMax", {200, 460}, {200, 40}, 24);
            engine::GameObject& daily = SharedPopups::AddBox(page, "dailyItem", {0, 300}, {760, 150});
            component.dailyItem = &ItemAchievement::Build(daily);
          } else {
            component.content = &SharedPopups::AddBox(page, "content", {0, 0}, {780, 1100});
            // Placed beside content and not in it, because Clear destroys everything under
            // content.
            component.group = &GroupTemplate(page);
            component.item = &RowTemplate(page);
          }
        }
      },
      true);
}
