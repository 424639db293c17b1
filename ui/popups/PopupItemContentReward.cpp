/*
 * Plays a reward opening as a chain in which landings trigger the next step. An Init clears the
 * last opening, splits heroes from other rewards and, in the list forms, may grant them.
 * StartBoxSequence then fills the boxes and the Boxes routine pops them up and flies them off.
 * OnBoxLanded counts them in and, after the last, moves on to StartHeroSequence, where one card
 * opens, the others spread from it and the Cards routine sends them away. When nothing is left to
 * land, HideLater closes the popup. Counter targets are read by Init, so they have to be set
 * before it, and they last for one opening.
 */
#include "ui/popups/PopupItemContentReward.h"

#include <algorithm>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/RewardScreens.h"
#include "core/effects/ClickEffect.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/routine/Routine.h"
#include "engine/system/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/ItemCardHeroReward.h"
#include "ui/popups/ItemContentReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kHero = static_cast<int>(Config::RewardType::Hero);
constexpr int kEnergy = static_cast<int>(Config::CurrencyID::Material);
constexpr int kGem = static_cast<int>(Config::CurrencyID::Cash);
// Pool sizes built into the template. They cap what one opening shows: six boxes and five cards.
constexpr int kSlots = 6;
constexpr int kCards = 5;
constexpr int kSparkles = 6;
constexpr float kBoxFlyWait = 0.2f;
constexpr float kBoxDimDelay = 0.25f;
constexpr float kCardDimDelay = 0.55f;
constexpr float kDimFade = 0.5f;
constexpr float kCardSlide = 0.1f;
// Slightly longer than kCardSlide (0.12 s against 0.1 s), so the cards have finished spreading
// before the first one leaves.
constexpr float kCardFlyStart = 0.12f;
constexpr float kHideDelay = 0.5f;

// Reads as not new while there is no GameRoot or its redDotLit hook is unset.
bool IsNewHero(int hid) {
  auto* root = GameRoot::Instance();
  if (!root) return false;
  return root->redDotLit && root->redDotLit(NotificationCategory::NewHero, hid);
}

// A hero without a table row counts as grade 0, so sorting still works and puts it below any
// positive grade.
int GradeOf(int hid) {
  auto heroes = Kestovar::PlayerContext::Table<HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  return row ? row->grade() : 0;
}
}  // namespace

// The frame-spread parts of the opening.
struct PopupItemContentRewardAccess {
  // Holds the popup through a Ref and tests it again after a wait, because the popup can be
  // destroyed while the routine sleeps. The waits are in real time, so a changed time scale does
  // not stretch them.
  static engine::Routine Boxes(engine::Ref<PopupItemContentReward> self) {
    for (int i = 0; self && i < self->activeCount; ++i) {
      if (ItemContentReward* box = self->itemArr[i].get()) {
        box->gameObject().SetActive(true);
        box->PlayOpenAni();
      }
      co_await engine::WaitForSecondsRealtime{self->itemInterval};
    }
    co_await engine::WaitForSecondsRealtime{kBoxFlyWait};
    if (!self) co_return;
    // When heroes follow, the dim stays up for the cards and FlyCard fades it instead.
    if (!self->playHeroAni) self->FadeDim(kBoxDimDelay);
    for (int i = 0; i < self->activeCount; ++i) {
      ItemContentReward* box = self->itemArr[i].get();
      if (!box) {
        // A missing box is reported as landed at once. Otherwise landedBoxes_ would never reach
        // activeCount and the opening would neither go on to the heroes nor close.
        self->OnBoxLanded(i);
        continue;
      }
      // Stays zero unless the box holds gems or energy and the opener supplied a counter of its
      // own for that currency.
      engine::Vector3 customEnd{0, 0, 0};
      if (box->type == kCurrency && box->idx == kGem && self->customGemInfo) customEnd = self->customGemInfo.GetIconPos();
      if (box->type == kCurrency && box->idx == kEnergy && self->customEnergyInfo)
        customEnd = self->customEnergyInfo.GetIconPos();
      box->FlyItem(
          [self, i] {
            if (self) self->OnBoxLanded(i);
          },
          customEnd);
    }
  }

  static engine::Routine Cards(engine::Ref<PopupItemContentReward> self) {
    co_await engine::WaitForSecondsRealtime{kCardFlyStart};
    // Left to right: the last card sits furthest left.
    for (int i = self ? self->flyCardCount - 1 : -1; i >= 0; --i) {
      if (!self) co_return;
      self->FlyCard(i);
      co_await engine::WaitForSecondsRealtime{self->cardInterval};
    }
  }

