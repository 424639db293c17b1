/*
 * Shows the upgrade level of one unit line with the price of the next level, and sells that level.
 * Set binds the card to a line and subscribes to its level; each reported level runs
 * OnChangeLevel, which works out the price, the limit and the maximum that the button and
 * OnClickUpgrade rely on. A purchase pays and raises the level in the player's data and leaves the
 * redrawing to that subscription. In tutorial mode the button follows the gold instead of the
 * limit, through a second subscription with its own lifetime.
 */
#include "village/ItemCardButtonUpgrade.h"

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "core/effects/BarracksLvUpEffect.h"
#include "core/effects/EffectSystem.h"
#include "data/player/BarracksData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUpgrade.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Delay.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/CardCommon.h"
#include "village/CurrentVillage.h"
#include "village/InGameBarracks.h"
#include "village/InGameStage.h"
#include "village/WidgetLooks.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
namespace Card = Kestovar::CardCommon;

namespace {

Kestovar::Config* Looks() {
  return Kestovar::Config::Instance();
}

// Null without a stage or without upgrade data; callers have to test it.
UpgradeData* Upgrades() {
  StageData* stage = PlayerContext::Stage();
  return stage ? stage->UpgradeData.get() : nullptr;
}

std::string TitleOf(int line) {
  return SharedPopups::Text(engine::Format("str_barracks_title_{0}", line));
}

}  // namespace

void ItemCardButtonUpgrade::Awake() {
  engine::Ref<ItemCardButtonUpgrade> self(this);
  if (ButtonPressed* button = upBtn.get())
    button->OnPressed = [self] {
      if (ItemCardButtonUpgrade* card = self.get()) card->OnClickUpgrade();
    };
  if (engine::ui::Button* button = lockBtn.get())
    button->onClick.AddListener([self] {
      if (ItemCardButtonUpgrade* card = self.get()) card->OnClickLock();
    });
  // The UI system is looked up with Find before it is used, here and in OnDestroy, which takes
  // this registration back.
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<Kestovar::UISystem>())
    root->UISystem().AddLocalizeRefresh(this);
  // Prepared here so that a purchase finds its effect text ready; RefreshText builds it again.
  BuildEffectString();
}

void ItemCardButtonUpgrade::OnEnable() {
  Card::RefreshButtonAtEndOfFrame(*this, upBtn);
}

void ItemCardButtonUpgrade::OnDisable() {
  // A hidden card follows the level again only after its next Set.
  disposables.Clear();
}

void ItemCardButtonUpgrade::OnDestroy() {
  // The tutorial subscription is dropped here or when the tutorial check is switched off, not in
  // OnDisable, so it outlasts a hidden panel.
  disposables.Clear();
  tutoDispose.Clear();
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<Kestovar::UISystem>())
    root->UISystem().RemoveLocalizeRefresh(this);
}

void ItemCardButtonUpgrade::BuildEffectString() {
  levelUpEfcString = SharedPopups::Text("str_atk_up") + "\n" + SharedPopups::Text("str_hp_up");
}

