/*
 * Drives one hero gacha panel of the shop and builds the section that stacks two of them. UpdateUI
 * brings a panel up to date: free-draw countdown, ticket count, prices and guarantee notice, after
 * which the draw buttons work again. A click switches the buttons off, shows a rewarded
 * advertisement first if the single draw is free, then goes through CheckCost, which charges and
 * counts the draw, before OpenDrawPopup shows it. A shared DrawContext ties the popup, its retries
 * and the closing reveal together. The row in gachaData and the saved draw count are read afresh
 * for each charge.
 */
#include "heroes_shop/ShopHeroGachaComponent.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/KvParameter.h"
#include "data/player/NotificationCategory.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Item.h"
#include "data/tables/RandomHero.h"
#include "data/tables/ShopHeroGacha.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/system/Format.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupGachaHero.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupItemContentReward.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

bool ShopHeroGachaComponent::TutorialMode = false;

namespace {

constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kItem = static_cast<int>(Config::RewardType::Item);
constexpr int kGem = static_cast<int>(Config::CurrencyID::Cash);
constexpr int kNormalTicket = static_cast<int>(Config::ItemID::NormalTicket);
constexpr int kFixHero = static_cast<int>(Config::RecordCountKeys::FIX_HERO_GET);
// A ticket without its Item row stands for so many gems, so that a broken row never makes draws cheap.
constexpr long long kMissingTicketGemValue = 100000;

void SetActive(engine::GameObject* go, bool value) {
  Kestovar::Utility::SetActiveCheck(go, value);
}
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& c) {
  // An unset Ref yields nullptr here, so callers can pass optional widgets along without
  // dereferencing them.
  return c ? &c->gameObject() : nullptr;
}

bool AnyTutorialActive() {
  auto* root = GameRoot::Instance();
  return root && root->TutorialSystem().IsActive("");
}

int OwnedCount(int id) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return 0;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == id) return item->CountProperty.Value();
  return 0;
}

// True as soon as an entry for the item exists, even if its count is 0, whereas OwnedCount gives 0
// both for a missing entry and for an empty one.
bool OwnsItem(int id) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return false;
  return std::any_of(mode->ItemData().begin(), mode->ItemData().end(),
                     [id](const auto& item) { return item && item->ItemID == id; });
}

std::string GradeName(int grade) {
  return SharedPopups::Text(engine::Format("str_hero_grade_{0}", grade));
}

// Index 0 holds the ticket price of one draw and index 1 that of five. A row with a shorter list
// gives 0 for the missing price instead of reading past the end.
int TicketPrice(const Kestovar::ShopHeroGachaData& row, int index) {
  const auto& values = row.cost_ticket_value();
  return index < static_cast<int>(values.size()) ? values[index] : 0;
}

}  // namespace

// What one click started: the guarantee flag of its action and the popup it opened; the popup's
// retries update it.
struct ShopHeroGachaComponent::DrawContext {
  // CheckCost overwrites this on each paid or free draw. A tutorial draw skips CheckCost, so its
  // popup gets the false set here.
  bool confirmation = false;
  // Filled when the popup opens. Retry and the closing reveal run later and test it for null
  // before they use the popup.
  engine::Ref<PopupGachaHero> popup;
};

// Built once on first use and then shared by the animators of the panels, so it must hold nothing
// that belongs to a single panel.
std::shared_ptr<const engine::anim::AnimatorController> ShopHeroGachaComponent::ShowcaseController() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Gacha_Showcase";
        clip->length = kShowcaseCycle;
        clip->loop = true;
        // With a cycle of 3 seconds the event falls at 2.85 seconds, just before the loop starts
        // over. The name must match the string that OnAnimationEvent compares, or the showcase
        // stays on one hero.
        clip->events.emplace_back(kShowcaseCycle * 0.95f, "SwitchCha");
        b.Clip(clip);
        b.State("Showcase", "Gacha_Showcase");
        b.Default("Showcase");
      });
  return controller;
}

engine::Transform* ShopHeroGachaComponent::ArrowTrans() const {
  return arrowTrans.get();
}

