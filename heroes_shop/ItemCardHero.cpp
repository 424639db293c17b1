/*
 * Shows one hero on a reusable card and keeps it current. Build assembles the parts, Awake binds
 * the buttons, and Init clears what the card held before, draws the fixed parts from the table row
 * and subscribes to the hero record and the tutorial. Later reports arrive in the OnChange
 * methods, which redraw the level, cards, lock and dot. The helpers in HeroCardParts work directly
 * on the card's public fields, so renaming one here means changing them too.
 */
#include "heroes_shop/ItemCardHero.h"

#include <algorithm>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/HeroCardParts.h"
#include "progression/GameNotificationSystem.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ProgressText.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

GameNotificationSystem* Notifications() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->Find<GameNotificationSystem>() : nullptr;
}

bool TutorialRuns() {
  GameRoot* root = GameRoot::Instance();
  ::TutorialSystem* tutorial = root ? root->Find<::TutorialSystem>() : nullptr;
  return tutorial && tutorial->IsActive("");
}

void Active(const engine::Ref<engine::GameObject>& go, bool on) {
  Kestovar::Utility::SetActiveCheck(go.get(), on);
}

template <class T>
void ActiveOf(const engine::Ref<T>& part, bool on) {
  if (part) part->gameObject().SetActive(on);
}

}  // namespace

// The three buttons all lead to OnClickSlot, so a tap runs the same action whether the slot is
// empty, locked or normal.
void ItemCardHero::Awake() {
  Kestovar::HeroCardParts::BindSlot(*this, {emptySlotBtn.get(), normalBtn.get(), lockBtn.get()});
}

void ItemCardHero::OnDestroy() {
  disposables.Clear();
}

void ItemCardHero::OnClickSlot() {
  if (OnClickSlotEvent) OnClickSlotEvent();
}

// For -1 it shows the empty slot and ends early. Otherwise heroIdx_ and heroData are both set
// before anything subscribes, because a report can lead straight to RefreshUpgradeDot, which finds
// its entry through them.
void ItemCardHero::Init(int heroIdx, bool faceIcon, bool showCard) {
  // 1 to 3.
  heroIdx_ = heroIdx;
  auto row = Kestovar::HeroCardParts::BeginInit(*this, heroIdx, showCard);
  if (heroIdx == -1) return;
  // 4.
  engine::Ref<ItemCardHero> self(this);
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<::TutorialSystem>())
    root->TutorialSystem()
        .IsActiveTutoProperty
        .Subscribe([self](bool active) {
          if (self) self->OnChangeTuto(active);
        })
        .AddTo(disposables);
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (row) {
    // 5.
    if (config && gradeImg) gradeImg->sprite(config->GetHeroGradeImg(row->grade()));
    if (config && heroBackImage) heroBackImage->color(config->GetHeroGradeBGColor(row->grade()));
    // 6.
    if (faceIcon) {
      if (config && heroImage) heroImage->sprite(config->GetUnitFaceImg(row->face_icon()));
      ActiveOf(heroImage, true);
      ActiveOf(heroWholeImage, false);
    } else {
      if (config && heroWholeImage) {
        heroWholeImage->sprite(config->GetUnitBodyImg(row->icon()));
        heroWholeImage->SetNativeSize();
      }
      ActiveOf(heroWholeImage, true);
      ActiveOf(heroImage, false);
    }
    // 7.
    if (nameText) nameText->text(SharedPopups::Text(row->name()));
  }
  if (!heroData) return;
  // 8 and 9: the level, the lock and the card count.
  Kestovar::HeroCardParts::FollowHero(*this, showCard, row ? row->shop_icon() : std::string());
  // 10. The new-hero mark is consumed the first time a card shows it.
  if (GameNotificationSystem* notifications = Notifications()) {
    auto* entry = notifications->GetData(NotificationCategory::NewHero, heroIdx, -1);
    // The steps above may already have lit the dot for a level-up; the new-hero mark then stays on
    // for a later Init instead of being used up unnoticed.
    if (entry && !(reddot && reddot->activeSelf())) {
      SetReddot(entry->on.Value());
      entry->on.Value(false);
    }
  }
}

void ItemCardHero::OnChangeLevel(int level) {
  if (levelText) levelText->text(std::to_string(level));
  // The cards needed depend on the level, so a level-up changes the bar even when the count stays
  // the same.
  if (showCardUI && heroData) OnChangeCardCount(heroData->CardCount);
}

// The need comes from the next level's row: at level 4 with 25 cards, if row 5 needs 20, the text
// gets 25 and 20 and the full-bar glow comes on. Without a hero the level counts as 0, so row 1 is
// used.
void ItemCardHero::OnChangeCardCount(int count) {
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  const int level = heroData ? heroData->Level : 0;
  auto row = table ? table->GetData(level + 1) : nullptr;
  engine::ui::Slider* bar = cardSlider.get();
  if (!row) {
    // The highest level: nothing more to collect toward, and the level-up dot is left as it is.
    if (bar) {
      bar->maxValue(0);
      bar->value(0);
    }
    if (cardText) cardText->SetValue(std::to_string(count), "0", false);
    Active(cardMaxEfc, false);
    return;
  }
  const int need = row->need_card();
  if (bar) {
    bar->maxValue(static_cast<float>(need));
    bar->value(static_cast<float>(count));
  }
  if (cardText) cardText->SetValue(std::to_string(count), std::to_string(need), count >= need);
  Active(cardMaxEfc, count >= need);
  RefreshUpgradeDot();
}

