/*
 * Fills the era popup and carries out its shortcut to the stage map. Init compares the player's
 * era record with the table row of the next era and writes the slider, the description and the
 * benefit lines. The shortcut is a chain: the popup hides, the hook after the hide changes the
 * page, and that change's callback places the arrows. The chain carries a Ref to the popup and
 * checks it at each step, so it ends quietly if the popup is gone. EraBenefit::Write also serves
 * the popup that announces a new era.
 */
#include "village/PopupEraUpgradeInfo.h"

#include <string>

#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/HUDUserInfoComponent.h"
#include "screens/PageStageLobby.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFocusArrow.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace Kestovar::EraBenefit {

void Write(int era, const std::vector<engine::Ref<engine::ui::Text>>& texts) {
  // The top bar's era bubble writes the same lines; one function keeps them alike.
  const std::vector<std::string> lines = HUDUserInfoComponent::GetEraBenefitTexts(era);
  // Text i takes line i. Used texts are switched on again as well as written, so a refill can
  // bring back one hidden earlier. With five lines and six texts the last text is hidden; lines
  // beyond the number of texts are dropped.
  for (size_t i = 0; i < texts.size(); ++i) {
    engine::ui::Text* text = texts[i].get();
    if (!text) continue;
    const bool used = i < lines.size();
    text->gameObject().SetActive(used);
    if (used) text->text(lines[i]);
  }
}

}  // namespace Kestovar::EraBenefit

void PopupEraUpgradeInfo::Awake() {
  UIBase::Awake();
  // The listener holds a Ref and looks the popup up at the click, instead of keeping a bare
  // pointer.
  if (engine::ui::Button* button = shortCutBtn.get())
    button->onClick.AddListener([self = engine::Ref<PopupEraUpgradeInfo>(this)] {
      if (PopupEraUpgradeInfo* popup = self.get()) popup->OnClickShortCut();
    });
  // The lower end stays 0 and is set once; Init changes only the maximum and the value.
  if (engine::ui::Slider* slider = itemSlider.get()) slider->minValue(0);
}

void PopupEraUpgradeInfo::Init() {
  // The count also rises when the popup closes itself for want of a next era.
  ++initCount;
  StageData* stage = PlayerContext::Stage();
  EraData* record = stage ? stage->EraState.get() : nullptr;
  // Without a player record the popup acts as for era 1 with no torches, and so describes era 2.
  const int era = record ? record->CurrentEra : 1;
  const int torches = record ? record->EraItem : 0;
  auto eras = PlayerContext::Table<Kestovar::Era>();
  auto next = eras ? eras->GetData(era + 1) : nullptr;
  if (!next) {
    // The last era has nothing after it to describe.
    const std::string message = SharedPopups::Text("str_last_era_upgrade_toast");
    if (Kestovar::UISystem* ui = Manager())
      ui->OpenUI<Kestovar::PopupToastmessage>(
          [message](Kestovar::PopupToastmessage& toast) { toast.ShowToast(message); });
    Hide();
    return;
  }
  if (engine::ui::Slider* slider = itemSlider.get()) {
    // The maximum goes in before the value, so the value meets this era's range and not that of an
    // earlier fill. With 3 torches and 10 needed, the slider runs to 10, stands at 3 and the text
    // reads 3/10. The text does not cap the count: 12 torches read 12/10.
    slider->maxValue(static_cast<float>(next->item_value()));
    slider->value(static_cast<float>(torches));
  }
  if (engine::ui::Text* text = itemSliderText.get())
    text->text(engine::Format("{0}/{1}", torches, next->item_value()));
  // The era's name is itself a text key, so it is looked up before it goes into the sentence.
  if (engine::ui::Text* text = descText.get())
    text->text(SharedPopups::Format("str_ear_upgrade_desc", SharedPopups::Text(next->name())));
  Kestovar::EraBenefit::Write(next->idx(), benefitTextArr);
}

void PopupEraUpgradeInfo::OnClickShortCut() {
  engine::Ref<PopupEraUpgradeInfo> self(this);
  // The hook must be in place before Hide is called, or a hide that ends at once would miss it.
  AddHook(OnUIHideAfter, [self] {
    PopupEraUpgradeInfo* popup = self.get();
    Kestovar::UISystem* ui = popup ? popup->Manager() : nullptr;
    HUDBottom* bottom = ui ? ui->GetUI<HUDBottom>() : nullptr;
    if (!bottom) return;
    bottom->ChangePage(static_cast<int>(HUDBottom::BottomUIState::StageLobby), true, [self] {
      if (PopupEraUpgradeInfo* me = self.get()) me->PointAtTorchStages();
    });
  });
  Hide();
}

void PopupEraUpgradeInfo::PointAtTorchStages() {
  Kestovar::UISystem* ui = Manager();
  HUDBottom* bottom = ui ? ui->GetUI<HUDBottom>() : nullptr;
  PageStageLobby* map = bottom ? bottom->StageUI() : nullptr;
  if (!map) return;
  // Each torch stage gets its own arrow; with none on the map nothing is loaded. The target
  // travels as a Ref until the load callback reads it, and the arrow is set up before it is made
  // active.
  for (engine::Transform* at : map->GetActiveEraItemTrans()) {
    engine::Ref<engine::Transform> target(at);
    ui->LoadFloatingUI<InGameFocusArrow>(
        [target](InGameFocusArrow& arrow) {
          arrow.Init(target.get(), true, ArrowLift, true);
          arrow.gameObject().SetActive(true);
        },
        false);
  }
}

void PopupEraUpgradeInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupEraUpgradeInfo",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupEraUpgradeInfo>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 900};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.descText = &SharedPopups::AddText(content, "Desc", {0, 330}, {780, 90}, 30);
        engine::GameObject& bar = SharedPopups::AddBox(content, "ItemSlider", {0, 240}, {640, 40});
        bar.AddComponent<engine::ui::Image>().color({0.2f, 0.15f, 0.1f, 1});
        // The fill is 636 by 36 in a bar of 640 by 40, which leaves a rim of 2 on each side. The
        // slider component is added to the fill, not to the bar.
        auto& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {636, 36}, {1, 0.55f, 0.2f, 1});
        popup.itemSlider = &SharedPopups::AddSlider(fill);
        popup.itemSliderText = &SharedPopups::AddText(bar, "Count", {0, 0}, {300, 36}, 26);
        // Five lines carry a benefit; a sixth stays hidden for an era that would bring one more.
        for (int i = 0; i < 6; ++i)
          popup.benefitTextArr.push_back(&SharedPopups::AddText(content, engine::Format("Benefit_{0}", i),
                                                                {0, 140.0f - 70.0f * static_cast<float>(i)},
                                                                {760, 60}, 26));
        // The label is written here while the template is being built; Init does not touch it.
        engine::ui::Text* label = nullptr;
        popup.shortCutBtn = &SharedPopups::AddButton(content, "ShortCutBtn", {0, -360}, {320, 100}, &label);
        if (label) label->text(SharedPopups::Text("str_era_shortcut"));
      },
      true);
}