  // Activation, Stop and Play each fall in a separate frame, and the effect is tested again after
  // each wait because it may be gone by then.
  static engine::Routine Sparkle(engine::Ref<ClickEffect> fx) {
    if (!fx) co_return;
    fx->gameObject().SetActive(true);
    co_await engine::NextFrame{};
    if (!fx) co_return;
    fx->Stop();
    co_await engine::NextFrame{};
    if (fx) fx->Play();
  }
};

void PopupItemContentReward::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupItemContentReward>();
  PopupTemplateBuilder::BuildScreen(root, popup, UIBaseType::Popup, true);
  engine::GameObject& dimObj = SharedPopups::AddBox(root, "Dim", {0, 0}, {0, 0});
  if (engine::ui::RectTransform* rt = dimObj.rectTransform()) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
  }
  dimObj.AddComponent<engine::ui::Image>().color({0, 0, 0, kDimAlpha});
  popup.dim = dimObj.rectTransform();

  engine::GameObject& slots = SharedPopups::AddBox(root, "Slots", {0, 0}, {720, 500});
  for (int i = 0; i < kSlots; ++i) {
    // Three columns by two rows, with integer division picking the row. Slot 4 has column 4 % 3 -
    // 1 = 0 and row 4 / 3 = 1, which puts it at x = 0, y = 120 - 240 = -120.
    engine::GameObject& slot =
        SharedPopups::AddBox(slots, "Slot" + std::to_string(i), {(i % 3 - 1) * 230.0f, 120.0f - (i / 3) * 240.0f}, {200, 200});
    popup.slotObjArr.push_back(&slot);
    engine::GameObject& box = ItemContentReward::Build(slot, "Box");
    popup.itemArr.push_back(box.GetComponent<ItemContentReward>());
  }
  engine::GameObject& cards = SharedPopups::AddBox(root, "Cards", {0, 0}, {720, 500});
  for (int i = 0; i < kCards; ++i) {
    engine::GameObject& card = ItemCardHeroReward::Build(cards, "Card" + std::to_string(i));
    popup.cardList.push_back(card.GetComponent<ItemCardHeroReward>());
  }
  engine::GameObject& effects = SharedPopups::AddBox(root, "Effects", {0, 0}, {0, 0});
  for (int i = 0; i < kSparkles; ++i) {
    auto sparkle = engine::GameObject::CreateUI("Sparkle" + std::to_string(i), &effects.transform());
    ClickEffect::BuildTemplate(*sparkle);
    popup.hitEffect.push_back(sparkle->GetComponent<ClickEffect>());
  }
  engine::GameObject& treasure = SharedPopups::AddBox(root, "Treasure", {0, -420}, {800, 90});
  treasure.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.6f});
  popup.treasureGemObj = &treasure;
  popup.treasureGemText = &SharedPopups::AddText(treasure, "Text", {0, 0}, {780, 80}, 32);
}

void PopupItemContentReward::Awake() {
  UIBase::Awake();
  if (dim) dimImg = dim->gameObject().GetComponent<engine::ui::Image>();
}

// Card 0 gets the largest x and the last card the smallest. With a space of 30, five cards run
// from 60 down to -60 and two cards sit at 15 and -15.
float PopupItemContentReward::CardX(float space, int count, int i) {
  // Real division: an even number of cards sits symmetrically about the centre.
  return space * ((static_cast<float>(count) - 1.0f) / 2.0f - static_cast<float>(i));
}

// Makes the pooled views reusable when an Init comes while an earlier opening is still running:
// routines are stopped, tweens killed, boxes put back in their slots and both landing counts
// zeroed. The counter targets and the treasure message are left alone, since the opener may have
// set them already; OnHideBefore clears those.
void PopupItemContentReward::ResetState() {
  StopAllCoroutines();
  isGachaReward = false;
  for (auto& card : cardList)
    if (card) {
      engine::tween::Kill(engine::Ref<engine::Object>(&card->transform()));
      card->gameObject().SetActive(false);
    }
  for (auto& box : itemArr)
    if (box) {
      engine::tween::Kill(engine::Ref<engine::Object>(&box->transform()));
      box->transform().localPosition({0, 0, 0});
    }
  for (auto& fx : hitEffect)
    if (fx) fx->gameObject().SetActive(false);
  heroList.clear();
  rewardType.clear();
  rewardIdx.clear();
  rewardValue.clear();
  activeCount = 0;
  flyCardCount = 0;
  playHeroAni = false;
  landedBoxes_ = 0;
  landedCards_ = 0;
}

