/*
 * Shows one unit of one barracks line as a card and turns presses on it into purchases. Set picks
 * one of three looks (closed barracks, unresearched unit, unit for sale) and leaves behind the
 * price, lock and indices that the click handlers read later, so a card has to be Set before a
 * press means anything. A press on an unlocked card goes through the checks in OnClickCard to
 * UnitPurchase, whose callback puts the unit into the village or the subjugation army. A press on
 * the research cover opens the laboratory at that unit. Build makes the object tree and fills the
 * references that Awake wires.
 */
#include "village/ItemCardButtonUnit.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/BarracksData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/CardCommon.h"
#include "village/CurrentVillage.h"
#include "village/InGameBarracks.h"
#include "village/InGameBeggar.h"
#include "village/InGameFocusArrow.h"
#include "village/InGameStage.h"
#include "village/PopupLab.h"
#include "village/UnitPurchase.h"
#include "village/WidgetLooks.h"

using Kestovar::PlayerContext;
namespace Card = Kestovar::CardCommon;

namespace {

// May be null, so callers test it before asking for a sprite.
Kestovar::Config* Looks() {
  return Kestovar::Config::Instance();
}

}  // namespace

void ItemCardButtonUnit::Awake() {
  engine::Ref<ItemCardButtonUnit> self(this);
  // Wires only the buttons whose references are filled by the time Awake runs; a missing one is
  // skipped.
  if (ButtonPressed* button = cardBtn.get())
    button->OnPressed = [self] {
      if (ItemCardButtonUnit* card = self.get()) card->OnClickCard();
    };
  // The whole cover and the small button on it share one handler, so a press on either does the
  // same.
  for (const auto& lock : {lockBtn, lockDisplayBtn}) {
    if (engine::ui::Button* button = lock.get())
      button->onClick.AddListener([self] {
        if (ItemCardButtonUnit* card = self.get()) card->OnClickLock();
      });
  }
}

void ItemCardButtonUnit::OnEnable() {
  Card::RefreshButtonAtEndOfFrame(*this, cardBtn);
}

// Subjugation and barracks are written before any early return, the unit and line indices only
// once the barracks is known not to be closed. After the closed-barracks return the card therefore
// still holds the unit, price and lock of the Set before.
void ItemCardButtonUnit::Set(int uid, int bid, bool isSubjugation) {
  // 1.
  subjugation = isSubjugation;
  InGameStage* village = Kestovar::CurrentStage();
  barracks = village ? village->GetBarracksByIdx(bid) : nullptr;
  // 2. A closed barracks shows its cover over whatever the card showed before.
  StageData* stage = PlayerContext::Stage();
  // Without a record this step is skipped: the cover keeps its state and the unit is drawn as
  // usual.
  if (auto record = stage ? stage->GetBarracks(bid) : nullptr) {
    Kestovar::Utility::SetActiveCheck(barrackLockObj.get(), !record->IsOpend);
    if (!record->IsOpend) {
      const char* look = bid == 3   ? "Dynamic_Icon_Barracks_DefenseLock"
                         : bid == 2 ? "Dynamic_Icon_Barracks_FarLock"
                                    : nullptr;
      if (engine::ui::Image* image = barracksLookImage.get(); image && look && Looks())
        image->sprite(Looks()->GetDynamicImg(look));
      return;
    }
  }
  // 3.
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto row = table ? table->GetData(uid) : nullptr;
  unitIdx = uid;
  barracksIdx = bid;
  if (!row) {
    KvLog::LogWarning("ItemCardButtonUnit: unit " + std::to_string(uid) +
                      " has no row; the card stays locked");
    // The lock makes OnClickCard return at once, so the price left by an earlier unit cannot be
    // charged for this one.
    isLock = true;
    Kestovar::Utility::SetActiveCheck(lockObj.get(), true);
    Kestovar::Utility::SetActiveCheck(infoObj.get(), false);
    return;
  }
  UpgradeData* upgrades = stage ? stage->UpgradeData.get() : nullptr;
  // 4.
  if (engine::ui::Image* icon = propIcon.get(); icon && Looks())
    icon->sprite(Looks()->GetBarracksIconImage(bid));
  // 5.
  const int max = row->barracks_upgrade_max_level();
  // Without upgrade data the line counts as level 0.
  const int level = upgrades ? upgrades->GetLevel(bid) : 0;
  if (engine::ui::Text* text = levelText.get())
    text->text(engine::Format("{0}/{1}", ProjectUtility::GetUnitUpgradeText(level, max), max));
  // 6.
  if (engine::ui::Image* image = unitImage.get(); image && Looks())
    image->sprite(Looks()->GetUnitBodyImg(row->unit_icon()));
  // 7.
  price = ProjectUtility::GetUnitPrice(row.get(), bid);
  if (engine::ui::Text* text = priceText.get()) text->text(Kestovar::Utility::CalculateMoneyToString(price));
  // 8.
  isLock = !(upgrades && upgrades->IsResearchComplete(uid));
  // Missing upgrade data also counts as not researched, so the cover shows then too.
  Kestovar::Utility::SetActiveCheck(lockObj.get(), isLock);
  // The cover shows for an unresearched unit in either case, but its buttons react only once
  // tutorial "8" is cleared.
  const bool leadsToLab = isLock && Card::TutorialCleared("8");
  for (const auto& lock : {lockBtn, lockDisplayBtn})
    if (engine::ui::Button* button = lock.get()) button->interactable(leadsToLab);
  Kestovar::Utility::SetActiveCheck(infoObj.get(), !isLock);
  // 9.
  const int sp = ProjectUtility::GetUnitSp(row->idx(), 1);
  // The part of the strength above the unit's base. With a strength of 120 and a base of 100 the
  // gain is 20 and is added in brackets; at 100 against 100 it is 0 and the strength stands alone.
  const int gain = sp - ProjectUtility::GetUnitBaseSp(row.get());
  std::string strength = Kestovar::Utility::CalculateStatToString(engine::BigInteger(sp));
  if (gain >= 1)
    strength +=
        Kestovar::GainText("(+" + Kestovar::Utility::CalculateStatToString(engine::BigInteger(gain)) + ")");
  if (engine::ui::Text* text = spText.get()) text->text(strength);
}

