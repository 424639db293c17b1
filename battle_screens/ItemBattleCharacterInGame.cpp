/*
 * Runs one button of the battle page, for a hero that can be sent in or for a boss. Init resets
 * the button, picks the empty, hero or boss branch, fills it from the tables and the player's
 * data, and leaves it untappable until SetBtnEnable(true). A tap then goes through
 * OnClickSelectBtn, which hands the table index to the stored action once and sets IsEnterBattle.
 * Hit points arrive by a chain of listeners on the battle and are filtered by slotIndex. The
 * guiding arrow and the skill panel live on their own flags, because one loads late and the other
 * closes on a village touch.
 */
#include "battle_screens/ItemBattleCharacterInGame.h"

#include <string>

#include "battle/InGameBattle.h"
#include "battle/InGameTutorial.h"
#include "battle/InGameTutorialBattle.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/GameType.h"
#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/Ability.h"
#include "data/tables/BattleMonster.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFocusArrow.h"
#include "village/InGameMode.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace {

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

PanAndZoom* VillageCamera() {
  GameRoot* root = GameRoot::Instance();
  InGameMode* mode = root ? root->InGameSystem().CurInGame.get() : nullptr;
  return mode ? mode->IngameCamera() : nullptr;
}

// The tutorial scene's battle in the tutorial, else the village stage's.
InGameBattle* VillageBattle() {
  // A tutorial whose battle has not been set falls through to the village stage, so the result is
  // null when neither place has one.
  GameRoot* root = GameRoot::Instance();
  if (root && root->CurGameType == GameType::Tutorial) {
    InGameTutorial* tutorial = root->InGameSystem().GetInGame<InGameTutorial>();
    if (InGameBattle* battle = tutorial ? tutorial->TutorialBattle.get() : nullptr) return battle;
  }
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  InGameStage* stage = village ? village->curInGameStage.get() : nullptr;
  return stage ? stage->ingameBattle.get() : nullptr;
}

// The controller's hit-point events have one listener field; the buttons of one battle all listen,
// so each one chains itself after the listeners before it. The controller empties the field when
// the battle ends.
void Listen(std::function<void(int, float, int)>& field, engine::Ref<ItemBattleCharacterInGame> self) {
  // The old listener is moved into the new closure before field is assigned, which is what keeps
  // the chain whole. With buttons A, B and C added in that order, a change runs C's closure, which
  // calls B's, which calls A's first. A button that no longer resolves skips its own update, and
  // the others still get theirs.
  field = [before = std::move(field), self](int idx, float cur, int max) {
    if (before) before(idx, cur, max);
    if (ItemBattleCharacterInGame* item = self.get()) item->OnUpdateHp(idx, cur, max);
  };
}

}  // namespace

// selectBtn has to be set before this runs, because an empty reference gets no listener here.
void ItemBattleCharacterInGame::Awake() {
  engine::Ref<ItemBattleCharacterInGame> self(this);
  if (selectBtn)
    selectBtn->onClick.AddListener([self] {
      if (self) self->OnClickSelectBtn();
    });
}

// A disabled button gives up its place on the camera's touch event, so later touches do not reach
// it.
void ItemBattleCharacterInGame::OnDisable() {
  ListenTouches(false);
  engine::Component::OnDisable();
}