void ShopHeroGachaComponent::Awake() {
  // The listeners hold a Ref and test it before calling, so a click that comes after this
  // component is gone does nothing.
  engine::Ref<ShopHeroGachaComponent> self(this);
  if (auto* b = OneChanceBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickOne();
    });
  if (auto* b = FiveChanceBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickFive();
    });
  if (auto* b = tutorialBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickTuto();
    });
  // Registers a plain pointer to this component, which OnDestroy has to take back.
  if (auto* root = GameRoot::Instance()) root->UISystem().AddLocalizeRefresh(this);
  if (auto* text = OneChanceTitleText.get()) text->text(SharedPopups::Format("str_gacha_type_desc", minCnt));
  if (auto* text = FiveChanceTitleText.get()) text->text(SharedPopups::Format("str_gacha_type_desc", maxCnt));
  if (auto* go = oneChanceAdTextObj.get())
    if (auto* text = go->GetComponent<engine::ui::Text>()) text->text(SharedPopups::Text("str_free"));
  ChangeHero();
  SetGradeText();
}

void ShopHeroGachaComponent::OnDestroy() {
  // Must mirror the registration in Awake; otherwise the UI system could call RefreshText on a
  // destroyed panel at the next language change.
  if (auto* root = GameRoot::Instance()) root->UISystem().RemoveLocalizeRefresh(this);
}

void ShopHeroGachaComponent::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "SwitchCha") SwitchCha();
}

void ShopHeroGachaComponent::RefreshText() {
  // Runs first because it rebuilds rotationHeroList; the index check below then tests against the
  // new list, which may be shorter or empty.
  SetGradeText();
  if (rotationIdx >= 0 && rotationIdx < static_cast<int>(rotationHeroList.size()))
    if (auto* text = textRotationUnitName.get())
      text->text(SharedPopups::Text(rotationHeroList[rotationIdx]->name()));
  if (auto* text = OneChanceTitleText.get()) text->text(SharedPopups::Format("str_gacha_type_desc", minCnt));
  if (auto* text = FiveChanceTitleText.get()) text->text(SharedPopups::Format("str_gacha_type_desc", maxCnt));
}

// Raises the index without a check and leaves the wrap to ChangeHero. With 3 heroes the index goes
// 0, 1, 2, then 3, which ChangeHero turns back into 0.
void ShopHeroGachaComponent::SwitchCha() {
  ++rotationIdx;
  ChangeHero();
}

void ShopHeroGachaComponent::ChangeHero() {
  if (rotationHeroList.empty()) return;
  // Catches both the step past the last hero and an index left over from a longer list, since
  // SetGradeText can rebuild the list without touching the index.
  if (rotationIdx >= static_cast<int>(rotationHeroList.size()) || rotationIdx < 0) rotationIdx = 0;
  const auto& hero = rotationHeroList[rotationIdx];
  auto* config = Config::Instance();
  if (config) {
    if (auto* image = rotationGradeImg.get()) image->sprite(config->GetHeroGradeImg(hero->grade()));
    if (auto* image = rotationUnitImg.get()) {
      image->sprite(config->GetUnitBodyImg(hero->icon()));
      image->SetNativeSize();
    }
  }
  if (auto* text = textRotationUnitName.get()) text->text(SharedPopups::Text(hero->name()));
}