// Lock, gold and free places are checked in that order, and each refusal returns before clickEvent
// and Start. Gold equal to the price is enough: at a price of 50, 49 is refused and 50 goes on.
void ItemCardButtonUnit::OnClickCard() {
  // 1.
  if (isLock) return;
  // 2.
  if (Card::Gold() < price) {
    Card::Toast("str_gold_lack_toast");
    Card::PlaySound("ui_vorel_basic_btn");
    return;
  }
  // 3. Units already paid for and still walking hold their places.
  if (Kestovar::UnitPurchase::FreePlaces(subjugation) <= 0) {
    Card::Toast("str_max_unit_toast");
    Card::PlaySound("ui_vorel_basic_btn");
    return;
  }
  // 4.
  if (clickEvent) clickEvent();
  // The callback runs later, when the card may already be Set to another unit, so the purchase
  // carries its own copies instead of reading the card's fields.
  const int unit = unitIdx;
  const int bid = barracksIdx;
  const bool toSubjugation = subjugation;
  engine::Ref<InGameBarracks> floor = barracks;
  // This method takes no gold itself; the price goes to Start along with the callback.
  Kestovar::UnitPurchase::Start(unit, bid, toSubjugation, price,
                                [unit, bid, toSubjugation, floor](InGameBeggar& walker) {
                                  // 5.
                                  if (InGameBarracks* building = floor.get()) building->ClickAniTween();
                                  // Stays false when the mode, the army or the stage is not there
                                  // at the time the walker reports.
                                  bool onGround = false;
                                  if (toSubjugation) {
                                    IUserDataMode* mode = PlayerContext::Mode();
                                    if (SubjugationData* army = mode ? mode->Subjugation().get() : nullptr)
                                      onGround = army->AddUnit(unit, bid, true);
                                  } else if (StageData* stage = PlayerContext::Stage()) {
                                    onGround = stage->AddUnit(unit, bid, true);
                                  }
                                  // Hands the result of AddUnit to the walker, so it has to come
                                  // after the unit was added.
                                  walker.IsGroundUnit(onGround);
                                  Card::PlaySound("effect_vorel_product");
                                });
}

void ItemCardButtonUnit::OnClickLock() {
  if (!isLock) return;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  const int unit = unitIdx;
  const int page = barracksIdx;
  root->UISystem().OpenUI<PopupLab>([unit, page](PopupLab& lab) {
    // The laboratory is told the barracks line first; the unit is looked for later, in the show
    // hook.
    lab.Init(page);
    engine::Ref<PopupLab> popup(&lab);
    // Assigning the hook would drop one that is already set, so the earlier one is moved out and
    // called first.
    auto earlier = std::move(lab.OnUIShowBefore);
    lab.OnUIShowBefore = [earlier, popup, unit] {
      if (earlier) earlier();
      // The hook runs after this handler has set it, so the popup and the game root are looked up
      // again here.
      PopupLab* shown = popup.get();
      GameRoot* game = GameRoot::Instance();
      if (!shown || !game) return;
      // The focus comes before the node is asked for, so the arrow gets the node as it stands
      // after focusing.
      shown->FocusTarget(unit);
      engine::Ref<engine::Transform> node = shown->GetUnitNodePos(unit);
      // Without a node there is no arrow, but the laboratory still opens.
      if (!node) return;
      game->UISystem().LoadFloatingUI<InGameFocusArrow>(
          [node](InGameFocusArrow& arrow) {
            if (node) arrow.Init(node.get(), true, 30, true);
          },
          false);
    };
  });
}