void ItemBattleCharacterInGame::Init(int slotIdx, int _tableIdx, bool isLock, bool hero,
                                     std::function<void(int)> click, bool /*subjugation*/) {
  // 1.
  IsEnterBattle = false;
  Active(joinObj, false);
  // Clearing showInfo first makes ShowSkillInfo(false) stop after hiding the panel and dropping
  // the touch listener. Otherwise it would also start the short wait that follows a real closing.
  showInfo = false;
  ShowSkillInfo(false);
  Active(focusArrow, false);
  Active(arrowObj, false);
  engine::GameObject* bar = hpSlider ? &hpSlider->gameObject() : nullptr;
  // 2. An empty slot is a locked cover that takes no tap.
  if (_tableIdx == -1) {
    tableIdx = -1;
    // The action from an earlier Init is dropped along with the index, so OnClickSelectBtn has
    // nothing to run for an empty slot.
    clickEvent = nullptr;
    Active(lockObj, true);
    Active(slotInfoObj, false);
    Active(nudgeObj, false);
    showArrow = showAnchor = false;
    if (bar) bar->SetActive(false);
    if (selectBtn) selectBtn->interactable(false);
    Active(inSlotObj, false);
    return;
  }
  // 3.
  tableIdx = _tableIdx;
  slotIndex = slotIdx;
  clickEvent = std::move(click);
  Active(dim, false);
  Active(lockObj, isLock);
  Active(slotInfoObj, !isLock);
  // 4.
  InGameBattle* battle = VillageBattle();
  Kestovar::Config* config = Kestovar::Config::Instance();
  engine::Ref<ItemBattleCharacterInGame> self(this);
  if (hero) {
    // 5.1
    ::StageData* stage = Kestovar::PlayerContext::Stage();
    // Up to 17 clears, or without stage data, the button prepares the loaded focus arrow. From 18
    // clears on it marks its built-in anchor instead. Neither appears here: ShowArrowNow shows
    // them when the page asks.
    if (!stage || stage->GetClearCount() < 18) {
      ShowQuestArrow();
    } else {
      showAnchor = true;
    }
    Active(nudgeObj, true);
    // 5.2
    auto heroes = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
    auto row = heroes ? heroes->GetData(tableIdx) : nullptr;
    std::shared_ptr<HeroData> record = stage ? stage->GetHero(tableIdx) : nullptr;
    if (row && config) {
      if (gradeImage) gradeImage->sprite(config->GetHeroGradeImg(row->grade()));
      const engine::Color tint = config->GetHeroGradeBGColor(row->grade());
      if (frameImage) frameImage->color(tint);
      if (bgImage) bgImage->color(tint);
      if (charImg) charImg->sprite(config->GetUnitFaceImg(row->face_icon()));
    }
    // A hero without a record gets a blank level, which also wipes the text of the hero this
    // button showed before.
    if (levelText) levelText->text(record ? std::to_string(record->Level) : std::string());
    auto abilities = Kestovar::PlayerContext::Table<Kestovar::Ability>();
    auto ability = row && abilities ? abilities->GetData(row->ability_idx()) : nullptr;
    if (ability) {
      if (skillImage && config) skillImage->sprite(config->GetSkillImg(ability->icon()));
      if (skillNameText) skillNameText->text(Kestovar::SharedPopups::Text(ability->name()));
      if (skillInfoText) skillInfoText->text(ProjectUtility::GetHeroSkillDesc(*ability));
    }
    // 5.3
    if (battle) Listen(battle->OnHeroHpChanged, self);
    if (bar) bar->SetActive(true);
    // 5.4
    if (record) {
      const float max = record->stats.hp;
      float cur = record->CurHp;
      // A hero with less than 1 hit point in its record is covered even when isLock is false.
      if (cur < 1) Active(lockObj, true);
      IUserDataMode* mode = Kestovar::PlayerContext::Mode();
      SubjugationData* party = mode ? mode->Subjugation().get() : nullptr;
      // The index is -1 when there is no mode, no subjugation data or no place for this hero in
      // it. The record's own hit points stand in those cases; otherwise the subjugation slot's
      // value replaces them.
      const int slot = party ? party->FindHeroIndex(tableIdx) : -1;
      if (slot != -1) cur = static_cast<float>(party->GetHeroHp(slot));
      OnUpdateHp(tableIdx, cur, static_cast<int>(max));
    } else if (hpSlider) {
      hpSlider->value(1);
    }
  } else {
    // 6.
    if (levelText) levelText->text("");
    auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
    auto row = monsters ? monsters->GetData(tableIdx) : nullptr;
    // Bosses report on a separate event from heroes, so a boss button does not react to a hero's
    // change even if their slot numbers are equal.
    if (battle) Listen(battle->OnBossHpChanged, self);
    if (row && config) {
      if (charImg) charImg->sprite(config->GetUnitFaceImg(row->face_icon()));
      if (typeIcon) typeIcon->sprite(config->GetMonsterGradeIcon(row->grade()));
    }
    if (bar) bar->SetActive(true);
    // A boss starts with a full bar; its later values come through the listener chained above.
    if (hpSlider) hpSlider->value(1);
  }
  // 7.
  if (selectBtn) selectBtn->interactable(false);
  Active(inSlotObj, false);
}

void ItemBattleCharacterInGame::OnClickSelectBtn() {
  // IsEnterBattle stays set until the next Init, so a hero sent in once ignores further taps even
  // if the page stores a new action.
  if (tableIdx == -1 || IsEnterBattle || !clickEvent) return;
  // The action is taken out of the field before it runs. A tap that comes in while it is running
  // finds clickEvent empty and returns, so the hero cannot be sent twice.
  std::function<void(int)> click = std::move(clickEvent);
  clickEvent = nullptr;
  click(tableIdx);
  Active(arrowObj, false);
  Active(nudgeObj, false);
  Active(focusArrow, false);
  Active(joinObj, true);
  showAnchor = showArrow = false;
  // The flag is set after the action has returned, so code called from the action still sees
  // IsEnterBattle as false.
  IsEnterBattle = true;
}

