/*
 * Runs the farm's two purchase cards, one that adds a farmer and one that raises the farm's level,
 * both paid in energy. Init picks the kind and subscribes to the farm state and the energy; each
 * change of order or level looks up the row of the next purchase and goes through ShowLevel and
 * ShowRow, or through ShowMax when there is no such row. These set isMaxLevel, isLimit and price,
 * on which the red dot and OnClickCard rely. A click does not redraw the card itself: it charges
 * and changes the FarmData, and the subscriptions bring the new values back.
 */
#include "village/ItemCardButtonFarm.h"

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "core/effects/BarracksLvUpEffect.h"
#include "core/effects/EffectSystem.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Era.h"
#include "data/tables/Farm.h"
#include "data/tables/FarmUpgrade.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/IAnalytics.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/CurrentVillage.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameStage.h"
#include "village/WidgetLooks.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Stays silent when the SoundPlayer asset cannot be found.
void PlaySound(const char* key) {
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound(key);
}

bool TutorialRuns() {
  GameRoot* root = GameRoot::Instance();
  TutorialSystem* tutorial = root ? root->Find<TutorialSystem>() : nullptr;
  return tutorial && tutorial->IsActive("");
}

int Energy() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Material().Value() : 0;
}

// Falls back to era 1, so without an era state the rows of group 1 stay open and those of later
// groups are limited.
int CurrentEra() {
  StageData* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEra : 1;
}

// Find is asked before the accessor is used, so an event is dropped quietly when there is no
// plugin system.
void SendEvent(const std::string& name, const std::vector<KvParameter>& args) {
  GameRoot* root = GameRoot::Instance();
  if (root && root->Find<PluginSystem>())
    root->PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, name, args);
}

engine::Color FillColour(bool max) {
  Kestovar::Config* config = Kestovar::Config::Instance();
  return config ? config->GetImageColor(max ? "ProgressFill_Max" : "ProgressFill_Normal")
                : engine::Color::white;
}

}  // namespace

void ItemCardButtonFarm::Awake() {
  // 1.
  engine::Ref<ItemCardButtonFarm> self(this);
  if (ButtonPressed* button = cardBtn.get())
    button->OnPressed = [self] {
      if (ItemCardButtonFarm* card = self.get()) card->OnClickCard();
    };
  if (engine::ui::Slider* slider = levelSlider.get()) slider->minValue(1);
  // Serves as the place of the level-up effect. With no stage at this moment it stays empty, and
  // OnClickCard plays the effect at the origin.
  if (InGameStage* stage = Kestovar::CurrentStage())
    if (InGameBarracksFarm* farm = stage->BarracksFarm()) farmTrans = farm->GetBaseTrans();
  GameRoot* root = GameRoot::Instance();
  // Bound to the component by AddTo and not put in disposables: Init clears those, and this
  // subscription has to survive a change of card kind.
  if (TutorialSystem* tutorial = root ? root->Find<TutorialSystem>() : nullptr)
    tutorial->IsActiveTutoProperty
        .Subscribe([self](const bool& active) {
          if (ItemCardButtonFarm* card = self.get()) card->OnChangeTuto(active);
        })
        .AddTo(*this);
}

void ItemCardButtonFarm::OnDestroy() {
  disposables.Clear();
}

// May be called again to change the kind of card. The old subscriptions are dropped first, or a
// level change would go on redrawing a farmer card. isLimit is reset here because ShowMax does not
// touch it.
void ItemCardButtonFarm::Init(bool isFarmer) {
  // 2.
  isLimit = false;
  isFarmerCard = isFarmer;
  disposables.Clear();
  if (isFarmer)
    InitFarmer();
  else
    InitLevel();
}

void ItemCardButtonFarm::InitFarmer() {
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  // The last row is taken for the highest order, so the table has to be sorted by order. An empty
  // or absent table gives an upgradeMax of 0.
  auto farms = PlayerContext::Table<Kestovar::Farm>();
  // 3.
  upgradeMax = farms && !farms->DataList().empty() ? farms->DataList().back()->order() : 0;
  if (engine::ui::Slider* slider = levelSlider.get()) slider->maxValue(static_cast<float>(upgradeMax));
  // Without the player's data the card gets its slider range but no subscriptions and no texts.
  if (!stage || !stage->FarmState || !stage->EraState || !mode) return;
  engine::Ref<ItemCardButtonFarm> self(this);
  disposables.Add(stage->FarmState->NextOrderProperty.Subscribe([self](const int& order) {
    if (ItemCardButtonFarm* card = self.get()) card->OnChangeOrder(order);
  }));
  disposables.Add(stage->EraState->CurrentEraProperty.Subscribe([self](const int& era) {
    if (ItemCardButtonFarm* card = self.get()) card->OnChangeEra(era);
  }));
  disposables.Add(mode->Material().Subscribe([self](const int& energy) {
    if (ItemCardButtonFarm* card = self.get()) card->OnChangeMaterial(energy);
  }));
  // Draws the card from the current order right away, so it does not depend on whether subscribing
  // reports a first value.
  OnChangeOrder(stage->FarmState->NextOrder);
}

