/*
 * Shows one hero in a slot or list and keeps its recovery countdown running. Build makes the
 * parts, Awake binds the buttons and follows the tutorial state, and Init fills the row for a
 * hero, an empty slot or a locked one. Init picks one of three sources for the hit points: the
 * subjugation party, a running recovery or a full bar. heroData, slotIndex and clickEvent carry
 * the result of Init on to the later taps, timer ticks and badge checks. The timer lives in
 * recoveryDis, apart from the tutorial subscription in disposables, so that refilling a row can
 * end the one without the other.
 */
#include "battle_screens/ItemBattleCharacterHero.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rx/Timer.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->text(value);
}

// Null when there is no player mode or no subjugation data; callers then treat the hero as not in
// the party.
SubjugationData* Party() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

// Whole seconds until the recovery ends, never below 0.
int SecondsLeft(const HeroData& hero) {
  // The cast drops the fraction: 59.9 seconds left gives 59, while -3.2 has already been raised to
  // 0.
  const double left = (hero.recoveryTime - TimeSystem::GetCurTime()).TotalSeconds();
  return static_cast<int>(std::max(0.0, left));
}

std::string Sp(int hid) {
  return Kestovar::Utility::CalculateStatToString(engine::BigInteger(ProjectUtility::GetHeroSp(hid, true)));
}

}  // namespace

void ItemBattleCharacterHero::Awake() {
  engine::Ref<ItemBattleCharacterHero> self(this);
  // The plate of an empty slot and the button over the whole row lead to the same handler, so a
  // screen supplies a single tap action for both. The references must be set by the time this
  // runs, as a null button is skipped and not bound later.
  for (engine::ui::Button* button : {addBtn.get(), selectBtn.get()})
    if (button)
      button->onClick.AddListener([self] {
        if (self) self->OnClickSelectBtn();
      });
  if (GameRoot* root = GameRoot::Instance())
    root->TutorialSystem()
        .IsActiveTutoProperty
        .Subscribe([self](const bool& active) {
          if (self) self->OnChangeTuto(active);
        })
        .AddTo(disposables);
}

// Ends the recovery timer and the tutorial subscription, which would otherwise go on firing for a
// row that is gone.
void ItemBattleCharacterHero::OnDestroy() {
  recoveryDis.Clear();
  disposables.Clear();
}

// The range is set before the value, so that the new value is not measured against the range left
// by an earlier hero.
void ItemBattleCharacterHero::Bar(float max, float value) {
  engine::ui::Slider* slider = hpSlider.get();
  if (!slider) return;
  slider->minValue(0);
  slider->maxValue(max);
  slider->value(value);
}