void PopupItemContentReward::Init(int heroIdx, bool reward, bool gacha) {
  Init(std::vector<int>{heroIdx}, reward, gacha);
}

void PopupItemContentReward::Init(const std::vector<int>& heroes, bool reward, bool gacha) {
  (void)reward;  // the callers grant heroes before opening
  ResetState();
  isGachaReward = gacha;
  heroList.insert(heroList.end(), heroes.begin(), heroes.end());
  playHeroAni = !heroList.empty();
  StartHeroSequence();
}

void PopupItemContentReward::Init(int type, int idx, const engine::BigInteger& value, bool reward) {
  Init(std::vector<int>{type}, std::vector<int>{idx}, std::vector<engine::BigInteger>{value}, reward);
}

void PopupItemContentReward::Init(const std::vector<int>& type, const std::vector<int>& idx,
                                  const std::vector<int>& value, bool reward) {
  std::vector<engine::BigInteger> amounts(value.begin(), value.end());
  Init(type, idx, amounts, reward);
}

void PopupItemContentReward::Init(const std::vector<int>& type, const std::vector<int>& idx,
                                  const std::vector<engine::BigInteger>& value, bool reward) {
  ResetState();
  // Lists of unequal length are cut to the shortest. With 3, 3 and 2 entries only the first two
  // are granted and shown, and a warning is logged.
  const size_t n = std::min({type.size(), idx.size(), value.size()});
  if (n != type.size() || n != idx.size() || n != value.size())
    engine::Debug::LogWarning(engine::Format("PopupItemContentReward: reward lists of {0}, {1} and {2} entries",
                                             static_cast<int>(type.size()), static_cast<int>(idx.size()),
                                             static_cast<int>(value.size())));
  for (size_t i = 0; i < n; ++i) {
    // Heroes go to the cards and everything else to the boxes. The three reward lists grow
    // together, so one index describes the same entry in each of them.
    if (type[i] == kHero) {
      heroList.push_back(idx[i]);
    } else {
      rewardType.push_back(type[i]);
      rewardIdx.push_back(idx[i]);
      rewardValue.push_back(value[i]);
    }
  }
  auto& screens = Kestovar::RewardScreens::Current();
  if (reward) {
    UserDataSystem* user = Kestovar::PlayerContext::UserData();
    for (size_t i = 0; i < n; ++i) {
      // The pause comes before the grant, so the opener's counter is already frozen when the
      // balance changes.
      if (customGemInfo && customGemInfo.SetPause) customGemInfo.SetPause(true);
      if (customEnergyInfo && customEnergyInfo.SetPause) customEnergyInfo.SetPause(true);
      if (user) user->SetReward(type[i], idx[i], value[i]);
      // The negated amount offsets what was just granted, keeping the displayed currency back
      // until ReturnDisplayCurrency is called for it.
      if (type[i] == kCurrency && screens.HoldBackCurrency) screens.HoldBackCurrency(idx[i], -value[i]);
    }
  }
  const int boxes = static_cast<int>(itemArr.size());
  const int entries = static_cast<int>(rewardType.size());
  activeCount = std::min(entries, boxes);
  if (entries > boxes) {
    engine::Debug::LogWarning(
        engine::Format("PopupItemContentReward: {0} rewards for {1} boxes; the rest are granted unshown", entries, boxes));
    // The entries without a box are granted all the same; their counters are released now, unless
    // a shown box of the same currency releases it on landing.
    for (int i = boxes; i < entries; ++i) {
      // Example: with eight entries and six boxes, entries 6 and 7 have no box. If entry 6 is a
      // currency that box 2 also holds, box 2 releases it on landing; if no box holds it, it is
      // released here, as no landing will do it.
      if (rewardType[i] != kCurrency) continue;
      bool shown = false;
      for (int j = 0; j < boxes; ++j) shown = shown || (rewardType[j] == kCurrency && rewardIdx[j] == rewardIdx[i]);
      if (!shown && screens.ReturnDisplayCurrency) screens.ReturnDisplayCurrency(kCurrency, rewardIdx[i]);
      if (!shown && rewardIdx[i] == kGem && customGemInfo && customGemInfo.SetPause) customGemInfo.SetPause(false);
      if (!shown && rewardIdx[i] == kEnergy && customEnergyInfo && customEnergyInfo.SetPause)
        customEnergyInfo.SetPause(false);
    }
  }
  playHeroAni = !heroList.empty();
  // Boxes come first when there are any. The heroes then wait for OnBoxLanded, which checks
  // playHeroAni after the last box.
  if (activeCount > 0)
    StartBoxSequence();
  else if (playHeroAni)
    StartHeroSequence();
}