// The old subscription goes first; otherwise a second Set would leave two, and the card would
// still hear the line it showed before.
void ItemCardButtonUpgrade::Set(int t) {
  // 1.
  disposables.Clear();
  prop = t;
  // 2. A line without a barracks record has nothing to upgrade either.
  StageData* stage = PlayerContext::Stage();
  auto record = stage ? stage->GetBarracks(t) : nullptr;
  // Unlike a missing level property, a closed line does not end Set: the level is still followed
  // beneath the cover.
  Kestovar::Utility::SetActiveCheck(lockObj.get(), !record || !record->IsOpend);
  // 3.
  if (!initBase) {
    // Done at the first Set only, so the belt, the icon and the range of the bar stay those of the
    // line the card was given first.
    initBase = true;
    Kestovar::Config* config = Looks();
    if (engine::ui::Image* belt = typeBeltImage.get(); belt && config)
      belt->color(config->GetPropertyColor(static_cast<Kestovar::Config::UnitPropertyType>(prop)));
    auto basics = PlayerContext::Table<Kestovar::BarracksBasic>();
    if (auto row = basics ? basics->GetData(t) : nullptr)
      if (engine::ui::Image* icon = typeIconImage.get(); icon && config)
        icon->sprite(config->GetDynamicImg(row->barracks_icon()));
    if (engine::ui::Text* text = typeText.get()) text->text(TitleOf(t));
    auto levels = PlayerContext::Table<Kestovar::BarracksUpgrade>();
    // Takes the last row's level as the highest, so the table has to be in ascending order. An
    // empty or missing table gives 0, and the card then stands at its maximum.
    maxLevel = levels && !levels->DataList().empty() && levels->DataList().back()
                   ? levels->DataList().back()->level()
                   : 0;
    if (engine::ui::Slider* slider = levelSlider.get()) {
      // The bar runs from 0 to the last level, so OnChangeLevel can set the level itself as the
      // value: level 10 of 50 fills a fifth.
      slider->minValue(0);
      slider->maxValue(static_cast<float>(maxLevel));
    }
  }
  // 4.
  UpgradeData* upgrades = Upgrades();
  engine::rx::ReactiveProperty<int>* level = upgrades ? upgrades->GetLevelProperty(prop) : nullptr;
  if (!level) return;
  engine::Ref<ItemCardButtonUpgrade> self(this);
  // Set writes no level or price itself; both come from OnChangeLevel, which this class runs only
  // through this subscription.
  disposables.Add(level->Subscribe([self](const int& value) {
    if (ItemCardButtonUpgrade* card = self.get()) card->OnChangeLevel(value);
  }));
}

// Rows are looked up by the level they lead to. With a last level of 30, level 29 takes its price
// from row 30, while level 30 has no next row and shows the maximum. If row 30 were missing, level
// 29 would log a warning and show the maximum as well.
void ItemCardButtonUpgrade::OnChangeLevel(int level) {
  Kestovar::Config* config = Looks();
  auto levels = PlayerContext::Table<Kestovar::BarracksUpgrade>();
  auto next = levels && level < maxLevel ? levels->GetData(level + 1) : nullptr;
  if (level < maxLevel && !next)
    KvLog::LogWarning("ItemCardButtonUpgrade: no upgrade row for level " + std::to_string(level + 1) +
                      " of line " + std::to_string(prop) + "; the line stands at its maximum");
  // 1. A missing next row ends the line where it stands.
  isMaxLevel = level >= maxLevel || !next;
  // The button and the maximum notice occupy the same place, so exactly one of them is meant to
  // show.
  Kestovar::Utility::SetActiveCheck(upBtn ? &upBtn->gameObject() : nullptr, !isMaxLevel);
  Kestovar::Utility::SetActiveCheck(maxObj.get(), isMaxLevel);
  auto draw = [&](const char* fill) {
    if (engine::ui::Image* image = levelSliderFillImage.get(); image && config)
      image->color(config->GetImageColor(fill));
    if (engine::ui::Slider* slider = levelSlider.get()) slider->value(static_cast<float>(level));
    if (engine::ui::Text* text = levelText.get()) text->text(SharedPopups::Format("str_lv2", level));
  };
  // 2.
  if (isMaxLevel) {
    // An earlier level may have left the limit notice on, and this branch returns before the limit
    // is worked out again.
    Kestovar::Utility::SetActiveCheck(limitObj.get(), false);
    draw("ProgressFill_Max");
    return;
  }
  // 3.
  draw("ProgressFill_Normal");
  Kestovar::Utility::SetActiveCheck(priceObj.get(), true);
  Kestovar::Utility::SetActiveCheck(limitObj.get(), false);
  // The next row is certain to exist here, since a missing one has already ended in the maximum
  // branch.
  price = next->cost();
  if (engine::ui::Text* text = priceText.get()) text->text(Kestovar::Utility::CalculateMoneyToString(price));
  // 4.
  isLimit = ProjectUtility::IsUpgradeLimit(prop, level);
  // While the tutorial holds the card the notice still follows the limit, but the button is left
  // to the gold.
  Kestovar::Utility::SetActiveCheck(limitObj.get(), isLimit);
  // 5. The gold is the press's business, not the button's.
  if (!isTutorialMode)
    if (ButtonPressed* button = upBtn.get()) button->Interactable(!isLimit);
}

