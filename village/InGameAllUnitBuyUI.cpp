/*
 * Buys one unit per open floor with one press and keeps the button's count, price and red dot
 * current. Init collects the floors in order and subscribes to gold, army size and floor openings,
 * which all lead to CalcCreateUnitCount; that stores createCount and createPrice and enables the
 * button. A press goes from OnClickCreateBtn to BuyAll or to the tutorial fill, and both walk a
 * copy of the list. Hide drops the subscriptions and empties the list.
 */
#include "village/InGameAllUnitBuyUI.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/BarracksData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/CardCommon.h"
#include "village/CurrentVillage.h"
#include "village/InGameBarracks.h"
#include "village/InGameBeggar.h"
#include "village/InGameStage.h"
#include "village/PopupBarracksUnitListSub.h"
#include "village/UnitPurchase.h"
#include "village/WidgetLooks.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
namespace Card = Kestovar::CardCommon;

// Static, so the tutorial's end handler can clear it without needing a bar that still exists.
bool InGameAllUnitBuyUI::TutorialPrice = false;

namespace {

// The price of one unit of the floor now; none while the floor has no researched unit to make.
bool PriceOf(InGameBarracks& floor, engine::BigInteger& price) {
  // UnitCost must run before the test, because it looks unitTD up when that is still empty. The
  // price is written even when the result is false.
  price = floor.UnitCost();
  return floor.unitTD != nullptr;
}

// The player's record opens before the village shows the floor, and the bar recounts on the record:
// either one open makes the floor open here.
bool FloorOpen(const InGameBarracks& floor) {
  return floor.IsOpen() || (floor.barracksData && floor.barracksData->IsOpend);
}

bool VillageArmyEmpty() {
  StageData* stage = PlayerContext::Stage();
  return !stage || stage->UnitList.Count() == 0;
}

// Sends one unit of the floor's best researched unit to the subjugation army for that price; false
// when the floor has none or no village takes it.
bool SendToSubjugation(InGameBarracks& floor, const engine::BigInteger& price,
                       std::shared_ptr<Kestovar::UnitPurchase::Order> held = nullptr) {
  auto row = ProjectUtility::GetUnitDataByIndex(floor.BarracksIndex());
  if (!row) return false;
  const int unit = row->idx();
  const int bid = floor.BarracksIndex();
  // The callback works from a handle and looks the army up when it runs, so it keeps no raw
  // pointer to the floor or the army.
  engine::Ref<InGameBarracks> ref(&floor);
  return Kestovar::UnitPurchase::Start(
      unit, bid, true, price,
      [unit, bid, ref](InGameBeggar& walker) {
        if (InGameBarracks* building = ref.get()) building->ClickAniTween();
        IUserDataMode* mode = PlayerContext::Mode();
        SubjugationData* army = mode ? mode->Subjugation().get() : nullptr;
        // The walker becomes a ground unit exactly when AddUnit returns true; without an army it
        // does not.
        walker.IsGroundUnit(army && army->AddUnit(unit, bid, true));
      },
      std::move(held));
}

}  // namespace

void InGameAllUnitBuyUI::Awake() {
  engine::Ref<InGameAllUnitBuyUI> self(this);
  if (ButtonPressed* button = createAllBtn.get())
    button->OnPressed = [self] {
      if (InGameAllUnitBuyUI* bar = self.get()) bar->OnClickCreateBtn();
    };
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<TutorialSystem>())
    disposables.Add(root->TutorialSystem().IsActiveTutoProperty.Subscribe([self](const bool& active) {
      if (InGameAllUnitBuyUI* bar = self.get()) bar->OnChangeTuto(active);
    }));
}

void InGameAllUnitBuyUI::OnEnable() {
  disposables.Clear();
  if (IUserDataMode* mode = PlayerContext::Mode()) {
    engine::Ref<InGameAllUnitBuyUI> self(this);
    disposables.Add(mode->Money().Subscribe([self](const engine::BigInteger& gold) {
      if (InGameAllUnitBuyUI* bar = self.get()) bar->OnChangeMoney(gold);
    }));
  }
  Card::RefreshButtonAtEndOfFrame(*this, createAllBtn);
}

void InGameAllUnitBuyUI::OnDestroy() {
  disposables.Clear();
}