// Reloads the gacha row, writes one coloured percentage per grade and refills the showcase with
// the heroes of the highest grade listed. If the gacha row or its odds row is missing, it returns
// early and leaves the text and the showcase list as they were.
void ShopHeroGachaComponent::SetGradeText() {
  auto gachas = PlayerContext::Table<Kestovar::ShopHeroGacha>();
  gachaData = gachas ? gachas->GetData(TableIdx) : nullptr;
  if (!gachaData) return;
  auto odds = PlayerContext::Table<Kestovar::RandomHero>();
  auto row = odds ? odds->GetData(gachaData->hero_rand_idx()) : nullptr;
  if (!row) return;
  const auto& grades = row->grade();
  const auto& rates = row->rate();
  int total = 0;
  // Rates are weights and need not add up to 100. Weights of 1, 1 and 2 give a total of 4 and show
  // as 25%, 25% and 50%.
  for (int r : rates) total += r;
  auto* config = Config::Instance();
  std::string line;
  for (size_t i = 0; i < grades.size(); ++i) {
    const int grade = grades[i];
    const char* key = grade == 2 ? "CardRank_Rare" : grade == 3 ? "CardRank_Unique" : "CardRank_Normal";
    const std::string colour =
        config ? engine::ui::ColorUtility::ToHtmlStringRGB(config->GetTextColor(key)) : "FFFFFF";
    // Grades and rates are paired by index. A grade without a rate shows as 0%, and a total of 0
    // makes each share 0 rather than dividing by zero.
    const float rate = i < rates.size() ? static_cast<float>(rates[i]) : 0.0f;
    const float share = total > 0 ? rate / static_cast<float>(total) : 0.0f;
    if (!line.empty()) line += " ";
    line += GradeName(grade) + " <color=#" + colour + ">" + engine::Format("{0:P0}", share) + "</color>";
  }
  if (auto* text = textGradeDesc.get()) text->text(line);
  // The highest grade in the odds decides who is shown: for grades 1, 2 and 3 the list takes the
  // heroes of grade 3. An empty grade list gives 0.
  int top = grades.empty() ? 0 : *std::max_element(grades.begin(), grades.end());
  rotationHeroList.clear();
  if (auto heroes = PlayerContext::Table<Kestovar::HeroBasic>())
    for (const auto& hero : heroes->DataList())
      if (hero && hero->grade() == top) rotationHeroList.push_back(hero);
}

// Decides whether the single draw is free now and switches the button between its free look and
// its price look. It is called again after each free draw and when the countdown ends, so it first
// stops a running countdown to keep two from writing the same text.
void ShopHeroGachaComponent::SetFreeGacha() {
  StopCoroutine(freeTimeProc);
  auto* stage = PlayerContext::Stage();
  if (!stage) return;
  freeTime = TableIdx == 1 ? stage->normalFreeGachaTime : stage->specialFreeGachaTime;
  const bool tutorial = AnyTutorialActive();
  // During a tutorial the draw is never offered as free, even if the waiting time is over, so the
  // panel shows the normal price and an empty countdown text.
  isFreeTime = TimeSystem::GetCurTime().Ticks() >= freeTime && !tutorial;
  SetActive(freeTimeObj.get(), !isFreeTime);
  SetActive(ObjectOf(textOneChanceCostCnt), !isFreeTime);
  SetActive(ObjectOf(oneChanceCostImg), !isFreeTime);
  SetActive(oneChanceAdsObj.get(), isFreeTime);
  SetActive(oneChanceNoAdsObj.get(), isFreeTime);
  if (isFreeTime) {
    // In the free state exactly one of the two icons stays on: the plain one for players who skip
    // advertisements, the advertisement one for the others.
    const bool skip = ProjectUtility::IsSkipAds();
    SetActive(oneChanceAdsObj.get(), !skip);
    SetActive(oneChanceNoAdsObj.get(), skip);
    return;
  }
  // The countdown starts only on a panel that is active in the hierarchy. A panel refreshed while
  // hidden gets its countdown from a later refresh.
  if (gameObject().activeInHierarchy() && !tutorial)
    freeTimeProc = StartCoroutine(FreeTimeProc());
  else if (tutorial)
    if (auto* text = freeTimeText.get()) text->text("");
}

engine::Routine ShopHeroGachaComponent::FreeTimeProc() {
  for (;;) {
    const int64_t left = freeTime - TimeSystem::GetCurTime().Ticks();
    isFreeTime = left <= 0;
    // Whole seconds, with the fraction cut off: 1.5 seconds left counts as 1, and anything under
    // one second counts as 0 and ends the countdown.
    const int seconds = static_cast<int>(left / engine::TimeSpan::TicksPerSecond);
    if (auto* text = freeTimeText.get())
      text->text(SharedPopups::Format("str_gacha_free_cooltime",
                                      Kestovar::Utility::GetTimeStringFormattingShort(seconds)));
    if (seconds <= 0) {
      // The handle is cleared before SetFreeGacha, which begins by stopping the routine stored
      // there; otherwise this routine would ask for its own stop while still running.
      freeTimeProc = {};
      SetFreeGacha();
      co_return;
    }
    co_await engine::WaitForSecondsRealtime{1};
  }
}