void ItemBattleCharacterHero::Init(int slotIdx, int hid, bool isLock, bool infoPopup,
                                   std::function<void(int)> click, bool subjugation) {
  // 2.
  clickEvent = std::move(click);
  // The slot number is what a tap hands to clickEvent, not the hero's index.
  slotIndex = slotIdx;
  isInfoPopup = infoPopup;
  Active(redDot, false);
  if (hpSlider) hpSlider->gameObject().SetActive(false);
  Active(lockObj, isLock);
  Active(selectObj, false);
  // A lock wins over both other faces: with isLock set, neither the empty plate nor the hero's
  // info is shown, whatever hid is.
  Active(emptyObj, !isLock && hid == -1);
  Active(slotInfoObj, !isLock && hid != -1);
  if (hid == -1) {
    // An empty slot names no hero: nothing of an earlier one may stay behind (its countdown, the
    // index the screens read back).
    recoveryDis.Clear();
    heroData = nullptr;
    return;
  }
  // 3.
  ::StageData* stage = PlayerContext::Stage();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  // Stays null for a hero the player's stage data does not know. The face and grade still come
  // from the table row, but the level is not written and the maximum counts as 0.
  heroData = stage ? stage->GetHero(hid) : nullptr;
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (row && config) {
    if (gradeImage) gradeImage->sprite(config->GetHeroGradeImg(row->grade()));
    const engine::Color tint = config->GetHeroGradeBGColor(row->grade());
    if (frameImage) frameImage->color(tint);
    if (bgImage) bgImage->color(tint);
    if (charImg) charImg->sprite(config->GetUnitFaceImg(row->face_icon()));
  }
  // Must come after heroData is set, because the badge is judged from it. The badge was hidden
  // further up, so a row without hero data keeps it off.
  ReddotCheck();
  if (heroData) Write(levelText, std::to_string(heroData->Level));
  // A reused row may still be counting for its previous hero; without this a second timer would be
  // added beside the old one.
  recoveryDis.Clear();
  if (hpSlider) hpSlider->gameObject().SetActive(true);
  const float max = heroData ? heroData->stats.hp : 0.0f;
  if (subjugation) {
    // 4.
    SubjugationData* party = Party();
    const int slot = party ? party->FindHeroIndex(hid) : -1;
    // The hero is not in the party: the bar is drawn empty and without a number.
    if (slot == -1) {
      Bar(1, 0);
      Write(hpText, "");
    } else {
      // The party's stored hit points are used here, not heroData->CurHp. With 350 of 1200 the
      // label reads "350/1200"; at 1200 or above it shows the "str_max" text.
      const float h = static_cast<float>(party->GetHeroHp(slot));
      Bar(max, h);
      Write(hpText, h >= max ? SharedPopups::Text("str_max")
                             : engine::Format("{0}/{1}", static_cast<int>(h), static_cast<int>(max)));
    }
    Write(spText, "");
  } else if (heroData && heroData->CheckRecovery()) {
    // 5.
    Bar(max, heroData->CurHp);
    Write(hpText, Kestovar::Utility::GetTimeStringFormattingShort(SecondsLeft(*heroData)));
    Write(spText, Sp(hid));
    // Lifts a hold left from before, so a newly filled row starts out refreshing.
    StopRecoveryInterval = false;
    engine::Ref<ItemBattleCharacterHero> self(this);
    engine::rx::Interval(1.0)
        .Subscribe([self](const std::int64_t&) {
          // A hold skips the refresh but leaves the timer running. No time is lost by it, since
          // the seconds are worked out from the recovery's end and not counted down.
          if (self && !self->StopRecoveryInterval) self->UpdateRecovery();
        })
        .AddTo(recoveryDis);
  } else {
    // A hero who is not recovering gets a full bar on a range of 0 to 1; the real maximum is not
    // needed for that.
    Bar(1, 1);
    Write(hpText, SharedPopups::Text("str_max"));
    Write(spText, Sp(hid));
  }
  // 6.
  if (isInfoPopup) {
    SubjugationData* party = Party();
    // The "in slot" mark covers both uses of a hero: a seat on the stage or a place in the
    // subjugation party.
    const bool inStage = stage && stage->GetHeroInSlot(hid) != -1;
    const bool inParty = party && party->FindHeroIndex(hid) != -1;
    Active(inSlotObj, inStage || inParty);
    Active(spObj, true);
    // Written again because the subjugation branch above has blanked the strength.
    Write(spText, Sp(hid));
  } else {
    Active(inSlotObj, false);
    Active(spObj, false);
  }
}

// Runs from the timer and can also be called directly. It reads the recovery state afresh, so a
// recovery that ended early is noticed at the next call.
void ItemBattleCharacterHero::UpdateRecovery(long) {
  if (!heroData) return;
  if (heroData->CheckRecovery()) {
    if (hpSlider) hpSlider->value(heroData->CurHp);
    Write(hpText, Kestovar::Utility::GetTimeStringFormattingShort(SecondsLeft(*heroData)));
  } else {
    // Recovery is over, so the timer ends itself here.
    recoveryDis.Clear();
    Write(hpText, SharedPopups::Text("str_max"));
    // Filling to the slider's own maximum works for both ranges Init may have set: the hero's hit
    // points or 1.
    if (hpSlider) hpSlider->value(hpSlider->maxValue());
  }
  Write(spText, Sp(heroData->HeroIndex));
}

void ItemBattleCharacterHero::ReddotCheck() {
  GameRoot* root = GameRoot::Instance();
  if (root && root->TutorialSystem().IsActive("")) {
    Active(redDot, false);
    return;
  }
  // Without hero data the badge is left as it is; hiding it is up to the caller.
  if (heroData) Active(redDot, heroData->CanUpgrade());
}

// The badge gives way while a tutorial is active. When it ends the badge is worked out again, not
// simply switched back on, as the hero may no longer be upgradable.
void ItemBattleCharacterHero::OnChangeTuto(bool active) {
  if (active)
    Active(redDot, false);
  else
    ReddotCheck();
}

// Does not touch slotIndex: a screen that needs the tap to name a slot sets it with SetSlotIndex.
void ItemBattleCharacterHero::InitEmpty(std::function<void(int)> click) {
  Active(lockObj, false);
  Active(selectObj, false);
  Active(slotInfoObj, false);
  Active(emptyObj, true);
  if (hpSlider) hpSlider->gameObject().SetActive(false);
  clickEvent = std::move(click);
}

void ItemBattleCharacterHero::SetInSlot(bool value) {
  Active(inSlotObj, value);
}

void ItemBattleCharacterHero::ShowSelectObj(bool value) {
  Active(selectObj, value);
}