void ItemCardButtonFarm::InitLevel() {
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  // The rule of the farmer table holds here too: the last row must carry the highest level.
  auto levels = PlayerContext::Table<Kestovar::FarmUpgrade>();
  // 4.
  upgradeMax = levels && !levels->DataList().empty() ? levels->DataList().back()->level() : 0;
  if (engine::ui::Slider* slider = levelSlider.get()) slider->maxValue(static_cast<float>(upgradeMax));
  if (engine::ui::Image* image = icon.get())
    if (Kestovar::Config* config = Kestovar::Config::Instance())
      image->sprite(config->GetDynamicImg("Dynamic_Icon_Farm"));
  if (!stage || !stage->FarmState || !mode) return;
  engine::Ref<ItemCardButtonFarm> self(this);
  disposables.Add(stage->FarmState->LevelProperty.Subscribe([self](const int& level) {
    if (ItemCardButtonFarm* card = self.get()) card->OnChangeLevel(level);
  }));
  disposables.Add(mode->Material().Subscribe([self](const int& energy) {
    if (ItemCardButtonFarm* card = self.get()) card->OnChangeMaterial(energy);
  }));
  OnChangeLevel(stage->FarmState->Level);
}

// The era is padded to two digits, so era 3 asks for Unit_W_Miner_03 and era 12 for
// Unit_W_Miner_12.
void ItemCardButtonFarm::OnChangeEra(int era) {
  // 5.
  if (engine::ui::Image* image = icon.get())
    if (Kestovar::Config* config = Kestovar::Config::Instance())
      image->sprite(config->GetUnitBodyImg(engine::Format("Unit_W_Miner_{0:00}", era)));
}

// Reached when the next purchase has no row, which includes a missing table. isMaxLevel makes
// OnClickCard return at once, so price may keep its old value. With an upgradeMax of 20 the text
// is 20/20 on both kinds of card.
void ItemCardButtonFarm::ShowMax() {
  isMaxLevel = true;
  Kestovar::Utility::SetActiveCheck(priceObj.get(), false);
  Kestovar::Utility::SetActiveCheck(limitObj.get(), false);
  Kestovar::Utility::SetActiveCheck(maxObj.get(), true);
  if (engine::ui::Text* text = priceText.get()) text->text(SharedPopups::Text("str_max"));
  if (engine::ui::Slider* slider = levelSlider.get()) slider->value(slider->maxValue());
  if (engine::ui::Text* text = levelText.get()) text->text(engine::Format("{0}/{1}", upgradeMax, upgradeMax));
  if (engine::ui::Image* fill = levelSliderFill.get()) fill->color(FillColour(true));
}

// Must follow ShowLevel, since CommonLook and CheckRedDot read the isMaxLevel set there. The cost
// is kept in price for the red dot and for the charge in OnClickCard; a cost of 0 is shown as
// free.
void ItemCardButtonFarm::ShowRow(int cost, int eraGroup) {
  price = cost;
  if (engine::ui::Text* text = priceText.get())
    text->text(price == 0 ? SharedPopups::Text("str_free") : std::to_string(price));
  // A row of era group 3 is limited in era 2 and opens in era 3, as equal eras pass. The era's
  // name is kept for the toast that a click on a limited card opens.
  isLimit = CurrentEra() < eraGroup;
  if (isLimit) {
    auto eras = PlayerContext::Table<Kestovar::Era>();
    auto row = eras ? eras->GetData(eraGroup) : nullptr;
    limitEraName = row ? SharedPopups::Text(row->name()) : std::string();
  }
  CommonLook();
  CheckRedDot();
}

// The order is that of the next farmer to buy, so order - 1 are owned already. With an upgradeMax
// of 20, order 6 shows 5/20 and the price of row 6, while order 21 has no row and goes to ShowMax.
void ItemCardButtonFarm::OnChangeOrder(int order) {
  // 6.
  auto farms = PlayerContext::Table<Kestovar::Farm>();
  auto row = farms ? farms->GetData(order) : nullptr;
  if (!row) {
    ShowMax();
    return;
  }
  if (engine::ui::Text* text = levelText.get()) text->text(engine::Format("{0}/{1}", order - 1, upgradeMax));
  ShowLevel(order - 1);
  ShowRow(row->cost_value(), row->era_gourp());
}

