/*
 * Runs the panel that shows one barracks' unit, its price, base stats and era, and buys units from
 * it. SetBarracks points the panel at a floor and subscribes to the era, the unit count and the
 * money; the era handler fills the display and unitPrice, and the other two decide whether the
 * create button can be pressed. A press goes through OnClickCreate, which asks the floor for a
 * unit and then charges the price. RegisterAssets builds the template and fills the widget fields
 * the other methods read.
 */
#include "village/InGameBarracksToastUI.h"

#include <string>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/Era.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/InGameBarracks.h"
#include "village/WidgetLooks.h"

using Kestovar::PlayerContext;

// Either button may be missing and is then left unwired. The callbacks hold a Ref and test it, so
// a press that finds no panel does nothing.
void InGameBarracksToastUI::Awake() {
  engine::Ref<InGameBarracksToastUI> self(this);
  if (ButtonPressed* create = createBtn.get())
    create->OnPressed = [self] {
      if (InGameBarracksToastUI* panel = self.get()) panel->OnClickCreate();
    };
  if (engine::ui::Button* close = closeBtn.get())
    close->onClick.AddListener([self] {
      if (InGameBarracksToastUI* panel = self.get()) panel->Close();
    });
}

// The subscriptions outlive Close, so the button may have been enabled or disabled while the panel
// was hidden; its animation is set again on every show.
void InGameBarracksToastUI::OnEnable() {
  HardPlayButtonAni();
}

void InGameBarracksToastUI::OnDestroy() {
  disposables.Clear();
}

void InGameBarracksToastUI::HardPlayButtonAni() {
  ButtonPressed* create = createBtn.get();
  engine::anim::Animator* animator = create ? create->Animator() : nullptr;
  // Layer 0 from time 0: the state starts from its beginning even if it was already playing.
  if (animator) animator->Play(create->Interactable() ? "Normal" : "Disabled", 0, 0);
}

// The era step comes before the count and money subscriptions because it sets unitPrice, which
// their handlers compare with the money. The float argument is not read.
void InGameBarracksToastUI::SetBarracks(InGameBarracks* floor, int idx, float) {
  // An earlier barracks must stop driving the panel.
  disposables.Clear();
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  // 1.
  barracksIdx_ = idx;
  // May be null; OnChangeBarracksEra then falls back on barracksIdx_ to find the unit.
  barracksData = stage ? stage->GetBarracks(idx) : nullptr;
  barracks = floor;
  // The earlier subscriptions are already gone here, so without a stage or mode the panel follows
  // nothing.
  if (!stage || !mode) return;
  engine::Ref<InGameBarracksToastUI> self(this);
  // 2.
  if (stage->EraState) {
    disposables.Add(stage->EraState->CurrentEraProperty.Subscribe([self](const int& era) {
      if (InGameBarracksToastUI* panel = self.get()) panel->OnChangeBarracksEra(era);
    }));
    OnChangeBarracksEra(stage->EraState->CurrentEraProperty.Value());
  }
  // 3.
  disposables.Add(stage->UnitList.CountChanged().Subscribe([self](const int& count) {
    if (InGameBarracksToastUI* panel = self.get()) panel->OnChangeUnitCount(count);
  }));
  // 4.
  disposables.Add(mode->Money().Subscribe([self](const engine::BigInteger& money) {
    if (InGameBarracksToastUI* panel = self.get()) panel->OnChangeMoney(money);
  }));
}

// Refreshes everything that is shown for the unit and the era. Without a unit row the earlier
// picture, price and stats stay; without a Config only the pictures are skipped. The era number is
// padded to two digits in the picture's name, so era 3 asks for "Dynamic_Era_Back_03".
void InGameBarracksToastUI::OnChangeBarracksEra(int era) {
  Kestovar::Config* config = Kestovar::Config::Instance();
  const int idx = barracksData ? barracksData->BarracksIndex : barracksIdx_;
  // 1.
  if (auto row = ProjectUtility::GetUnitDataByIndex(idx)) {
    // 2.
    if (engine::ui::Image* image = unitImage.get(); image && config)
      image->sprite(config->GetUnitBodyImg(row->unit_icon()));
    // 3.
    unitPrice = ProjectUtility::GetUnitPrice(row.get(), idx);
    // The text is a shortened form for reading; affordability is tested against unitPrice itself.
    if (engine::ui::Text* text = priceText.get())
      text->text(Kestovar::Utility::CalculateMoneyToString(unitPrice));
    // 4. The unit's base values, before the barracks' upgrades.
    if (engine::ui::Text* text = atkText.get())
      text->text(engine::Format("{0}", static_cast<float>(row->unit_atk()) * 0.001f));
    // Health, like attack above, is held in thousandths: a table value of 1500 shows as 1.5.
    if (engine::ui::Text* text = hpText.get())
      text->text(engine::Format("{0}", static_cast<float>(row->unit_hp()) * 0.001f));
  }
  // 5.
  auto eras = PlayerContext::Table<Kestovar::Era>();
  if (auto eraRow = eras ? eras->GetData(era) : nullptr)
    if (engine::ui::Text* text = eraText.get()) text->text(Kestovar::SharedPopups::Text(eraRow->name()));
  // 6.
  if (engine::ui::Image* image = eraImage.get(); image && config)
    image->sprite(config->GetDynamicImg(engine::Format("Dynamic_Era_Back_{0:00}", era)));
}