void ShopHeroGachaComponent::UpdateUI() {
  SetFreeGacha();
  if (auto* b = tutorialBtn.get()) {
    SetActive(&b->gameObject(), TutorialMode);
    if (auto* text = tutorialTitle.get()) text->text(SharedPopups::Format("str_gacha_type_desc", minCnt));
    // Cleared inside the branch for panels with a tutorial button, so a panel without one leaves
    // the flag standing for the panel that can use it. The button shows for one refresh and is
    // hidden again by the next.
    TutorialMode = false;
  }
  auto gachas = PlayerContext::Table<Kestovar::ShopHeroGacha>();
  gachaData = gachas ? gachas->GetData(TableIdx) : nullptr;
  if (gachaData) {
    const int ticket = gachaData->cost_ticket_idx();
    if (auto* text = textCostItemCnt.get())
      text->text(std::to_string(OwnsItem(ticket) ? OwnedCount(ticket) : 0));
    auto items = PlayerContext::Table<Kestovar::Item>();
    auto itemRow = items ? items->GetData(ticket) : nullptr;
    // Shows the same choice CheckCost will make: tickets if the player has enough for the whole
    // draw, otherwise the full price in gems. With a price of 5 tickets, 3 owned and a gem value
    // of 100, it shows 500 gems, not 200. Without an item row the old text and icon stay.
    auto price = [&](const engine::Ref<engine::ui::Text>& text, const engine::Ref<engine::ui::Image>& image,
                     int n) {
      if (ProjectUtility::CheckCost(kItem, ticket, engine::BigInteger(n), false)) {
        if (auto* t = text.get()) t->text(std::to_string(n));
        if (auto* i = image.get()) i->sprite(ProjectUtility::GetItemImg(ticket));
      } else if (itemRow) {
        if (auto* t = text.get()) t->text(std::to_string(static_cast<long long>(itemRow->gem_value()) * n));
        if (auto* i = image.get())
          i->sprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Currency, kGem));
      }
    };
    price(textOneChanceCostCnt, oneChanceCostImg, TicketPrice(*gachaData, 0));
    price(textFiveChanceCostCnt, fiveChanceCostImg, TicketPrice(*gachaData, 1));
  }
  if (auto* text = textFixedCnt.get()) text->text(GetFixedString());
  SetDrawButtons(true);
}

// The normal and the special gacha count separately, so draws on one never bring the guarantee of
// the other closer. The same key is used for reading and for adding.
int ShopHeroGachaComponent::DrawCountKey() const {
  if (TableIdx == 1) return static_cast<int>(Config::RecordCountKeys::NormalHeroGachaCnt);
  if (TableIdx == 2) return static_cast<int>(Config::RecordCountKeys::RareHeroGachaCnt);
  return static_cast<int>(Config::RecordCountKeys::None);
}

int ShopHeroGachaComponent::DrawCount() const {
  auto* user = PlayerContext::UserData();
  return user ? user->GetRecordCount(DrawCountKey()) : 0;
}

namespace {
// The guarantee interval; a table value below 0 would make every count divide by nothing.
int GuaranteeInterval(const Kestovar::ShopHeroGachaData& row) {
  return std::max(1, row.confirmation_count() + 1);
}
}  // namespace

std::string ShopHeroGachaComponent::GetFixedString() const {
  if (!gachaData) return {};
  const int n = GuaranteeInterval(*gachaData);
  // Draws left until the guaranteed one, from n down to 1. With a confirmation count of 9, n is
  // 10: after 9 draws 1 is left and the "next" notice appears, after 10 draws it is back at 10.
  const int left = n - DrawCount() % n;
  const std::string grade = GradeName(gachaData->confirmation_grade());
  if (left == 1) return SharedPopups::Format("str_confirmation_gacha_notice_next", grade);
  return SharedPopups::Format("str_confirmation_gacha_notice", grade, left);
}

