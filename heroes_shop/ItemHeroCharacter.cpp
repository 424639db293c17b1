/*
 * Fills and updates a hero tile that can be tapped. Init looks up the hero's table row, sets the
 * background, body image and name from it, and leaves the slot binding, recovery display and
 * following of the hero to HeroCardParts. The OnChange methods then redraw single parts from the
 * value they are given. OnChangeLock hands over a callback that repeats Init with the stored
 * index, so Init saves that index before anything else.
 */
#include "heroes_shop/ItemHeroCharacter.h"

#include <algorithm>

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/HeroCardParts.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ProgressText.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

void Active(const engine::Ref<engine::GameObject>& go, bool on) {
  Kestovar::Utility::SetActiveCheck(go.get(), on);
}

template <class T>
void ActiveOf(const engine::Ref<T>& part, bool on) {
  if (part) part->gameObject().SetActive(on);
}

// The background of a grade; none for a grade without one.
const char* GradeBack(int grade) {
  switch (grade) {
    case 1:
      return "Dynamic_HeroBack_Normal";
    case 2:
      return "Dynamic_HeroBack_Rare";
    case 3:
      return "Dynamic_HeroBack_Unique";
    default:
      return nullptr;
  }
}

}  // namespace

void ItemHeroCharacter::Awake() {
  Kestovar::HeroCardParts::BindSlot(*this, {emptySlotBtn.get(), normalBtn.get()});
}

void ItemHeroCharacter::OnDestroy() {
  disposables.Clear();
}

void ItemHeroCharacter::OnClickSlot() {
  if (isLock) return;
  if (OnClickSlotEvent) OnClickSlotEvent();
}

void ItemHeroCharacter::Init(int heroIdx, bool showCard) {
  heroIdx_ = heroIdx;
  auto row = Kestovar::HeroCardParts::BeginInit(*this, heroIdx, showCard);
  // BeginInit runs before this test, so the empty slot passes through it too; the steps below are
  // for a real hero.
  if (heroIdx == -1) return;
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (row) {
    // A grade outside 1 to 3 has no background name, so the image keeps the sprite it had before.
    if (const char* back = GradeBack(row->grade()); back && config && heroBackImage)
      heroBackImage->sprite(config->GetDynamicImg(back));
    if (config && heroImage) {
      heroImage->sprite(config->GetUnitBodyImg(row->icon()));
      heroImage->SetNativeSize();
    }
    if (nameText) nameText->text(SharedPopups::Text(row->name()));
  }
  // Without player data the look taken from the table stays, and no hero is followed.
  if (!heroData) return;
  Kestovar::HeroCardParts::FollowHero(*this, showCard, row ? row->shop_icon() : std::string());
}

void ItemHeroCharacter::OnChangeLevel(int level) {
  if (levelText) levelText->text(engine::Format("{0} {1}", SharedPopups::Text("str_lv1"), level));
}

void ItemHeroCharacter::OnChangeCardCount(int count) {
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  // The cost of a level stands in the row of the level it leads to: a hero at level 4 reads row 5.
  // With no such row, need is 0 and the bar shows 0 whatever the count.
  auto row = table && heroData ? table->GetData(heroData->Level + 1) : nullptr;
  const int need = row ? row->need_card() : 0;
  if (engine::ui::Slider* bar = cardSlider.get()) {
    bar->maxValue(static_cast<float>(need));
    bar->value(row ? static_cast<float>(count) : 0.0f);
  }
  // The test of row matters here: without it, need 0 would count as reached and a hero with no
  // next level would show the full-cards effect.
  if (cardText) cardText->SetValue(std::to_string(count), std::to_string(need), row && count >= need);
  Active(cardMaxEfc, row && count >= need);
}

void ItemHeroCharacter::OnChangeLock(bool lockNow) {
  // The callback reads heroIdx_ and showCardUI when it runs, not when it is made.
  Kestovar::HeroCardParts::ShowUnlocked(*this, lockNow, [this] { Init(heroIdx_, showCardUI); });
}

void ItemHeroCharacter::SetHp() {
  Kestovar::HeroCardParts::ShowRecovery(*this);
}

ItemHeroCharacter& ItemHeroCharacter::Build(engine::GameObject& parent, const std::string& name) {
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {220, 320});
  auto& item = box.AddComponent<ItemHeroCharacter>();
  item.heroBackImage = &SharedPopups::AddImage(box, "Back", {0, 0}, {220, 320});
  item.heroImage = &SharedPopups::AddImage(box, "Body", {0, 20}, {180, 240});
  item.levelText = &SharedPopups::AddText(box, "Level", {-50, 140}, {110, 32}, 22);
  item.nameText = &SharedPopups::AddText(box, "Name", {0, -110}, {216, 36}, 24);
  // The pictures don't take pointer hits, which leaves the taps to the buttons that cover the same
  // area.
  item.heroBackImage->raycastTarget = false;
  item.heroImage->raycastTarget = false;

  Kestovar::HeroCardParts::AddCardCount(box, item, -144, 216);
  Kestovar::HeroCardParts::AddRecovery(box, item, -80, 216);

  item.normalBtn = &SharedPopups::AddButton(box, "NormalBtn", {0, 0}, {220, 320});
  item.emptySlotBtn = &SharedPopups::AddButton(box, "EmptySlotBtn", {0, 0}, {220, 320});
  // The button plates are fully transparent, so they take taps over the whole tile without hiding
  // the hero.
  for (engine::ui::Button* button : {item.normalBtn.get(), item.emptySlotBtn.get()})
    if (auto* plate = button->gameObject().GetComponent<engine::ui::Image>()) plate->color({0, 0, 0, 0});
  item.emptySlotBtn->gameObject().SetActive(false);
  engine::GameObject& lock = SharedPopups::AddBox(box, "Lock", {0, 0}, {220, 320});
  lock.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.55f});
  item.lockObj = &lock;
  lock.SetActive(false);

  // The lambda outlives this call while name is a reference, so it keeps its own copy. A clone is
  // built anew through Build, which gives it a prototype of its own; it carries over no hero or
  // tap action and needs its own Init.
  const std::string copyName = name;
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName).gameObject();
  });
  return item;
}