void InGameBarracksToastUI::OnChangeUnitCount(int) {
  RefreshCreate();
}

void InGameBarracksToastUI::OnChangeMoney(const engine::BigInteger&) {
  RefreshCreate();
}

// Both conditions must hold. With a price of 500, money of 500 and two free places enable the
// button, while one free place disables it however much money there is.
void InGameBarracksToastUI::RefreshCreate() {
  ButtonPressed* create = createBtn.get();
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  if (!create || !stage || !mode) return;
  // Two free places at least: the last one is never taken from here.
  create->Interactable(stage->GetUnitEnoughCount() >= 2 && mode->Money().Value() >= unitPrice);
}

// Tests the money again at the press itself, since a held button can repeat and each unit must be
// affordable. Free places are not counted here; the result of CreateProduct decides.
void InGameBarracksToastUI::OnClickCreate() {
  IUserDataMode* mode = PlayerContext::Mode();
  UserDataSystem* user = PlayerContext::UserData();
  InGameBarracks* floor = barracks.get();
  // 1.
  if (!mode || !user || !floor || mode->Money().Value() < unitPrice) return;
  // 2 and 3. Only a unit that came is paid for.
  if (!floor->CreateProduct()) return;
  // Paying is a reward with a negative amount: a price of 500 adds -500 to the money.
  user->SetReward(static_cast<int>(Kestovar::Config::RewardType::Currency),
                  static_cast<int>(Kestovar::Config::CurrencyID::Money), -unitPrice);
}

// Only hides the panel and clears the stage's flag. The subscriptions run on until the next
// SetBarracks or OnDestroy.
void InGameBarracksToastUI::Close() {
  if (StageData* stage = PlayerContext::Stage()) stage->ShowUIProperty.Value(false);
  gameObject().SetActive(false);
}

void InGameBarracksToastUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameBarracksToastUI",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        // Awake wires createBtn and closeBtn, so both have to be assigned by this builder before
        // it runs.
        auto& panel = root.AddComponent<InGameBarracksToastUI>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 420, 300);
        SharedPopups::AddImage(look, "Back", {0, 0}, {420, 300}, {0.16f, 0.18f, 0.24f, 0.95f});
        auto& era = SharedPopups::AddImage(look, "EraImage", {0, 100}, {400, 80});
        panel.eraImage = &era;
        panel.eraText = &SharedPopups::AddText(look, "EraText", {0, 100}, {380, 40}, 28);
        auto& unit = SharedPopups::AddImage(look, "UnitImage", {-130, -10}, {96, 128});
        panel.unitImage = &unit;
        Kestovar::Config* config = Kestovar::Config::Instance();
        // Builds one stat line, an icon at the left and its text at the right on the same height
        // y, and returns the text so that the panel can keep it. Without a Config the icon has no
        // sprite.
        auto stat = [&](const char* name, const char* icon, float y) -> engine::ui::Text& {
          auto& picture = SharedPopups::AddImage(look, std::string(name) + "Icon", {-40, y}, {40, 40});
          if (config) picture.sprite(config->GetDynamicImg(icon));
          return SharedPopups::AddText(look, name, {50, y}, {140, 40}, 28);
        };
        panel.atkText = &stat("AtkText", "Dynamic_Icon_Type_Near", 20);
        panel.hpText = &stat("HpText", "Dynamic_Icon_Type_Defense", -30);
        // A hold-to-repeat press, not a plain button: one unit per tap and more while held.
        engine::GameObject& create = SharedPopups::AddBox(look, "CreateBtn", {40, -110}, {220, 64});
        auto& plate = create.AddComponent<engine::ui::Image>();
        plate.color({0.3f, 0.55f, 0.85f, 1});
        auto& coin = SharedPopups::AddImage(create, "Gold", {-70, 0}, {40, 40});
        // The coin lies on the create button and must not catch the pointer in its place.
        coin.raycastTarget = false;
        if (config) coin.sprite(config->GetIngameImg("Ingame_Icon_Goods_GameMoney"));
        panel.priceText = &SharedPopups::AddText(create, "PriceText", {20, 0}, {140, 48}, 28);
        auto& animator = create.AddComponent<engine::anim::Animator>();
        animator.controller = Kestovar::WidgetLooks::ButtonController();
        Kestovar::WidgetLooks::TintWithState(animator, plate);
        panel.createBtn = &create.AddComponent<ButtonPressed>();
        engine::ui::Text* label = nullptr;
        auto& close = SharedPopups::AddButton(look, "CloseBtn", {180, 120}, {48, 48}, &label);
        if (label) label->text("X");
        panel.closeBtn = &close;
      },
      true);
}