void ItemBattleCharacterInGame::SetBtnEnable(bool value) {
  // The page can enable its whole row of buttons without checking them one by one, since a hero
  // already sent in stays disabled.
  if (selectBtn) selectBtn->interactable(value && !IsEnterBattle);
}

// The flags hold what may be shown and this call makes it visible. If the focus arrow has not
// arrived yet, its part does nothing and the anchor still follows showAnchor.
void ItemBattleCharacterInGame::ShowArrowNow() {
  Active(focusArrow, showArrow);
  Active(arrowObj, showAnchor);
}

void ItemBattleCharacterInGame::HideArrowNow() {
  Active(focusArrow, false);
  Active(arrowObj, false);
}

void ItemBattleCharacterInGame::ShowQuestArrow() {
  LoadFocusArrow(false);
}

void ItemBattleCharacterInGame::TutorialShowQuestArrow() {
  LoadFocusArrow(true);
}

void ItemBattleCharacterInGame::LoadFocusArrow(bool show) {
  // One arrow per button, loaded once; a second call before it arrives only waits for it.
  if (focusArrow || arrowLoadStart) {
    showArrow = true;
    return;
  }
  Kestovar::UISystem* ui = Kestovar::SharedPopups::ManagerOf(*this);
  if (!ui) {
    // arrowLoadStart is still false on this path, so a later call can try the load again.
    showArrow = true;
    return;
  }
  // Set before the request goes out, so a repeated call cannot start a second load while the first
  // is under way.
  arrowLoadStart = true;
  engine::Ref<ItemBattleCharacterInGame> self(this);
  ui->LoadFloatingUI<InGameFocusArrow>(
      [self, show](InGameFocusArrow& arrow) {
        // The arrow may arrive after the button has gone, so the reference is resolved again
        // before anything is attached to it.
        ItemBattleCharacterInGame* item = self.get();
        if (!item) return;
        arrow.Init(&item->transform(), true, 0, false);
        item->focusArrow = &arrow.gameObject();
        // The caller's show decides whether the arrow appears on arrival. showArrow becomes true
        // either way, which lets ShowArrowNow bring it up later.
        arrow.gameObject().SetActive(show);
        item->showArrow = true;
      },
      false);
}

// Removing comes first in both cases, so the button is never registered twice. The removal uses
// the remembered camera, because the current mode, and with it VillageCamera(), may have changed
// since the listener was added.
void ItemBattleCharacterInGame::ListenTouches(bool listen) {
  if (PanAndZoom* cam = touchCamera_.get()) cam->onStartEveryTouch.RemoveListener(this);
  touchCamera_ = nullptr;
  if (!listen) return;
  PanAndZoom* cam = VillageCamera();
  if (!cam) return;
  touchCamera_ = cam;
  engine::Ref<ItemBattleCharacterInGame> self(this);
  cam->onStartEveryTouch.AddListener(this, [self] {
    if (ItemBattleCharacterInGame* item = self.get()) item->OffSkillInfo();
  });
}

void ItemBattleCharacterInGame::ShowSkillInfo(bool show) {
  // showInfo also stays true for 0.2 seconds after a closing, so this line turns away an opening
  // caused by the same touch.
  if (show && showInfo) return;
  Active(SkillInfo, show);
  if (show) {
    ListenTouches(true);
    showInfo = true;
    // A new number makes a wait left over from an earlier closing harmless: its callback no longer
    // matches and cannot clear showInfo under the open panel.
    ++infoSerial_;
    return;
  }
  ListenTouches(false);
  if (!showInfo) return;
  // The touch that closed the panel must not open it again at once.
  const int serial = ++infoSerial_;
  engine::Ref<ItemBattleCharacterInGame> self(this);
  auto reopen = [self, serial] {
    // If opening gave number 1, closing gives 2 and the callback clears the flag after 0.2
    // seconds. A second close call within that time gives 3, so the first callback does nothing
    // and the wait counts from the second call.
    if (ItemBattleCharacterInGame* item = self.get(); item && item->infoSerial_ == serial)
      item->showInfo = false;
  };
  // The wait is started only on a button active in the hierarchy; an inactive one clears the flag
  // at once.
  if (gameObject().activeInHierarchy())
    StartCoroutine(GameRoot::waitTimeAndCallback(0.2f, reopen));
  else
    showInfo = false;
}