// Clicks switch both buttons off so that a second click cannot start another draw meanwhile. A
// refused cost or a failed advertisement switches them back on; after a successful draw UpdateUI
// does so when the popup closes.
void ShopHeroGachaComponent::SetDrawButtons(bool usable) {
  if (auto* b = OneChanceBtn.get()) b->interactable(usable);
  if (auto* b = FiveChanceBtn.get()) b->interactable(usable);
}

// Does more than check: when it returns true the draw is already paid, counted and queued for
// saving, so call it once per draw and just before the draw is shown. On false nothing has been
// charged or counted. It also reloads gachaData, which the callers then use.
bool ShopHeroGachaComponent::CheckCost(int cnt, bool& confirmation) {
  confirmation = false;
  auto* user = PlayerContext::UserData();
  auto* stage = PlayerContext::Stage();
  auto gachas = PlayerContext::Table<Kestovar::ShopHeroGacha>();
  gachaData = gachas ? gachas->GetData(TableIdx) : nullptr;
  if (!user || !stage || !gachaData) {
    SetDrawButtons(true);
    return false;
  }
  const int ticket = gachaData->cost_ticket_idx();
  auto items = PlayerContext::Table<Kestovar::Item>();
  auto itemRow = items ? items->GetData(ticket) : nullptr;
  const long long gemValue = itemRow ? itemRow->gem_value() : kMissingTicketGemValue;
  const int n = GuaranteeInterval(*gachaData);
  const int r = DrawCount();
  // A free draw takes no price and sends no usage event, but it still counts towards the
  // guarantee. The test relies on isFreeTime, so the advertisement has to be shown by the caller
  // beforehand.
  if (cnt == 1 && isFreeTime) {
    confirmation = (r + 1) % n == 0;
    user->AddRecordCount(DrawCountKey(), 1);
    // Must come before SetFreeGacha, which reads the free time back from the stage data to leave
    // the free state and start the new countdown.
    stage->SetAdsGachaTime(TableIdx);
    SetFreeGacha();
    if (auto* root = GameRoot::Instance())
      root->GameNotification().UpdateNotification(NotificationCategory::HeroGachaAds);
    PlayerContext::RequestSave();
    return true;
  }
  long long price = cnt < 2 ? TicketPrice(*gachaData, 0) : TicketPrice(*gachaData, 1);
  int payType = kItem, payIdx = ticket;
  if (!ProjectUtility::CheckCost(kItem, ticket, engine::BigInteger(price), true)) {
    // Tickets and gems are never mixed: if the tickets do not cover the whole price, all of it is
    // converted, and price holds gems from here on.
    price *= gemValue;
    if (!ProjectUtility::CheckCost(kCurrency, kGem, engine::BigInteger(price), true)) {
      SetDrawButtons(true);
      return false;
    }
    payType = kCurrency;
    payIdx = kGem;
  }
  // A draw of several is guaranteed if any of its positions lands on a multiple of n. With n = 10
  // and 8 earlier draws, five draws cover 9 to 13, so the second one sets the flag. This needs r
  // from before the count is raised below.
  for (int i = 1; i <= cnt; ++i)
    if ((r + i) % n == 0) confirmation = true;
  user->SetReward(payType, payIdx, engine::BigInteger(-price));
  if (payType == kCurrency) {
    const bool five = cnt >= maxCnt;
    if (TableIdx == 1)
      ProjectUtility::ConsumeCashLog(
          static_cast<int>(price),
          five ? LogCostCashType::HeroGachaNormalFive : LogCostCashType::HeroGachaNormalOne, false);
    else if (TableIdx == 2)
      ProjectUtility::ConsumeCashLog(
          static_cast<int>(price),
          five ? LogCostCashType::HeroGachaRareFive : LogCostCashType::HeroGachaRareOne, false);
  }
  // Event code for the means of payment: 2 for gems, 0 for the normal ticket, 1 for another
  // ticket. The use_value sent with it is in that same unit.
  const int useType = payType == kCurrency ? 2 : ticket == kNormalTicket ? 0 : 1;
  auto last = stage->GetLastPlayMainStage();
  PlayerContext::SendEvent("m_use_gacha",
                           {KvParameter("stage", last ? last->stageNum : 1), KvParameter("use_type", useType),
                            KvParameter("use_value", static_cast<int64_t>(price))});
  user->AddRecordCount(DrawCountKey(), cnt);
  PlayerContext::RequestSave();
  return true;
}