// While the popup is hidden or still showing, only the flag and text are set, and OnShowBefore
// reads the flag to turn the bar on. In later phases the bar is turned on here.
void PopupItemContentReward::ShowTreasureMsg(int gem) {
  showTreasureMsg = true;
  if (treasureGemText) treasureGemText->text(SharedPopups::Format("str_farm_treasure_reward_desc", gem));
  if (treasureGemObj && showPhase() != ShowPhase::Hidden && showPhase() != ShowPhase::Showing)
    treasureGemObj->SetActive(true);
}

void PopupItemContentReward::OnShowBefore() {
  UIBase::OnShowBefore();
  if (treasureGemObj) treasureGemObj->SetActive(showTreasureMsg);
  if (dimImg) {
    // An earlier opening or the template may have left any alpha, so the fade always starts from
    // zero. Only the alpha is changed, not the colour.
    engine::Color c = dimImg->color();
    c.a = 0;
    dimImg->color(c);
    engine::tween::FadeTo(*dimImg, kDimAlpha, 0.1f).SetUnscaled();
  }
}

void PopupItemContentReward::OnHideBefore() {
  // Both counters are unfrozen even if the popup closes before their boxes land. This has to come
  // before the targets are cleared, because clearing drops the SetPause functions.
  if (customGemInfo && customGemInfo.SetPause) customGemInfo.SetPause(false);
  if (customEnergyInfo && customEnergyInfo.SetPause) customEnergyInfo.SetPause(false);
  customGemInfo = {};
  customEnergyInfo = {};
  showTreasureMsg = false;
  if (treasureGemObj) treasureGemObj->SetActive(false);
  UIBase::OnHideBefore();
}

// Slots beyond activeCount are switched off, and the boxes start hidden so that the Boxes routine
// can reveal them one at a time.
void PopupItemContentReward::StartBoxSequence() {
  for (int i = 0; i < static_cast<int>(slotObjArr.size()); ++i)
    if (slotObjArr[i]) slotObjArr[i]->SetActive(i < activeCount);
  for (auto& box : itemArr)
    if (box) box->gameObject().SetActive(false);
  for (int i = 0; i < activeCount; ++i)
    if (itemArr[i]) itemArr[i]->Set(rewardType[i], rewardIdx[i], rewardValue[i]);
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(PopupItemContentRewardAccess::Boxes(engine::Ref<PopupItemContentReward>(this)));
}

// Called once per active box, including a missing one. It releases the held-back counters for that
// currency, plays the hit effect where the box ended up, and continues the opening only when the
// last box is in.
void PopupItemContentReward::OnBoxLanded(int box) {
  ItemContentReward* item = box < static_cast<int>(itemArr.size()) ? itemArr[box].get() : nullptr;
  const int type = box < static_cast<int>(rewardType.size()) ? rewardType[box] : 0;
  const int idx = box < static_cast<int>(rewardIdx.size()) ? rewardIdx[box] : 0;
  if (type == kCurrency) {
    auto& screens = Kestovar::RewardScreens::Current();
    if (screens.ReturnDisplayCurrency) screens.ReturnDisplayCurrency(type, idx);
    if (idx == kGem && customGemInfo && customGemInfo.SetPause) customGemInfo.SetPause(false);
    if (idx == kEnergy && customEnergyInfo && customEnergyInfo.SetPause) customEnergyInfo.SetPause(false);
  }
  if (item) PlayHitEffect(item->transform().position());
  if (++landedBoxes_ < activeCount) return;
  if (playHeroAni)
    StartHeroSequence();
  else
    HideLater();
}