void ItemBattleCharacterInGame::ShowDim(bool value) {
  Active(dim, value);
}

// The listeners hear about every slot of their event, so a button drops the calls that are not for
// its own slotIndex. For its own, 30 of 120 hit points sets the bar to 0.25.
void ItemBattleCharacterInGame::OnUpdateHp(int idx, float curHp, int maxHp) {
  if (idx != slotIndex) return;
  // A maximum of 0 reads as an empty bar rather than a division by zero.
  if (hpSlider) hpSlider->value(maxHp > 0 ? curHp / static_cast<float>(maxHp) : 0.0f);
  // The two limits differ on purpose of display: at 0.5 hit points the button is dimmed but keeps
  // its joined mark, and at 0 the mark goes as well.
  if (curHp < 1) Active(dim, true);
  if (curHp <= 0) Active(joinObj, false);
}

ItemBattleCharacterInGame& ItemBattleCharacterInGame::Build(engine::GameObject& parent, const char* name) {
  using Kestovar::SharedPopups;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {120, 150});
  auto& item = box.AddComponent<ItemBattleCharacterInGame>();
  item.bgImage = &SharedPopups::AddImage(box, "Bg", {0, 0}, {120, 150}, {0.3f, 0.3f, 0.35f, 1});
  item.frameImage = &SharedPopups::AddImage(box, "Frame", {0, 0}, {116, 146}, {0.5f, 0.5f, 0.55f, 0.4f});
  engine::GameObject& info = SharedPopups::AddBox(box, "SlotInfo", {0, 0}, {120, 150});
  item.slotInfoObj = &info;
  item.charImg = &SharedPopups::AddImage(info, "Face", {0, 10}, {96, 96});
  item.gradeImage = &SharedPopups::AddImage(info, "Grade", {-40, 55}, {32, 32});
  item.typeIcon = &SharedPopups::AddImage(info, "Type", {40, 55}, {32, 32});
  item.levelText = &SharedPopups::AddText(info, "Level", {0, -45}, {110, 28}, 22);
  // The slider is made on the fill image itself, so hiding the slider's object in Init hides the
  // bar and nothing else.
  auto& fill = SharedPopups::AddImage(info, "HpFill", {0, -66}, {110, 12}, {0.85f, 0.2f, 0.2f, 1});
  item.hpSlider = &SharedPopups::AddSlider(fill);
  item.selectBtn = &SharedPopups::AddButton(box, "SelectBtn", {0, 0}, {120, 150});
  item.dim = &SharedPopups::AddImage(box, "Dim", {0, 0}, {120, 150}, {0, 0, 0, 0.6f}).gameObject();
  item.joinObj = &SharedPopups::AddImage(box, "Join", {0, 40}, {60, 28}, {0.2f, 0.8f, 0.3f, 1}).gameObject();
  item.lockObj =
      &SharedPopups::AddImage(box, "Lock", {0, 0}, {120, 150}, {0.1f, 0.1f, 0.1f, 0.9f}).gameObject();
  item.emptyObj = &SharedPopups::AddBox(box, "Empty", {0, 0}, {120, 150});
  item.inSlotObj = &SharedPopups::AddBox(box, "InSlot", {0, 0}, {120, 150});
  item.arrowObj = &SharedPopups::AddImage(box, "Anchor", {0, 95}, {30, 30}, {1, 0.9f, 0.2f, 1}).gameObject();
  item.nudgeObj = &SharedPopups::AddBox(box, "Nudge", {0, 0}, {120, 150});
  engine::GameObject& skill = SharedPopups::AddBox(box, "SkillInfo", {0, 200}, {300, 160});
  item.SkillInfo = &skill;
  item.skillImage = &SharedPopups::AddImage(skill, "SkillIcon", {-110, 30}, {64, 64});
  item.skillNameText = &SharedPopups::AddText(skill, "SkillName", {30, 50}, {200, 32}, 24);
  item.skillInfoText = &SharedPopups::AddText(skill, "SkillDesc", {0, -30}, {280, 90}, 20);
  // These parts start hidden and are switched on by state. SlotInfo and Nudge are not in the list,
  // so they stay visible until Init sets them.
  for (engine::GameObject* o : {item.dim.get(), item.joinObj.get(), item.lockObj.get(), item.emptyObj.get(),
                                item.inSlotObj.get(), item.arrowObj.get(), &skill})
    o->SetActive(false);
  return item;
}