// May run again for another panel, as the old subscriptions and floors are dropped first. Without
// stage or mode it stops with an empty list, and the bar neither counts nor buys until the next
// Init.
void InGameAllUnitBuyUI::Init(bool isSubjugation) {
  // 1.
  subjugation = isSubjugation;
  // The free price is switched on together with the handler that switches it off when the tutorial
  // ends.
  if (subjugation && Card::TutorialRuns("11")) {
    TutorialPrice = true;
    if (GameRoot* root = GameRoot::Instance())
      root->TutorialSystem().AddTutorialEndHandler([] { InGameAllUnitBuyUI::TutorialPrice = false; });
  }
  // 2.
  if (engine::anim::Animator* anim = parentAnim.get()) anim->Play("Show");
  // 3.
  disposables.Clear();
  barracksList.clear();
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  if (!stage || !mode) return;
  engine::Ref<InGameAllUnitBuyUI> self(this);
  // 4. The village army is followed by a subjugation bar too.
  disposables.Add(mode->Money().Changes().Subscribe([self](const engine::BigInteger&) {
    if (InGameAllUnitBuyUI* bar = self.get()) bar->CalcCreateUnitCount();
  }));
  disposables.Add(stage->UnitList.CountChanged().Subscribe([self](const int&) {
    if (InGameAllUnitBuyUI* bar = self.get()) bar->CalcCreateUnitCount();
  }));
  // 5.
  InGameStage* village = Kestovar::CurrentStage();
  if (auto table = PlayerContext::Table<Kestovar::BarracksBasic>()) {
    for (const auto& row : table->DataList()) {
      if (!row) continue;
      // A row without a player record is left out of the bar. Of the others, only floors still
      // closed are watched for their opening.
      auto record = stage->GetBarracks(row->idx());
      if (!record) continue;
      if (!record->IsOpend)
        disposables.Add(record->OpenProperty.Changes().Subscribe([self](const bool& open) {
          if (InGameAllUnitBuyUI* bar = self.get()) bar->OnOpenedBarracks(open);
        }));
      // The record is found by the row's idx but the building by its order, so the two keys must
      // not be swapped. A closed floor joins the list as well; the count and BuyAll pass over it
      // until it opens.
      if (InGameBarracks* floor = village ? village->GetBarracksByOrder(row->order()) : nullptr)
        barracksList.emplace_back(floor);
    }
  }
  // 6.
  std::stable_sort(barracksList.begin(), barracksList.end(), [](const auto& a, const auto& b) {
    // A handle that no longer resolves sorts as floor 0, and floors with equal numbers keep their
    // table order.
    return (a ? a->BarracksFloor() : 0) < (b ? b->BarracksFloor() : 0);
  });
  CalcCreateUnitCount();
}

void InGameAllUnitBuyUI::Hide() {
  if (engine::anim::Animator* anim = parentAnim.get()) anim->Play("Hide");
  disposables.Clear();
  barracksList.clear();
}

void InGameAllUnitBuyUI::CalcCreateUnitCount() {
  // Nothing is reset for an empty list, so after Hide the texts and the stored count keep their
  // last values. Outside tutorial pricing, the press has its own test for an empty list.
  if (barracksList.empty()) return;
  ButtonPressed* button = createAllBtn.get();
  // 1.
  createCount = 0;
  createPrice = engine::BigInteger(0);
  const engine::BigInteger gold = Card::Gold();
  if (TutorialPrice) {
    // 2.
    createCount = 1;
  } else {
    // 3. The count stops at the first floor it cannot pay; the free places are the press's business.
    for (const auto& ref : barracksList) {
      InGameBarracks* floor = ref.get();
      if (!floor || !FloorOpen(*floor)) continue;
      engine::BigInteger price;
      if (!PriceOf(*floor, price)) continue;
      // With 100 gold and prices of 30, 50 and 40, the first two make 80 and the third would make
      // 120, so the bar shows two units for 80. The total is compared before it is stored, so
      // createPrice never exceeds the gold read above.
      if (createPrice + price > gold) break;
      ++createCount;
      createPrice += price;
    }
  }
  // 4.
  if (button) button->Interactable(createCount > 0);
  // 5.
  RefreshReddot(Card::TutorialRuns("1"));
  // 6.
  std::string shown;
  if (TutorialPrice) {
    shown = SharedPopups::Text("str_free");
  } else if (createCount >= 2) {
    shown = Kestovar::Utility::CalculateMoneyToString(createPrice);
  } else {
    // With one unit or none, the first listed floor's price is shown, whether or not that floor is
    // open or was counted. The early return above guarantees that a front element exists.
    InGameBarracks* first = barracksList.front().get();
    shown = Kestovar::Utility::CalculateMoneyToString(first ? first->UnitCost() : engine::BigInteger(0));
  }
  if (engine::ui::Text* text = priceText.get()) text->text(shown);
  // 7.
  if (engine::ui::Text* text = priceTitle.get())
    text->text(engine::Format("{0} (+{1})", SharedPopups::Text("str_barracks_one_product"), createCount));
}

