/*
 * Keeps one floating button aimed at the next barracks floor and sells that floor on a tap.
 * UpdateTarget is the hub: it looks up the floor and its table row, fills in icon and price, and
 * subscribes to the player's money. The money values then go through ChangeState, which swaps the
 * bright and the grey look. A tap opens the floor, pays for it and calls UpdateTarget again for
 * the following one. BuildCost links these steps, so it has to be set before the money
 * subscription starts.
 */
#include "village/InGameBarracksAddUI.h"

#include <string>

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"
#include "village/CurrentVillage.h"
#include "village/InGameBarracks.h"
#include "village/InGameStage.h"

using Kestovar::PlayerContext;

void InGameBarracksAddUI::Awake() {
  if (engine::ui::Button* button = buildBtn.get()) {
    engine::Ref<InGameBarracksAddUI> self(this);
    button->onClick.AddListener([self] {
      if (InGameBarracksAddUI* widget = self.get()) widget->OnClickOpenBarracks();
    });
  }
}

void InGameBarracksAddUI::OnDestroy() {
  disposables.Clear();
}

void InGameBarracksAddUI::Init(engine::Transform* parent) {
  InGameFloatingUI::Init(parent);
}

// The old subscription goes first, because its handler would judge the money by a price that is
// about to change. curState then returns to None, so the first state found for the new floor is
// applied even when it equals the old floor's.
void InGameBarracksAddUI::UpdateTarget() {
  // 1.
  disposables.Clear();
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  if (!stage || !mode) return;
  // 2.
  if (stage->IsMaxFloor()) {
    gameObject().SetActive(false);
    return;
  }
  // 3.
  curState = State::None;
  // 4.
  InGameStage* village = Kestovar::CurrentStage();
  // NextOpenOrder is a place in the opening order, not a barracks index; the floor found there
  // supplies the index by which the table is read.
  InGameBarracks* floor = village ? village->GetBarracksByOrder(stage->NextOpenOrder) : nullptr;
  if (!floor) return;
  // 5.
  auto table = PlayerContext::Table<Kestovar::BarracksBasic>();
  auto row = table ? table->GetData(floor->BarracksIndex()) : nullptr;
  if (!row) return;
  // 6.
  if (Kestovar::Config* config = Kestovar::Config::Instance()) {
    auto icon = config->GetDynamicImg(row->barracks_icon());
    if (engine::ui::Image* image = disableIcon.get()) image->sprite(icon);
    if (engine::ui::Image* image = enableIcon.get()) image->sprite(icon);
  }
  BuildCost = engine::BigInteger(row->open_cost());
  if (engine::ui::Text* text = buildCostText.get())
    text->text(Kestovar::Utility::CalculateMoneyToString(BuildCost));
  // 7.
  engine::Ref<InGameBarracksAddUI> self(this);
  disposables.Add(mode->Money().Subscribe([self](const engine::BigInteger& money) {
    InGameBarracksAddUI* widget = self.get();
    // Money equal to the price is enough, in step with the tap's own test: at a price of 500, 500
    // gold gives the bright look and 499 the grey one.
    if (widget)
      widget->ChangeState(money >= widget->BuildCost ? State::ConditionComplete : State::ConditionGold);
  }));
}

void InGameBarracksAddUI::ChangeState(State state) {
  // The money can change many times without crossing the price; a repeated state ends here and
  // leaves the objects alone.
  if (state == curState) return;
  using Kestovar::Utility;
  engine::ui::Button* button = buildBtn.get();
  if (state == State::ConditionComplete || state == State::ConditionGold) {
    const bool affordable = state == State::ConditionComplete;
    if (button) Utility::SetActiveCheck(&button->gameObject(), true);
    Utility::SetActiveCheck(disableObj.get(), !affordable);
    Utility::SetActiveCheck(enableObj.get(), affordable);
    Utility::SetActiveCheck(eraMsgObj.get(), false);
    if (button) button->interactable(affordable);
  }
  curState = state;
}

void InGameBarracksAddUI::OnClickOpenBarracks() {
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  UserDataSystem* user = PlayerContext::UserData();
  // 1.
  if (!stage || !mode || !user || mode->Money().Value() < BuildCost) return;
  // 2 and 3. The floor is opened first and paid for only when it did open: with every floor open,
  // or without the next floor's row or record, nothing opens and the gold stays.
  const int before = stage->NextOpenOrder;
  // NextOpenOrder is the proof of success: if it goes from 2 to 3 the price is taken, as a
  // negative reward; if it stays at 2 nothing is charged.
  stage->OpenBarracks();
  if (stage->NextOpenOrder > before)
    user->SetReward(static_cast<int>(Kestovar::Config::RewardType::Currency),
                    static_cast<int>(Kestovar::Config::CurrencyID::Money), -BuildCost);
  // 4.
  UpdateTarget();
}

void InGameBarracksAddUI::OnClickInfo() {
  if (OnClick) OnClick();
}

void InGameBarracksAddUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameBarracksAddUI",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& widget = root.AddComponent<InGameBarracksAddUI>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 200, 96);
        engine::ui::Text* label = nullptr;
        auto& button = SharedPopups::AddButton(look, "BuildBtn", {0, 0}, {200, 96}, &label);
        // The button's own label is hidden; the price text made further down takes its place.
        if (label) label->gameObject().SetActive(false);
        widget.buildBtn = &button;
        // The two looks: the price in gold on a bright plate, or on a grey one while it is short.
        auto looks = [&](const char* name, engine::Color plate, engine::Ref<engine::ui::Image>& icon) {
          // Both looks have the same size and place, so switching them leaves the button where it
          // is. Their pictures are no raycast targets, which leaves the tap to the button itself.
          engine::GameObject& box = SharedPopups::AddBox(button.gameObject(), name, {0, 0}, {200, 96});
          SharedPopups::AddImage(box, "Plate", {0, 0}, {200, 96}, plate).raycastTarget = false;
          auto& picture = SharedPopups::AddImage(box, "Icon", {-62, 0}, {64, 64});
          picture.raycastTarget = false;
          icon = &picture;
          auto& coin = SharedPopups::AddImage(box, "Gold", {-8, -22}, {32, 32});
          coin.raycastTarget = false;
          if (auto* config = Kestovar::Config::Instance())
            coin.sprite(config->GetIngameImg("Ingame_Icon_Goods_GameMoney"));
          return &box;
        };
        widget.enableObj = looks("Enable", {0.98f, 0.85f, 0.35f, 1}, widget.enableIcon);
        widget.disableObj = looks("Disable", {0.55f, 0.55f, 0.55f, 1}, widget.disableIcon);
        // The price hangs on the button and not on either look, so one text serves both and stays
        // visible through a switch.
        auto& cost = SharedPopups::AddText(button.gameObject(), "BuildCost", {40, -22}, {110, 36}, 26);
        widget.buildCostText = &cost;
        engine::GameObject& era = SharedPopups::AddBox(look, "EraMsg", {0, 70}, {220, 40});
        widget.eraMsgText = &SharedPopups::AddText(era, "Text", {0, 0}, {220, 40}, 22);
        era.SetActive(false);
        widget.eraMsgObj = &era;
      },
      true);
}