// Stores the result in the hero's notification entry and takes the dot from there, so other
// readers of the entry agree with the card. Without an entry the dot keeps its state.
void ItemCardHero::RefreshUpgradeDot() {
  GameNotificationSystem* notifications = Notifications();
  auto* entry = notifications && heroData
                    ? notifications->GetData(NotificationCategory::HeroOnChange, heroIdx_, -1)
                    : nullptr;
  if (!entry) return;
  entry->on.Value(heroData->CanUpgrade());
  SetReddot(entry->on.Value());
}

void ItemCardHero::SetReddot(bool on) {
  // A tutorial hides only the dot; the entry is untouched, and OnChangeTuto works the dot out
  // again afterwards.
  Active(reddot, on && !TutorialRuns());
}

void ItemCardHero::OnChangeTuto(bool active) {
  if (active || !Notifications()) {
    Active(reddot, false);
    return;
  }
  RefreshUpgradeDot();
}

void ItemCardHero::OnChangeLock(bool lockNow) {
  // Only a change from locked to unlocked gets through: with isLock true, a false report runs Init
  // again and a true one does nothing. Whether the face picture is active tells Init which
  // portrait the card was showing.
  Kestovar::HeroCardParts::ShowUnlocked(*this, lockNow, [this] {
    Init(heroIdx_, heroImage && heroImage->gameObject().activeSelf(), showCardUI);
  });
}

// Init leaves this bar hidden, so call it after Init, and again whenever the countdown should
// move, since it shows the time left at the moment of the call.
void ItemCardHero::SetHp() {
  Kestovar::HeroCardParts::ShowRecovery(*this);
}

ItemCardHero& ItemCardHero::Build(engine::GameObject& parent, const std::string& name) {
  // The references are in place before the card wakes and binds its buttons.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {180, 220});
  auto& card = box.AddComponent<ItemCardHero>();
  card.heroBackImage = &SharedPopups::AddImage(box, "Back", {0, 0}, {180, 220}, {0.3f, 0.3f, 0.35f, 1});
  card.heroImage = &SharedPopups::AddImage(box, "Face", {0, 20}, {140, 140});
  card.heroWholeImage = &SharedPopups::AddImage(box, "Body", {0, 20}, {140, 170});
  card.heroWholeImage->gameObject().SetActive(false);
  card.gradeImg = &SharedPopups::AddImage(box, "Grade", {-64, 84}, {40, 40});
  card.levelText = &SharedPopups::AddText(box, "Level", {60, 84}, {56, 36}, 24);
  card.nameText = &SharedPopups::AddText(box, "Name", {0, -64}, {176, 36}, 20);
  // These pictures would otherwise take the tap meant for the button on the card itself.
  for (auto* image :
       {card.heroBackImage.get(), card.heroImage.get(), card.heroWholeImage.get(), card.gradeImg.get()})
    image->raycastTarget = false;

  Kestovar::HeroCardParts::AddCardCount(box, card, -96, 176);
  Kestovar::HeroCardParts::AddRecovery(box, card, -40, 176);

  // The card itself is its normal button, so that a tutorial pointing at the card taps it.
  box.AddComponent<engine::ui::Image>().color({0, 0, 0, 0});
  card.normalBtn = &box.AddComponent<engine::ui::Button>();
  card.emptySlotBtn = &SharedPopups::AddButton(box, "EmptySlotBtn", {0, 0}, {180, 220});
  card.emptySlotBtn->gameObject().SetActive(false);
  engine::GameObject& lock = SharedPopups::AddBox(box, "Lock", {0, 0}, {180, 220});
  lock.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.55f});
  card.lockObj = &lock;
  card.lockBtn = &SharedPopups::AddButton(lock, "LockBtn", {0, 0}, {180, 220});
  // Fully transparent plates let the buttons cover the whole card without hiding what lies
  // beneath.
  for (engine::ui::Button* button : {card.emptySlotBtn.get(), card.lockBtn.get()})
    if (auto* plate = button->gameObject().GetComponent<engine::ui::Image>()) plate->color({0, 0, 0, 0});
  lock.SetActive(false);
  card.reddot =
      &SharedPopups::AddImage(box, "RedDot", {78, 98}, {26, 26}, {0.9f, 0.1f, 0.1f, 1}).gameObject();
  card.reddot->SetActive(false);

  // A clone runs Build again under its new parent, possibly much later, so the name is held by
  // value.
  const std::string copyName = name;
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName).gameObject();
  });
  return card;
}