// The level is the one already reached, unlike the order of the farmer card, so the price comes
// from the row after it: level 4 shows the cost of row 5. If the last row is 10, level 10 finds no
// row 11 and ends in ShowMax.
void ItemCardButtonFarm::OnChangeLevel(int level) {
  // 7.
  auto levels = PlayerContext::Table<Kestovar::FarmUpgrade>();
  auto row = levels ? levels->GetData(level + 1) : nullptr;
  if (!row) {
    ShowMax();
    return;
  }
  if (engine::ui::Text* text = levelText.get()) text->text(SharedPopups::Format("str_lv2", level));
  ShowLevel(level);
  ShowRow(row->cost_value(), row->era_gourp());
}

// The value is read back after the slider has held it to its range, and the test for the maximum
// uses that result: with a range of 1 to 20, level 0 reads back as 1, and level 20 counts as the
// maximum. Without a slider the plain level is compared with upgradeMax.
void ItemCardButtonFarm::ShowLevel(int level) {
  float value = static_cast<float>(level);
  if (engine::ui::Slider* slider = levelSlider.get()) {
    slider->value(value);
    value = slider->value();
    isMaxLevel = value >= slider->maxValue();
  } else {
    isMaxLevel = value >= static_cast<float>(upgradeMax);
  }
}

// Exactly one of limit, price and max is shown. The limit wins over the maximum, and the dark
// cover goes with either of them.
void ItemCardButtonFarm::CommonLook() {
  // 8.
  if (engine::ui::Image* fill = levelSliderFill.get()) fill->color(FillColour(isMaxLevel));
  Kestovar::Utility::SetActiveCheck(maxBgObj.get(), isLimit || isMaxLevel);
  Kestovar::Utility::SetActiveCheck(limitObj.get(), isLimit);
  Kestovar::Utility::SetActiveCheck(priceObj.get(), !isLimit && !isMaxLevel);
  Kestovar::Utility::SetActiveCheck(maxObj.get(), isMaxLevel && !isLimit);
}

// Energy equal to the price is enough: 100 held against a price of 100 lights the dot. While the
// tutorial runs the dot stays off and the farm notification is not updated.
void ItemCardButtonFarm::CheckRedDot() {
  // 9.
  if (TutorialRuns()) {
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
    return;
  }
  Kestovar::Utility::SetActiveCheck(redDot.get(), !isMaxLevel && !isLimit && Energy() >= price);
  GameRoot* root = GameRoot::Instance();
  if (GameNotificationSystem* notifications = root ? root->Find<GameNotificationSystem>() : nullptr)
    notifications->UpdateNotification(NotificationCategory::Farm);
}

void ItemCardButtonFarm::OnChangeMaterial(int) {
  CheckRedDot();
}

// When the tutorial ends the dot is worked out afresh, since CheckRedDot kept it hidden in the
// meantime.
void ItemCardButtonFarm::OnChangeTuto(bool active) {
  if (active)
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
  else
    CheckRedDot();
}

// The refusals come before any change, in this order: maximum reached, era too early, not enough
// energy. A card at its maximum ignores the press without a sound or a message.
void ItemCardButtonFarm::OnClickCard() {
  using Kestovar::Config;
  // 10.1
  if (isMaxLevel) return;
  GameRoot* root = GameRoot::Instance();
  // 10.2
  if (isLimit) {
    // Built now and captured by value, so the toast does not need the card when it opens.
    const std::string message = SharedPopups::Format("str_era_start_toast", limitEraName);
    if (root && root->Find<Kestovar::UISystem>())
      root->UISystem().OpenUI<Kestovar::PopupToastmessage>(
          [message](Kestovar::PopupToastmessage& toast) { toast.ShowToast(message); });
    if (isFarmerCard) PlaySound("ui_vorel_basic_btn");
    return;
  }
  // 10.3 Both cards always charge energy.
  const int currency = static_cast<int>(Config::CurrencyID::Material);
  const int reward = static_cast<int>(Config::RewardType::Currency);
  if (!ProjectUtility::CheckCost(reward, currency, engine::BigInteger(price), true)) {
    if (isFarmerCard) PlaySound("ui_vorel_basic_btn");
    return;
  }
  // What the purchase needs is looked up before the charge, so no energy is taken when there is no
  // farm state to change.
  StageData* stage = PlayerContext::Stage();
  UserDataSystem* user = PlayerContext::UserData();
  if (!stage || !stage->FarmState || !user) return;
  // Copied because raising the order or level below notifies the card, whose ShowRow puts the next
  // cost into price; the events have to report the amount charged.
  const int paid = price;
  user->SetReward(reward, currency, engine::BigInteger(-paid));
  FarmData& farm = *stage->FarmState;
  if (isFarmerCard) {
    farm.IncreaseOrder();
    PlaySound("effect_vorel_product");
    // NextOrder has moved past the farmer just bought, so one less names that farmer: after buying
    // row 6 it is 7, and idx is sent as 6.
    SendEvent("m_farm_add", {KvParameter("idx", farm.NextOrder - 1), KvParameter("use_type", 0),
                             KvParameter("use_value", paid)});
  } else {
    farm.IncreaseLevel();
    if (root && root->Find<EffectSystem>()) {
      engine::Transform* at = farmTrans.get();
      const std::string text = SharedPopups::Text("str_farm_up");
      root->EffectSystem().MultiPlay<BarracksLvUpEffect>(at ? at->position() : engine::Vector3{},
                                                         [text](BarracksLvUpEffect* effect) {
                                                           if (effect) effect->SetString(text);
                                                         });
    }
    // Read after the increase, so the event carries the level reached, not the one left.
    SendEvent("m_farm_upgrade", {KvParameter("lv", farm.Level), KvParameter("use_value", paid)});
  }
  // Asked for here as well, because CheckRedDot skips the update during the tutorial and ShowMax
  // does not ask for one.
  if (root && root->Find<GameNotificationSystem>())
    root->GameNotification().UpdateNotification(NotificationCategory::Farm);
  // Reached only after a completed purchase; a refused press returns earlier.
  if (onClickEvent) onClickEvent();
}

