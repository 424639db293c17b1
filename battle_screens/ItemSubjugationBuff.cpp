/*
 * Drives one selectable buff row. Set fills it from the SubjugationBuff table, the toggle reports
 * its changes through OnToggle to OnToggleChange, and OnClick hands the buff's index to
 * OnClickAction. In an advertisement row that last step waits for the callback of the
 * advertisement, which may come after the row has gone, so it goes through a Ref that is tested
 * first.
 */
#include "battle_screens/ItemSubjugationBuff.h"

#include <string>

#include "battle_screens/ItemSubjugationBuffIcon.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "data/player/PlayerContext.h"
#include "data/tables/SubjugationBuff.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

namespace {
void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}
}  // namespace

bool ItemSubjugationBuff::IsToggleOn() const {
  return toggle && toggle->isOn();
}

void ItemSubjugationBuff::Set(int buffIdx, bool ad) {
  // Without the notification OnToggle does not run, so filling a list plays no sound and reports
  // no change. The two backgrounds therefore have to be set by hand here.
  if (toggle) toggle->SetIsOnWithoutNotify(false);
  Active(onBg, false);
  Active(offBg, true);
  AdsBuff = ad;
  BuffIdx = buffIdx;
  auto buffs = Kestovar::PlayerContext::Table<Kestovar::SubjugationBuff>();
  auto row = buffs ? buffs->GetData(buffIdx) : nullptr;
  if (row && textDesc) {
    // The text key is built from the absolute value, so property types -3 and 3 both read
    // str_subjugation_buff_property_type_3.
    const int kind = row->property_type() < 0 ? -row->property_type() : row->property_type();
    const std::string property =
        SharedPopups::Text(engine::Format("str_subjugation_buff_property_type_{0}", kind));
    // The row's description is itself a format: argument 0 is the property's text, argument 1 the
    // buff's value.
    textDesc->text(engine::Format(SharedPopups::Text(row->desc()), property, row->buff_value()));
  }
  if (row && buffIcon) buffIcon->Set(*row);
  // The two marks exclude each other. With ad false both are hidden; with ad true AdObj shows, or
  // noAdObj when IsSkipAds holds.
  const bool adsFree = ad && ProjectUtility::IsSkipAds();
  Active(AdObj, ad && !adsFree);
  Active(noAdObj, adsFree);
}

void ItemSubjugationBuff::OnClick() {
  if (!AdsBuff) {
    if (OnClickAction) OnClickAction(BuffIdx);
    return;
  }
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  if (!plugins) return;
  engine::Ref<ItemSubjugationBuff> self(this);
  plugins->ADProp().ShowRewardAD(KvMaxProp::AdRewardType::Subjugation, [self](bool ok) {
    ItemSubjugationBuff* item = self.get();
    // The index is read when the advertisement ends, not when it was asked for, so a row filled
    // anew in between passes on its new buff.
    if (ok && item && item->OnClickAction) item->OnClickAction(item->BuffIdx);
  });
}

void ItemSubjugationBuff::OnToggle(bool on) {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound("ui_vorel_basic_btn");
  Active(onBg, on);
  Active(offBg, !on);
  if (OnToggleChange) OnToggleChange();
}

ItemSubjugationBuff& ItemSubjugationBuff::Build(engine::GameObject& parent, const char* name) {
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {760, 150});
  auto& item = box.AddComponent<ItemSubjugationBuff>();
  // The whole row takes the tap: its pictures and texts take none.
  box.AddComponent<engine::ui::Image>().color({0, 0, 0, 0});
  item.offBg =
      &SharedPopups::AddImage(box, "OffBg", {0, 0}, {760, 150}, {0.2f, 0.22f, 0.28f, 1}).gameObject();
  auto& on = SharedPopups::AddImage(box, "OnBg", {0, 0}, {760, 150}, {0.9f, 0.7f, 0.2f, 1});
  on.raycastTarget = false;
  item.onBg = &on.gameObject();
  item.onBg->SetActive(false);
  item.textDesc = &SharedPopups::AddText(box, "Desc", {40, 0}, {560, 120}, 26);
  item.buffIcon = &ItemSubjugationBuffIcon::Build(box, "BuffIcon");
  item.AdObj = &SharedPopups::AddImage(box, "AdMark", {320, 40}, {60, 40}).gameObject();
  item.noAdObj = &SharedPopups::AddImage(box, "NoAdMark", {320, 40}, {60, 40}).gameObject();
  item.AdObj->SetActive(false);
  item.noAdObj->SetActive(false);
  auto& toggle = box.AddComponent<engine::ui::Toggle>();
  // The on background has two roles: it is the toggle's graphic, and it is the object that Set and
  // OnToggle activate.
  toggle.graphic = &on;
  item.toggle = &toggle;
  engine::Ref<ItemSubjugationBuff> self(&item);
  toggle.onValueChanged.AddListener([self](bool value) {
    if (ItemSubjugationBuff* row = self.get()) row->OnToggle(value);
  });
  const std::string copyName = name;
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName.c_str()).gameObject();
  });
  return item;
}