// IsActive reads the button's Interactable, so the recount has to set that before it calls this;
// otherwise the dot would follow the previous count.
void InGameAllUnitBuyUI::RefreshReddot(bool tutorialOneRuns) {
  const bool on = VillageArmyEmpty() && IsActive() && !tutorialOneRuns && Card::TutorialCleared("1");
  Kestovar::Utility::SetActiveCheck(reddot.get(), on);
}

// The stored total is checked against the gold held at the press. Tutorial pricing has to bypass
// that test, because its createPrice is 0 and a price of 0 is otherwise refused.
void InGameAllUnitBuyUI::OnClickCreateBtn() {
  // 1.
  if (!TutorialPrice && (createPrice > Card::Gold() || createPrice <= engine::BigInteger(0) ||
                         createCount <= 0 || barracksList.empty()))
    return;
  // 2 and 3.
  bool bought = false;
  if (subjugation) {
    const int free = Kestovar::UnitPurchase::FreePlaces(true);
    // Only the subjugation press looks for room up front. A full village army is noticed in
    // BuyAll, at the first floor that could otherwise be bought.
    if (free <= 0 && !Card::TutorialRuns("")) {
      Card::Toast("str_max_unit_toast");
      Card::PlaySound("ui_vorel_basic_btn");
      return;
    }
    if (Card::TutorialRuns("11")) {
      FillSubjugationForTutorial(free);
      bought = true;
    } else {
      bought = BuyAll(true);
    }
  } else {
    bought = BuyAll(false);
  }
  // 4.
  Card::PlaySound(bought ? "effect_vorel_product" : "ui_vorel_basic_btn");
}

bool InGameAllUnitBuyUI::BuyAll(bool subjugation) {
  // Free places are read once and then counted down here, one for each unit that came. A floor
  // that fails costs no place, and the walk goes on to the next.
  int free = Kestovar::UnitPurchase::FreePlaces(subjugation);
  bool bought = false;
  // Each payment and each unit makes the bar count again; the walk keeps the list it started with.
  const auto floors = barracksList;
  for (const auto& ref : floors) {
    InGameBarracks* floor = ref.get();
    if (!floor || !FloorOpen(*floor)) continue;
    engine::BigInteger price;
    if (!PriceOf(*floor, price)) continue;
    // Skips the floor where the count would stop. For the village army with 100 gold and prices of
    // 30, 80 and 40, the bar shows one unit, but the press buys the first and third: 70 gold is
    // left after the first, too little for 80 and enough for 40.
    if (!TutorialPrice && price > Card::Gold()) continue;
    // Tested after openness, unit and price, so the full-army toast appears only when a floor had
    // something affordable to sell.
    if (free <= 0) {
      if (!Card::TutorialRuns("")) Card::Toast("str_max_unit_toast");
      break;
    }
    // Only a unit that came is paid for and takes a place.
    if (subjugation) {
      if (!SendToSubjugation(*floor, TutorialPrice ? engine::BigInteger(0) : price)) continue;
    } else {
      if (!floor->CreateProduct()) continue;
      // The subjugation branch hands its price to the order, so this function takes gold only for
      // village units.
      if (!TutorialPrice) Card::AddGold(-price);
    }
    --free;
    bought = true;
  }
  return bought;
}