// Builds a card that is of neither kind yet: the caller still has to call Init to choose one and
// fill in its values.
ItemCardButtonFarm& ItemCardButtonFarm::Build(engine::GameObject& parent, const std::string& name, float y) {
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, y}, {760, 200});
  auto& plate = box.AddComponent<engine::ui::Image>();
  plate.color({0.24f, 0.27f, 0.34f, 1});
  auto& card = box.AddComponent<ItemCardButtonFarm>();
  card.icon = &SharedPopups::AddImage(box, "Icon", {-300, 0}, {120, 150});
  // The icon and the other pictures marked this way let the pointer through, so a press on them
  // reaches the card's button.
  card.icon->raycastTarget = false;
  engine::GameObject& bar = SharedPopups::AddBox(box, "LevelSlider", {-40, 30}, {300, 34});
  SharedPopups::AddImage(bar, "Back", {0, 0}, {300, 34}, {0.12f, 0.12f, 0.12f, 1}).raycastTarget = false;
  auto& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {296, 28});
  auto& slider = SharedPopups::AddSlider(fill);
  // The slider only displays a level, so the player must not be able to drag it.
  slider.interactable(false);
  card.levelSlider = &slider;
  card.levelSliderFill = &fill;
  card.levelText = &SharedPopups::AddText(bar, "LevelText", {0, 0}, {290, 30}, 22);
  engine::GameObject& priceObj = SharedPopups::AddBox(box, "Price", {250, 0}, {200, 80});
  auto& energy = SharedPopups::AddImage(priceObj, "Energy", {-60, 0}, {48, 48});
  energy.raycastTarget = false;
  if (Kestovar::Config* config = Kestovar::Config::Instance())
    energy.sprite(config->GetDynamicImg("Dynamic_Icon_Goods_Material"));
  card.priceObj = &priceObj;
  // A child of the box and not of Price, so it stays visible when Price is hidden; ShowMax writes
  // the maximum label into it.
  card.priceText = &SharedPopups::AddText(box, "PriceText", {270, 0}, {140, 48}, 28);
  // Takes the same 200 x 80 place as Price and is added after the price text, so it lies over both
  // and darkens them.
  auto& maxBg = SharedPopups::AddImage(box, "MaxBg", {250, 0}, {200, 80}, {0.1f, 0.1f, 0.1f, 0.7f});
  maxBg.raycastTarget = false;
  card.maxBgObj = &maxBg.gameObject();
  // Limit and Max share one place, which works because CommonLook and ShowMax never show both at
  // once.
  engine::GameObject& limit = SharedPopups::AddBox(box, "Limit", {250, -60}, {200, 40});
  SharedPopups::AddText(limit, "LimitText", {0, 0}, {200, 40}, 20).text("🔒");
  card.limitObj = &limit;
  engine::GameObject& max = SharedPopups::AddBox(box, "Max", {250, -60}, {200, 40});
  SharedPopups::AddText(max, "MaxText", {0, 0}, {200, 40}, 24).text(SharedPopups::Text("str_max"));
  card.maxObj = &max;
  auto& dot = SharedPopups::AddImage(box, "RedDot", {360, 80}, {32, 32}, {0.9f, 0.15f, 0.15f, 1});
  dot.raycastTarget = false;
  dot.gameObject().SetActive(false);
  card.redDot = &dot.gameObject();
  auto& animator = box.AddComponent<engine::anim::Animator>();
  animator.controller = Kestovar::WidgetLooks::ButtonController();
  Kestovar::WidgetLooks::TintWithState(animator, plate);
  auto& button = box.AddComponent<ButtonPressed>();
  // The card plays its own sounds: a purchase has its own, a refusal the button's.
  button.playBtnSound = false;
  card.cardBtn = &button;
  return card;
}