// Gold equal to the price is enough: at a price of 100, 99 brings the toast and 100 buys.
void ItemCardButtonUpgrade::OnClickUpgrade() {
  // 1.
  if (Card::Gold() < price) {
    Card::Toast("str_gold_lack_toast");
    return;
  }
  // Looked up before the gold is taken, so a press without upgrade data costs nothing.
  UpgradeData* upgrades = Upgrades();
  if (!upgrades) return;
  // 2.
  Card::AddGold(-price);
  // The raise comes after the payment because a reported level makes OnChangeLevel overwrite price
  // with the cost of the level after it.
  upgrades->IncreaseLevel(prop, 1);
  // The level is read after the raise, so going from 4 to 5 is reported as 5.
  Card::SendEvent("m_unit_upgrade",
                  {KvParameter("stage", Card::HighStageNum()), KvParameter("unit_type", prop),
                   KvParameter("lv", upgrades->GetLevel(prop))});
  InGameStage* village = Kestovar::CurrentStage();
  InGameBarracks* barracks = village ? village->GetBarracksByIdx(prop) : nullptr;
  GameRoot* root = GameRoot::Instance();
  // The effect is only for show: without a barracks in the village the upgrade still counts.
  if (barracks && root) {
    // Copied so that the effect's callback does not need the card.
    const std::string text = levelUpEfcString;
    root->EffectSystem().MultiPlay<BarracksLvUpEffect>(barracks->transform().position(),
                                                       [text](BarracksLvUpEffect* effect) {
                                                         if (effect) effect->SetString(text);
                                                       });
  }
  // Comes last, when gold and level both have their new values.
  Card::UpdateNotification(NotificationCategory::UnitUpgrade);
}

void ItemCardButtonUpgrade::OnClickLock() {
  Card::Toast("str_barracks_open_toast");
}

// Asks for the cover's own active flag, so hiding the panel around it does not change the answer.
// A card at its maximum counts as locked too; one held back only by the limit does not.
bool ItemCardButtonUpgrade::IsLock() const {
  return (lockObj && lockObj->activeSelf()) || isMaxLevel;
}

engine::Transform* ItemCardButtonUpgrade::GetUpBtnTrans() const {
  return upBtn ? &upBtn->transform() : nullptr;
}

// Looks at the gold alone and overrides what the limit decided, so it belongs to tutorial mode. At
// a price of 100, 100 gold enables the button and 99 disables it.
void ItemCardButtonUpgrade::FollowGold(const engine::BigInteger& gold) {
  if (ButtonPressed* button = upBtn.get()) button->Interactable(price <= gold);
}

void ItemCardButtonUpgrade::TutorialDisableCheck(bool on) {
  if (!on) {
    // Goes back to the limit worked out at the last level change, which was kept up to date during
    // the tutorial.
    if (ButtonPressed* button = upBtn.get()) button->Interactable(!isLimit);
    tutoDispose.Clear();
    isTutorialMode = false;
    return;
  }
  // Set before subscribing, so that a level change from here on no longer sets the button by the
  // limit.
  isTutorialMode = true;
  engine::Ref<ItemCardButtonUpgrade> self(this);
  if (IUserDataMode* mode = PlayerContext::Mode())
    tutoDispose.Add(mode->Money().Subscribe([self](const engine::BigInteger& gold) {
      if (ItemCardButtonUpgrade* card = self.get()) card->FollowGold(gold);
    }));
  // The panel may still be setting the card up this frame; the gold decides again once it has. A card
  // hidden meanwhile has nothing to decide.
  if (gameObject().activeInHierarchy())
    engine::Delay::AfterFrames(*this, 2, [self] {
      // Reads the gold and the price as they are two frames later, not as they were at the call.
      if (ItemCardButtonUpgrade* card = self.get()) card->FollowGold(Card::Gold());
    });
}

void ItemCardButtonUpgrade::RefreshText() {
  BuildEffectString();
  // Uses the line from the last Set, so the title can be rewritten without another Set.
  if (engine::ui::Text* text = typeText.get()) text->text(TitleOf(prop));
}

