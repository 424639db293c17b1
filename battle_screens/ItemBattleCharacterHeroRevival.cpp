/*
 * Extends the hero row with a revival by advertisement or by gems for heroes of the subjugation
 * party. Init first lets the base class fill the row, then replaces the stored hit points with
 * those of the hero's live unit in the village battle and offers the buttons when that unit is
 * down. Both click handlers check that the hero is in the party, then go through OnRevival, which
 * restores the unit and the party's record, and finish with ReInit to redraw. The unit is looked
 * up anew for each use and no pointer to it is kept.
 */
#include "battle_screens/ItemBattleCharacterHeroRevival.h"

#include <algorithm>
#include <string>

#include "battle/InGameBattle.h"
#include "battle/PlayerUnit.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

constexpr int kCurrency = static_cast<int>(Kestovar::Config::RewardType::Currency);
constexpr int kCash = static_cast<int>(Kestovar::Config::CurrencyID::Cash);

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

SubjugationData* Party() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

// Walks from the game root down to the running battle; a gap at any step gives null, which
// HeroUnit accepts and turns into "no unit".
InGameBattle* VillageBattle() {
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  InGameStage* stage = village ? village->curInGameStage.get() : nullptr;
  return stage ? stage->ingameBattle.get() : nullptr;
}

// Gives a pointer the battle still owns, for immediate use. Empty references in the list are
// passed over.
PlayerUnit* HeroUnit(InGameBattle* battle, int hid) {
  if (!battle) return nullptr;
  for (const auto& unit : battle->HeroUnits)
    if (PlayerUnit* u = unit.get(); u && u->UnitIndex == hid) return u;
  return nullptr;
}

}  // namespace

void ItemBattleCharacterHeroRevival::Awake() {
  // Binds the select and add buttons and the tutorial subscription; without this call the override
  // would drop them.
  ItemBattleCharacterHero::Awake();
  engine::Ref<ItemBattleCharacterHeroRevival> self(this);
  if (adBtn)
    adBtn->onClick.AddListener([self] {
      if (self) self->OnClickAd();
    });
  if (cashBtn)
    cashBtn->onClick.AddListener([self] {
      if (self) self->OnClickCash();
    });
}

// 0 means the grade is unknown, and no priced grade matches it.
int ItemBattleCharacterHeroRevival::Grade() const {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes && heroData ? heroes->GetData(heroData->HeroIndex) : nullptr;
  return row ? row->grade() : 0;
}

void ItemBattleCharacterHeroRevival::Init(int slotIdx, int hid, bool isLock, bool infoPopup,
                                          std::function<void(int)> click, bool subjugation) {
  ItemBattleCharacterHero::Init(slotIdx, hid, isLock, infoPopup, std::move(click), subjugation);
  // Outside a subjugation the row is just the base row, and the revival parts keep their state.
  if (!subjugation) return;
  // The base Init has just set these two for its own use. Here the "in slot" mark would say
  // nothing new, and the strength must show even outside the info popup.
  Active(inSlotObj, false);
  Active(spObj, true);
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  if (auto row = heroes ? heroes->GetData(hid) : nullptr) {
    const int grade = row->grade();
    // Grade 1 is revived by advertisement, the other grades by gems, so exactly one of the two
    // buttons is on. Whether the pair can be seen at all is decided by btnRoot below.
    if (adBtn) adBtn->gameObject().SetActive(grade == 1);
    if (cashBtn) cashBtn->gameObject().SetActive(grade != 1);
    // A grade without a price of its own keeps the one set last.
    if (grade == 3) costValue = PlayerContext::Define("subjugation_revival_s_hero_gem_cost");
    if (grade == 2) costValue = PlayerContext::Define("subjugation_revival_a_hero_gem_cost");
    if (costText) costText->text(std::to_string(costValue));
    if (nameText) nameText->text(SharedPopups::Text(row->name()));
    if (spText)
      spText->text(Kestovar::Utility::CalculateStatToString(
          engine::BigInteger(ProjectUtility::GetHeroSp(hid, false))));
  }
  SubjugationData* party = Party();
  if (!party || party->FindHeroIndex(hid) == -1) return;
  PlayerUnit* unit = HeroUnit(VillageBattle(), hid);
  // Without a live unit the base row's bar and label, drawn from the party's stored hit points,
  // stay in place, and so do the dim and the buttons.
  if (!unit) return;
  const float cur = unit->hp();
  // Less than one hit point counts as down. A unit at 0.4 of 1200 shows an empty bar and "0/1200",
  // in step with the dim and buttons below, which test the same limit.
  const float h = cur < 1 ? 0.0f : cur;
  const float m = unit->maxHp();
  if (hpSlider) {
    hpSlider->minValue(0);
    hpSlider->maxValue(1);
    // The bar now runs from 0 to 1, so it takes the share: 300 of 1200 gives 0.25. The check keeps
    // a maximum of 0 from being divided by.
    hpSlider->value(m > 0 ? h / m : 0.0f);
  }
  if (hpText)
    hpText->text(h >= m ? SharedPopups::Text("str_max")
                        : engine::Format("{0}/{1}", static_cast<int>(h), static_cast<int>(m)));
  Active(dim, cur < 1);
  Active(btnRoot, cur < 1);
}