void ShopHeroGachaComponent::CheckFixHero(PopupGachaHero& popup) {
  auto* user = PlayerContext::UserData();
  // Applies to the special gacha alone and once per player, since the record count set at the end
  // blocks later calls.
  if (TableIdx != 2 || !user || user->GetRecordCount(kFixHero) != 0) return;
  const auto& bought = user->BuyInappIds;
  // Owners of the starter product get neither the preset hero nor the follow-up tutorial, yet
  // their first special draw still uses up the one chance.
  if (std::find(bought.begin(), bought.end(), ShopSystem::StarterProductId) == bought.end()) {
    popup.fixHeroIdx = PlayerContext::Define("first_special_draw_hero_idx");
    Kestovar::UIBase::AddHook(popup.OnUIHide, [] {
      if (auto* root = GameRoot::Instance()) root->TutorialSystem().StartTutorial("102");
    });
  }
  user->AddRecordCount(kFixHero, 1);
}

void ShopHeroGachaComponent::OpenDrawPopup(int cnt, const std::shared_ptr<DrawContext>& context,
                                           bool tutorial) {
  auto* root = GameRoot::Instance();
  if (!root || !gachaData) return;
  engine::Ref<ShopHeroGachaComponent> self(this);
  // Keeps the row alive and unchanged for the callback, even if gachaData is reloaded before the
  // popup opens.
  auto row = gachaData;
  root->UISystem().OpenUI<PopupGachaHero>(
      [self, context, cnt, tutorial, row](PopupGachaHero& popup) {
        if (!self) return;
        context->popup = &popup;
        // Has to run before Set, so that the preset hero is already stored in the popup when the
        // draw is set up. Tutorial draws leave that one chance untouched.
        if (!tutorial) self->CheckFixHero(popup);
        popup.Set(row->hero_rand_idx(), cnt, context->confirmation, row->cost_ticket_idx(),
                  TicketPrice(*row, 0), TicketPrice(*row, 1), [self, context](int retry) {
                    if (self) self->Retry(context, retry);
                  });
        if (auto* text = popup.textConfirmationDesc.get()) text->text(self->GetFixedString());
      },
      [self, context] {
        // Refreshing on close brings the ticket count, prices and notice in line with what was
        // spent, retries included, and makes the buttons usable again.
        if (self) self->UpdateUI();
        auto* root = GameRoot::Instance();
        if (!root) return;
        root->UISystem().OpenUI<Kestovar::PopupItemContentReward>(
            [context](Kestovar::PopupItemContentReward& reveal) {
              PopupGachaHero* popup = context->popup.get();
              if (!popup) return;
              // The cards were granted at the draw; the reveal only shows them.
              reveal.Init(popup->HeroList, false, true);
              popup->HeroList.clear();
            });
      });
}

// Draws again inside the open popup instead of opening a new one. Each retry is charged through
// CheckCost like a first draw and gets a new guarantee flag; if the cost is refused, the popup
// stays as it is.
void ShopHeroGachaComponent::Retry(const std::shared_ptr<DrawContext>& context, int cnt) {
  engine::Ref<ShopHeroGachaComponent> self(this);
  auto draw = [self, context, cnt] {
    if (!self || !self->gachaData) return;
    if (!self->CheckCost(cnt, context->confirmation)) return;
    PopupGachaHero* popup = context->popup.get();
    if (!popup) return;
    const auto& row = *self->gachaData;
    popup->StartAction(row.hero_rand_idx(), cnt, context->confirmation, row.cost_ticket_idx(),
                       TicketPrice(row, 0), TicketPrice(row, 1), true);
    if (auto* text = popup->textConfirmationDesc.get()) text->text(self->GetFixedString());
  };
  auto* root = GameRoot::Instance();
  // A single retry can have become free while the popup was open. It then needs the advertisement
  // first, and an unsuccessful one ends the retry without a charge.
  if (cnt == 1 && isFreeTime && root) {
    root->PluginSystem().ADProp().ShowRewardAD(
        TableIdx == 1 ? KvMaxProp::AdRewardType::HeroGachaNormal : KvMaxProp::AdRewardType::HeroGachaSpecial,
        [draw](bool success) {
          if (success) draw();
        });
    return;
  }
  draw();
}