// Later children lie over earlier ones, so the order of the blocks matters: body and price first,
// then the research cover, then the closed-barracks cover.
engine::GameObject& ItemCardButtonUnit::Build(engine::GameObject& parent, const std::string& name) {
  using Kestovar::SharedPopups;
  const engine::Vector2 size{300, 420};
  engine::GameObject& view = SharedPopups::AddBox(parent, name, {0, 0}, size);
  auto& plate = view.AddComponent<engine::ui::Image>();
  plate.color({0.93f, 0.89f, 0.8f, 1});
  auto& card = view.AddComponent<ItemCardButtonUnit>();
  Kestovar::Config* config = Looks();
  // The hold-to-repeat press is the card itself.
  auto& animator = view.AddComponent<engine::anim::Animator>();
  animator.controller = Kestovar::WidgetLooks::ButtonController();
  Kestovar::WidgetLooks::TintWithState(animator, plate);
  card.cardBtn = &view.AddComponent<ButtonPressed>();
  auto& body = SharedPopups::AddImage(view, "UnitImage", {0, 60}, {180, 220});
  // Pictures on the card take no raycasts, so a press on them reaches the card behind.
  body.raycastTarget = false;
  card.unitImage = &body;
  auto& icon = SharedPopups::AddImage(view, "PropIcon", {-110, 170}, {56, 56});
  icon.raycastTarget = false;
  card.propIcon = &icon;
  engine::GameObject& info = SharedPopups::AddBox(view, "InfoObj", {0, -80}, {280, 80});
  card.infoObj = &info;
  card.levelText = &SharedPopups::AddText(info, "LevelText", {0, 20}, {280, 36}, 26);
  card.spText = &SharedPopups::AddText(info, "SpText", {0, -20}, {280, 36}, 26);
  engine::GameObject& priceBox = SharedPopups::AddBox(view, "Price", {0, -170}, {260, 56});
  priceBox.AddComponent<engine::ui::Image>().color({0.3f, 0.55f, 0.85f, 1});
  auto& coin = SharedPopups::AddImage(priceBox, "Gold", {-90, 0}, {40, 40});
  coin.raycastTarget = false;
  if (config) coin.sprite(config->GetIngameImg("Ingame_Icon_Goods_GameMoney"));
  card.priceText = &SharedPopups::AddText(priceBox, "PriceText", {20, 0}, {180, 48}, 28);
  // The research cover: both of its buttons lead to the laboratory.
  engine::GameObject& lock = SharedPopups::AddBox(view, "LockObj", {0, 0}, size);
  lock.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.55f});
  card.lockObj = &lock;
  card.lockDisplayBtn = &lock.AddComponent<engine::ui::Button>();
  engine::ui::Text* label = nullptr;
  card.lockBtn = &SharedPopups::AddButton(lock, "LockBtn", {0, -170}, {200, 60}, &label);
  if (label) label->text("?");
  auto& padlock = SharedPopups::AddImage(lock, "LockIcon", {0, 40}, {90, 90});
  padlock.raycastTarget = false;
  if (config) padlock.sprite(config->GetCommonImg("Bottom_Icon_Lock"));
  // The closed-barracks cover, above everything and taking every press.
  engine::GameObject& closed = SharedPopups::AddBox(view, "BarrackLockObj", {0, 0}, size);
  closed.AddComponent<engine::ui::Image>().color({0.2f, 0.2f, 0.2f, 0.85f});
  auto& look = SharedPopups::AddImage(closed, "BarracksLookImage", {0, 0}, {200, 200});
  look.raycastTarget = false;
  if (config) look.sprite(config->GetDynamicImg("Dynamic_Icon_Barracks_Near"));
  card.barracksLookImage = &look;
  card.barrackLockObj = &closed;
  // Hidden until Set finds a barracks record that is not open.
  closed.SetActive(false);
  // A further card is built afresh under the given parent with the same name, so its references
  // point to its own children. A null parent gives an empty reference.
  view.SetPrototype([name](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), name);
  });
  return view;
}