// As later children lie over earlier ones, the closed-barracks cover is added last. The limit and
// maximum notices and that cover start hidden, and Set or OnChangeLevel brings them up.
engine::GameObject& ItemCardButtonUpgrade::Build(engine::GameObject& parent, const std::string& name) {
  const engine::Vector2 size{300, 420};
  engine::GameObject& view = SharedPopups::AddBox(parent, name, {0, 0}, size);
  view.AddComponent<engine::ui::Image>().color({0.93f, 0.89f, 0.8f, 1});
  auto& card = view.AddComponent<ItemCardButtonUpgrade>();
  card.typeBeltImage = &SharedPopups::AddImage(view, "TypeBeltImage", {0, 180}, {300, 60});
  card.typeText = &SharedPopups::AddText(view, "TypeText", {20, 180}, {240, 48}, 26);
  card.typeIconImage = &SharedPopups::AddImage(view, "TypeIconImage", {-110, 180}, {52, 52});
  card.levelText = &SharedPopups::AddText(view, "LevelText", {0, 90}, {260, 44}, 30);
  // The level bar: its fill stretches with the value.
  engine::GameObject& bar = SharedPopups::AddBox(view, "LevelSlider", {0, 30}, {260, 28});
  bar.AddComponent<engine::ui::Image>().color({0.25f, 0.22f, 0.2f, 1});
  auto& fillImage = SharedPopups::AddImage(bar, "Fill", {0, 0}, {260, 28});
  auto& slider = SharedPopups::AddSlider(fillImage);
  // The bar only displays the level; the player cannot drag it.
  slider.interactable(false);
  card.levelSlider = &slider;
  card.levelSliderFillImage = &fillImage;
  // The hold-to-repeat button with the next level's price.
  engine::GameObject& up = SharedPopups::AddBox(view, "UpBtn", {0, -120}, {260, 90});
  auto& plate = up.AddComponent<engine::ui::Image>();
  plate.color({0.3f, 0.55f, 0.85f, 1});
  auto& animator = up.AddComponent<engine::anim::Animator>();
  animator.controller = Kestovar::WidgetLooks::ButtonController();
  Kestovar::WidgetLooks::TintWithState(animator, plate);
  card.upBtn = &up.AddComponent<ButtonPressed>();
  // A child of the button, so the price disappears with it at the maximum.
  engine::GameObject& priceBox = SharedPopups::AddBox(up, "PriceObj", {0, 0}, {240, 60});
  auto& coin = SharedPopups::AddImage(priceBox, "Gold", {-80, 0}, {40, 40});
  coin.raycastTarget = false;
  if (Kestovar::Config* config = Looks()) coin.sprite(config->GetIngameImg("Ingame_Icon_Goods_GameMoney"));
  card.priceText = &SharedPopups::AddText(priceBox, "PriceText", {20, 0}, {180, 48}, 28);
  card.priceObj = &priceBox;
  engine::GameObject& limit = SharedPopups::AddBox(view, "LimitObj", {0, -40}, {280, 40});
  auto& limitText = SharedPopups::AddText(limit, "Text", {0, 0}, {280, 40}, 22);
  limitText.text(SharedPopups::Text("str_limit"));
  card.limitObj = &limit;
  limit.SetActive(false);
  engine::GameObject& max = SharedPopups::AddBox(view, "MaxObj", {0, -120}, {260, 90});
  max.AddComponent<engine::ui::Image>().color({1, 0.7f, 0.0f, 1});
  SharedPopups::AddText(max, "Text", {0, 0}, {240, 60}, 32).text(SharedPopups::Text("str_max"));
  card.maxObj = &max;
  max.SetActive(false);
  // The closed-barracks cover takes every press.
  engine::GameObject& lock = SharedPopups::AddBox(view, "LockObj", {0, 0}, size);
  lock.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.6f});
  // The button spans the whole cover, so a press anywhere on a closed line brings the toast from
  // OnClickLock.
  card.lockBtn = &lock.AddComponent<engine::ui::Button>();
  auto& padlock = SharedPopups::AddImage(lock, "LockIcon", {0, 0}, {90, 90});
  padlock.raycastTarget = false;
  if (Kestovar::Config* config = Looks()) padlock.sprite(config->GetCommonImg("Bottom_Icon_Lock"));
  card.lockObj = &lock;
  lock.SetActive(false);
  // Builds another card from scratch under the given parent, with its own references and the same
  // name; a null parent gives an empty reference.
  view.SetPrototype([name](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), name);
  });
  return view;
}