void ShopHeroGachaComponent::OnClickOne() {
  SetDrawButtons(false);
  auto context = std::make_shared<DrawContext>();
  engine::Ref<ShopHeroGachaComponent> self(this);
  auto* root = GameRoot::Instance();
  if (isFreeTime && root) {
    root->PluginSystem().ADProp().ShowRewardAD(
        TableIdx == 1 ? KvMaxProp::AdRewardType::HeroGachaNormal : KvMaxProp::AdRewardType::HeroGachaSpecial,
        [self, context](bool success) {
          if (!self) return;
          if (!success) {
            self->SetDrawButtons(true);
            return;
          }
          // Charging waits until the advertisement reports success, so an aborted one costs
          // neither the free draw nor a step of the guarantee count.
          if (self->CheckCost(minCnt, context->confirmation)) self->OpenDrawPopup(minCnt, context, false);
        });
    return;
  }
  if (CheckCost(minCnt, context->confirmation)) OpenDrawPopup(minCnt, context, false);
}

void ShopHeroGachaComponent::OnClickFive() {
  SetDrawButtons(false);
  auto context = std::make_shared<DrawContext>();
  if (CheckCost(maxCnt, context->confirmation)) OpenDrawPopup(maxCnt, context, false);
}

// The tutorial draw is neither charged nor counted. As it bypasses CheckCost, it has to load
// gachaData itself, and OpenDrawPopup does nothing without that row.
void ShopHeroGachaComponent::OnClickTuto() {
  auto gachas = PlayerContext::Table<Kestovar::ShopHeroGacha>();
  gachaData = gachas ? gachas->GetData(TableIdx) : nullptr;
  OpenDrawPopup(minCnt, std::make_shared<DrawContext>(), true);
}

// The order is fixed, one draw first and five second. A missing button leaves a nullptr in its
// place so that the positions do not shift; callers must test for it.
std::vector<engine::Transform*> ShopHeroGachaComponent::GetBtnPos() const {
  std::vector<engine::Transform*> out;
  out.push_back(OneChanceBtn ? &OneChanceBtn->transform() : nullptr);
  out.push_back(FiveChanceBtn ? &FiveChanceBtn->transform() : nullptr);
  return out;
}