void ItemBattleCharacterHeroRevival::ShowDim(bool value) {
  Active(dim, value);
}

// Tests party membership, not whether the hero is down; the buttons are what appear for a fallen
// hero.
bool ItemBattleCharacterHeroRevival::CanRevive() const {
  SubjugationData* party = Party();
  return heroData && party && party->FindHeroIndex(heroData->HeroIndex) != -1;
}

// Redraws the same hero in the same slot as an unlocked subjugation row. The null action replaces
// clickEvent, so a tap on the row does nothing until a screen sets one again.
void ItemBattleCharacterHeroRevival::ReInit() {
  if (heroData) Init(slotIndex, heroData->HeroIndex, false, false, nullptr, true);
}

void ItemBattleCharacterHeroRevival::OnClickAd() {
  // Nothing to revive: no advertisement is shown for it.
  GameRoot* root = GameRoot::Instance();
  if (!root || !CanRevive()) return;
  engine::Ref<ItemBattleCharacterHeroRevival> self(this);
  root->PluginSystem().ADProp().ShowRewardAD(KvMaxProp::AdRewardType::SubjugationRevival,
                                             [self](bool success) {
                                               ItemBattleCharacterHeroRevival* row = self.get();
                                               // The answer arrives later, when the row may be
                                               // gone, and an advertisement that did not succeed
                                               // earns nothing.
                                               if (!row || !success) return;
                                               if (row->adBtn) row->adBtn->gameObject().SetActive(false);
                                               // Revival comes before the redraw because Init reads
                                               // the live unit's hit points; the other way round
                                               // the row would still be drawn as fallen. OnRevival
                                               // looks the party slot up again, so a hero who left
                                               // during the advertisement is not revived.
                                               row->OnRevival();
                                               row->ReInit();
                                             });
}

void ItemBattleCharacterHeroRevival::OnClickCash() {
  // The gems are taken only for a revival that can happen.
  UserDataSystem* user = PlayerContext::UserData();
  if (!user || !CanRevive()) return;
  const engine::BigInteger cost(costValue);
  // Nothing has been changed yet at this point, so a player who cannot pay leaves with gems and
  // hero as they were.
  if (!ProjectUtility::CheckCost(kCurrency, kCash, cost, true)) return;
  const int grade = Grade();
  // The spending is logged under a separate type for grades 3 and 2; another grade writes no log
  // entry but is still charged.
  if (grade == 3) ProjectUtility::ConsumeCashLog(costValue, LogCostCashType::SubjugationSGradeRevival, false);
  if (grade == 2) ProjectUtility::ConsumeCashLog(costValue, LogCostCashType::SubjugationAGradeRevival, false);
  // Payment is a reward with a negative amount: a costValue of 30 is passed as -30.
  user->SetReward(kCurrency, kCash, -cost);
  if (cashBtn) cashBtn->gameObject().SetActive(false);
  OnRevival();
  ReInit();
}

void ItemBattleCharacterHeroRevival::OnRevival() {
  SubjugationData* party = Party();
  const int slot = heroData && party ? party->FindHeroIndex(heroData->HeroIndex) : -1;
  // A hero outside the party has no slot to write to, so neither the unit nor the record is
  // touched.
  if (slot == -1) return;
  if (PlayerUnit* unit = HeroUnit(VillageBattle(), heroData->HeroIndex))
    unit->Revival(engine::Vector3{0, 0, 0});
  // The party's record is updated even when no live unit was found. It takes whole hit points,
  // rounded half to even: 100.5 becomes 100 and 101.5 becomes 102.
  party->SetHeroHp(slot, engine::RoundHalfEvenToInt(heroData->stats.hp));
}

ItemBattleCharacterHeroRevival& ItemBattleCharacterHeroRevival::Build(engine::GameObject& parent,
                                                                      const char* name) {
  // Holds the row's waking back until the references below are set; Awake would otherwise find no
  // advertisement or cash button to bind.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {120, 210});
  auto& item = box.AddComponent<ItemBattleCharacterHeroRevival>();
  BuildParts(box, item);
  item.nameText = &SharedPopups::AddText(box, "Name", {0, 88}, {120, 26}, 20);
  item.dim = &SharedPopups::AddImage(box, "Dim", {0, 0}, {120, 150}, {0, 0, 0, 0.6f}).gameObject();
  engine::GameObject& buttons = SharedPopups::AddBox(box, "BtnRoot", {0, -130}, {120, 56});
  item.btnRoot = &buttons;
  item.adBtn = &SharedPopups::AddButton(buttons, "AdBtn", {0, 0}, {116, 52});
  // AddButton hands its label back through this pointer, and Init later writes the price into it.
  engine::ui::Text* cost = nullptr;
  item.cashBtn = &SharedPopups::AddButton(buttons, "CashBtn", {0, 0}, {116, 52}, &cost);
  item.costText = cost;
  // Both start hidden, so a row whose live unit is never found offers no revival.
  item.dim->SetActive(false);
  buttons.SetActive(false);
  const std::string copyName = name;
  // The row needs a prototype of its own: the Build called here is this class's, so a clone gets
  // the revival parts too.
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName.c_str()).gameObject();
  });
  return item;
}