void InGameAllUnitBuyUI::FillSubjugationForTutorial(int free) {
  const auto floors = barracksList;
  const int n = static_cast<int>(floors.size());
  // The later passes wait on the village stage: the panel hides at once, and the walkers need the
  // stage anyway.
  InGameStage* village = Kestovar::CurrentStage();
  // Goes round the floors until the free places are used. With three floors and seven places,
  // three units start at once, three after 0.1 s, and the first floor's third after 0.2 s. The n >
  // 0 test keeps an empty list away from the modulo and the division.
  for (int k = 0; k < free && n > 0; ++k) {
    engine::Ref<InGameBarracks> ref = floors[k % n];
    // Every unit of the fill holds its place from the press on, so a second press cannot overfill.
    auto held = Kestovar::UnitPurchase::Hold(true);
    auto create = [ref, held]() mutable {
      if (InGameBarracks* floor = ref.get())
        SendToSubjugation(*floor, engine::BigInteger(0), std::move(held));
      // If the floor was gone, the hold was not passed on and the closure gives up its share here.
      // Otherwise the move has already emptied it, which is why the lambda is mutable.
      held.reset();
    };
    // Closed floors take their turn too; each later pass over the list starts 0.1 s after the one before.
    const int pass = k / n;
    if (pass == 0 || !village)
      create();
    else
      engine::Delay::AfterSeconds(*village, 0.1f * static_cast<float>(pass), create);
  }
  if (GameRoot* game = GameRoot::Instance())
    if (auto* panel = game->UISystem().GetUI<PopupBarracksUnitListSub>()) panel->Hide();
}

void InGameAllUnitBuyUI::OnChangeMoney(const engine::BigInteger&) {
  CalcCreateUnitCount();
}

void InGameAllUnitBuyUI::OnOpenedBarracks(bool open) {
  if (open) CalcCreateUnitCount();
}

void InGameAllUnitBuyUI::OnChangeEra(int) {
  CalcCreateUnitCount();
}

bool InGameAllUnitBuyUI::IsActive() const {
  // Reflects the button's current state, which the last count set; a bar without a button is never
  // active.
  return createAllBtn && createAllBtn->Interactable();
}

// A starting tutorial hides the dot at once. When it ends, only the army and the button are
// tested, and the next recount applies RefreshReddot's tutorial conditions again.
void InGameAllUnitBuyUI::OnChangeTuto(bool active) {
  Kestovar::Utility::SetActiveCheck(reddot.get(), !active && VillageArmyEmpty() && IsActive());
}

engine::GameObject& InGameAllUnitBuyUI::Build(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& view = SharedPopups::AddBox(parent, name, {0, 0}, {960, 140});
  view.AddComponent<engine::ui::Image>().color({0.16f, 0.18f, 0.24f, 0.9f});
  auto& bar = view.AddComponent<InGameAllUnitBuyUI>();
  engine::GameObject& button = SharedPopups::AddBox(view, "CreateAllBtn", {200, 0}, {420, 110});
  auto& plate = button.AddComponent<engine::ui::Image>();
  plate.color({0.3f, 0.6f, 0.35f, 1});
  auto& animator = button.AddComponent<engine::anim::Animator>();
  animator.controller = Kestovar::WidgetLooks::ButtonController();
  Kestovar::WidgetLooks::TintWithState(animator, plate);
  bar.createAllBtn = &button.AddComponent<ButtonPressed>();
  bar.priceTitle = &SharedPopups::AddText(button, "PriceTitle", {0, 24}, {400, 44}, 28);
  auto& coin = SharedPopups::AddImage(button, "Gold", {-90, -24}, {40, 40});
  coin.raycastTarget = false;
  if (Kestovar::Config* config = Kestovar::Config::Instance())
    coin.sprite(config->GetIngameImg("Ingame_Icon_Goods_GameMoney"));
  bar.priceText = &SharedPopups::AddText(button, "PriceText", {20, -24}, {200, 44}, 28);
  engine::GameObject& dot = SharedPopups::AddBox(button, "Reddot", {190, 45}, {36, 36});
  dot.AddComponent<engine::ui::Image>().color({0.9f, 0.2f, 0.2f, 1});
  bar.reddot = &dot;
  // Hidden until a recount or a tutorial change decides otherwise.
  dot.SetActive(false);
  // The prototype runs Build again under the given parent with the same name, so each bar made
  // this way gets references to its own children. Without a parent it yields nothing.
  view.SetPrototype([name](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), name);
  });
  return view;
}