void ItemBattleCharacterHero::OnClickSelectBtn() {
  if (clickEvent) clickEvent(slotIndex);
}

engine::GameObject* ItemBattleCharacterHero::GetButtonObj() const {
  return selectBtn ? &selectBtn->gameObject() : nullptr;
}

int ItemBattleCharacterHero::HeroIdx() const {
  return heroData ? heroData->HeroIndex : -1;
}

// The order of creation matters for the layers: the select button is made before the empty plate,
// whose add button comes later, and the lock, marks and badge follow after those.
void ItemBattleCharacterHero::BuildParts(engine::GameObject& box, ItemBattleCharacterHero& item) {
  item.bgImage = &SharedPopups::AddImage(box, "Bg", {0, 0}, {120, 150}, {0.3f, 0.3f, 0.35f, 1});
  item.frameImage = &SharedPopups::AddImage(box, "Frame", {0, 0}, {116, 146}, {0.5f, 0.5f, 0.55f, 0.4f});
  engine::GameObject& info = SharedPopups::AddBox(box, "SlotInfo", {0, 0}, {120, 150});
  item.slotInfoObj = &info;
  item.charImg = &SharedPopups::AddImage(info, "Face", {0, 12}, {96, 96});
  item.gradeImage = &SharedPopups::AddImage(info, "Grade", {-40, 55}, {32, 32});
  item.typeIcon = &SharedPopups::AddImage(info, "Type", {40, 55}, {32, 32});
  item.levelText = &SharedPopups::AddText(info, "Level", {-30, -30}, {56, 26}, 20);
  engine::GameObject& sp = SharedPopups::AddBox(info, "Sp", {0, -92}, {120, 26});
  item.spObj = &sp;
  item.spText = &SharedPopups::AddText(sp, "SpText", {0, 0}, {120, 26}, 20);
  auto& bar = SharedPopups::AddImage(info, "HpBar", {0, -62}, {110, 22}, {0.1f, 0.1f, 0.1f, 1});
  auto& fill = SharedPopups::AddImage(bar.gameObject(), "HpFill", {0, 0}, {110, 22}, {0.85f, 0.2f, 0.2f, 1});
  item.hpSlider = &SharedPopups::AddSlider(fill);
  item.hpText = &SharedPopups::AddText(bar.gameObject(), "HpText", {0, 0}, {110, 22}, 16);
  item.selectBtn = &SharedPopups::AddButton(box, "SelectBtn", {0, 0}, {120, 150});
  // Alpha 0 lets the face show through a button that covers the whole row.
  if (auto* plate = item.selectBtn->gameObject().GetComponent<engine::ui::Image>())
    plate->color({0, 0, 0, 0});
  engine::GameObject& empty = SharedPopups::AddBox(box, "Empty", {0, 0}, {120, 150});
  item.emptyObj = &empty;
  item.addBtn = &SharedPopups::AddButton(empty, "AddBtn", {0, 0}, {64, 64});
  item.lockObj =
      &SharedPopups::AddImage(box, "Lock", {0, 0}, {120, 150}, {0.1f, 0.1f, 0.1f, 0.9f}).gameObject();
  item.inSlotObj =
      &SharedPopups::AddImage(box, "InSlot", {40, -40}, {30, 30}, {0.3f, 0.8f, 0.3f, 1}).gameObject();
  item.selectObj =
      &SharedPopups::AddImage(box, "Select", {0, 0}, {128, 158}, {1, 0.9f, 0.2f, 0.5f}).gameObject();
  item.redDot =
      &SharedPopups::AddImage(box, "RedDot", {52, 68}, {22, 22}, {0.9f, 0.1f, 0.1f, 1}).gameObject();
  // These covers start hidden and wait for Init. The info box and the strength box are left on, so
  // a row that has not been filled yet shows its bare parts.
  for (engine::GameObject* o : {item.lockObj.get(), item.emptyObj.get(), item.inSlotObj.get(),
                                item.selectObj.get(), item.redDot.get()})
    o->SetActive(false);
}

ItemBattleCharacterHero& ItemBattleCharacterHero::Build(engine::GameObject& parent, const char* name) {
  // The references are in place before the row wakes and binds its buttons.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {120, 150});
  auto& item = box.AddComponent<ItemBattleCharacterHero>();
  BuildParts(box, item);
  // The closure may be run long after the caller's character pointer has gone, so it keeps its own
  // copy of the name.
  const std::string copyName = name;
  // A clone is built anew under the given parent, not copied: it has no hero, slot or tap action
  // until Init is called on it.
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName.c_str()).gameObject();
  });
  return item;
}