ShopHeroGachaComponent& ShopHeroGachaComponent::Build(engine::GameObject& parent, int tableIdx, float y,
                                                      bool withTutorialButton) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box =
      SharedPopups::AddBox(parent, "ShopHeroGacha" + std::to_string(tableIdx), {0, y}, {1000, 600});
  box.AddComponent<engine::ui::Image>().color({0.2f, 0.22f, 0.3f, 1});
  auto& panel = box.AddComponent<ShopHeroGachaComponent>();
  // Set while the construction scope is still open, because Awake picks the gacha row by this
  // index.
  panel.TableIdx = tableIdx;
  panel.textGradeDesc = &SharedPopups::AddText(box, "GradeDesc", {0, 250}, {960, 44}, 26);
  panel.rotationUnitImg = &SharedPopups::AddImage(box, "RotationUnit", {-280, 40}, {240, 300});
  panel.rotationGradeImg = &SharedPopups::AddImage(box, "RotationGrade", {-280, -130}, {100, 40});
  panel.textRotationUnitName = &SharedPopups::AddText(box, "RotationName", {-280, -175}, {360, 40}, 28);
  SharedPopups::AddImage(box, "TicketIcon", {200, 180}, {56, 56});
  panel.textCostItemCnt = &SharedPopups::AddText(box, "CostItemCnt", {290, 180}, {140, 44}, 28);
  panel.textFixedCnt = &SharedPopups::AddText(box, "FixedCnt", {200, 110}, {560, 44}, 24);

  panel.OneChanceBtn = &SharedPopups::AddButton(box, "OneChanceBtn", {40, -60}, {270, 150});
  engine::GameObject& one = panel.OneChanceBtn->gameObject();
  panel.OneChanceTitleText = &SharedPopups::AddText(one, "Title", {0, 40}, {280, 40}, 26);
  panel.oneChanceCostImg = &SharedPopups::AddImage(one, "CostIcon", {-50, -25}, {44, 44});
  panel.textOneChanceCostCnt = &SharedPopups::AddText(one, "CostCnt", {30, -25}, {140, 40}, 26);
  panel.oneChanceAdsObj = &SharedPopups::AddImage(one, "AdsIcon", {-50, -25}, {44, 44}).gameObject();
  panel.oneChanceNoAdsObj = &SharedPopups::AddImage(one, "NoAdsIcon", {-50, -25}, {44, 44}).gameObject();
  panel.oneChanceAdTextObj = &SharedPopups::AddText(one, "FreeText", {30, -25}, {140, 40}, 26).gameObject();
  panel.freeTimeObj = &SharedPopups::AddBox(box, "FreeTime", {40, -160}, {270, 40});
  panel.freeTimeText = &SharedPopups::AddText(*panel.freeTimeObj, "FreeTimeText", {0, 0}, {270, 40}, 22);

  panel.FiveChanceBtn = &SharedPopups::AddButton(box, "FiveChanceBtn", {330, -60}, {270, 150});
  engine::GameObject& five = panel.FiveChanceBtn->gameObject();
  panel.FiveChanceTitleText = &SharedPopups::AddText(five, "Title", {0, 40}, {280, 40}, 26);
  panel.fiveChanceCostImg = &SharedPopups::AddImage(five, "CostIcon", {-50, -25}, {44, 44});
  panel.textFiveChanceCostCnt = &SharedPopups::AddText(five, "CostCnt", {30, -25}, {140, 40}, 26);
  if (withTutorialButton) {
    engine::ui::Text* label = nullptr;
    // Lies exactly over the single-draw button, with the same position and size, and takes its
    // clicks while the tutorial shows it. It starts hidden until UpdateUI finds TutorialMode set.
    panel.tutorialBtn = &SharedPopups::AddButton(box, "TutorialBtn", {40, -60}, {270, 150}, &label);
    panel.tutorialTitle = label;
    panel.tutorialBtn->gameObject().AddComponent<TutorialRegister>().index = TutorialIdent::NormalGacha;
    panel.tutorialBtn->gameObject().SetActive(false);
  }
  panel.arrowTrans = &SharedPopups::AddBox(box, "ArrowAnchor", {40, 40}, {10, 10}).transform();
  auto& animator = box.AddComponent<engine::anim::Animator>();
  animator.controller = ShowcaseController();
  // Unscaled time keeps the heroes changing even when the game time is slowed or paused.
  animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  panel.ani = &animator;
  return panel;
}

void ShopContentsHeroPack::Init() {
  for (auto& panel : components)
    if (ShopHeroGachaComponent* p = panel.get()) p->UpdateUI();
}

// Gives one entry per panel in list order, with nullptr for a missing panel, so an index here
// matches the index in components.
std::vector<engine::Transform*> ShopContentsHeroPack::GetPackPos() const {
  std::vector<engine::Transform*> out;
  for (const auto& panel : components) out.push_back(panel ? panel->ArrowTrans() : nullptr);
  return out;
}

ShopContentsHeroPack& ShopContentsHeroPack::Build(engine::GameObject& parent) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, "ShopContentsHeroPack", {0, 0}, {1000, 1240});
  auto& pack = box.AddComponent<ShopContentsHeroPack>();
  // Taking positions as centres, panels 600 high at 310 and -310 cover 10 to 610 and -610 to -10,
  // which leaves a gap of 20 between them and fits the box height of 1240. The normal panel comes
  // first and is the one with the tutorial button.
  pack.components.emplace_back(&ShopHeroGachaComponent::Build(box, 1, 310, true));
  pack.components.emplace_back(&ShopHeroGachaComponent::Build(box, 2, -310));
  return pack;
}