// Sorts the heroes, then brings the first one down on card 0 alone. If there are more heroes than
// cards, the sort decides who is shown: seven heroes leave the first five.
void PopupItemContentReward::StartHeroSequence() {
  if (heroList.size() > 1) {
    std::vector<std::pair<int, bool>> marked;
    for (int hid : heroList) marked.emplace_back(hid, IsNewHero(hid));
    // Higher grade first, then heroes not marked new before new ones, then the lower id. A new
    // hero 12 of grade 3, hero 20 of grade 3 and hero 7 of grade 5 come out as 7, 20, 12.
    std::stable_sort(marked.begin(), marked.end(), [](const auto& a, const auto& b) {
      const int ga = GradeOf(a.first), gb = GradeOf(b.first);
      if (ga != gb) return ga > gb;
      if (a.second != b.second) return !a.second;
      return a.first < b.first;
    });
    for (size_t i = 0; i < marked.size(); ++i) heroList[i] = marked[i].first;
  }
  flyCardCount = static_cast<int>(std::min(heroList.size(), cardList.size()));
  for (auto& card : cardList)
    if (card) card->gameObject().SetActive(false);
  if (flyCardCount == 0 || !cardList[0]) {
    // Nothing to show: the opening ends as it would after the last card.
    engine::Debug::LogWarning("PopupItemContentReward: a hero opening without a hero");
    HideLater();
    return;
  }
  landedCards_ = 0;
  for (int i = 0; i < flyCardCount; ++i)
    if (cardList[i]) cardList[i]->SetOpen(false);
  ItemCardHeroReward& first = *cardList[0];
  first.gameObject().SetActive(true);
  first.Init(heroList[0]);
  // Half the dim's height above the centre, so the card starts at the top edge and MoveCenter
  // brings it down.
  const float top = dim ? dim->rect().height / 2 : 0.0f;
  if (engine::ui::RectTransform* rt = first.CardRT()) rt->anchoredPosition({0, top});
  engine::Ref<PopupItemContentReward> self(this);
  first.MoveCenter([self] {
    if (self) self->OnCardOpened();
  });
}

void PopupItemContentReward::OnCardOpened() {
  if (flyCardCount <= 0 || !cardList[0]) return;
  ItemCardHeroReward& first = *cardList[0];
  // Cleared before the first card plays Open again below along with the rest.
  first.onOpenAniEnd = nullptr;
  if (flyCardCount == 1) {
    FlyCard(0);
    return;
  }
  const engine::Vector2 start = first.CardRT() ? first.CardRT()->anchoredPosition() : engine::Vector2{0, 0};
  for (int i = 0; i < flyCardCount; ++i) {
    ItemCardHeroReward* card = cardList[i].get();
    if (!card) continue;
    card->gameObject().SetActive(true);
    // The heroes are dealt in reverse because the last card lies furthest left. Of three cards,
    // card 2 gets heroList[0] at x = -30 and is also the first to fly, so the best hero leads.
    // Card 0 is given a new hero here too.
    card->Init(heroList[flyCardCount - 1 - i]);
    card->PlayAnim("Open");
    // All cards start where the first one stands, so they appear to slide out from under it.
    if (engine::ui::RectTransform* rt = card->CardRT()) rt->anchoredPosition(start);
    engine::tween::LocalMoveXTo(card->transform(), CardX(cardSpace, flyCardCount, i), kCardSlide).SetUnscaled();
  }
  if (gameObject().activeInHierarchy())
    StartCoroutine(PopupItemContentRewardAccess::Cards(engine::Ref<PopupItemContentReward>(this)));
}

// Sends one card off and counts it on landing; the count that reaches flyCardCount closes the
// popup. A missing card counts at once so that the total is still reached.
void PopupItemContentReward::FlyCard(int i) {
  ItemCardHeroReward* card = i < static_cast<int>(cardList.size()) ? cardList[i].get() : nullptr;
  FadeDim(kCardDimDelay);
  engine::Ref<PopupItemContentReward> self(this);
  engine::Ref<ItemCardHeroReward> ref(card);
  auto landed = [self, ref] {
    if (!self) return;
    if (ref) self->PlayHitEffect(ref->transform().position());
    if (++self->landedCards_ >= self->flyCardCount) self->HideLater();
  };
  if (!card) {
    landed();
    return;
  }
  card->FlyHero(landed, isGachaReward);
}

// Uses the first sparkle that is not active. If all of them are busy, the landing goes without an
// effect.
void PopupItemContentReward::PlayHitEffect(engine::Vector3 worldPos) {
  for (auto& fx : hitEffect) {
    if (!fx || fx->gameObject().activeSelf()) continue;
    fx->transform().position(worldPos);
    if (gameObject().activeInHierarchy()) StartCoroutine(PopupItemContentRewardAccess::Sparkle(fx));
    return;
  }
}

void PopupItemContentReward::FadeDim(float delay) {
  if (dimImg) engine::tween::FadeTo(*dimImg, 0.0f, kDimFade).SetDelay(delay).SetUnscaled();
}

void PopupItemContentReward::HideLater() {
  engine::Ref<PopupItemContentReward> self(this);
  WaitCallback(kHideDelay, [self] {
    // The popup may have been destroyed or switched off during the delay, so both are checked
    // before hiding.
    if (self && self->gameObject().activeSelf()) self->Hide();
  });
}

}  // namespace Kestovar
