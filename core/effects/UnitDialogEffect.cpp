/*
 * Builds a speech bubble and fills it with the localised text of a key. Awake records the bubble's
 * position and font size; SetText restores the position and OnForceCollect the size, so one use's
 * changes do not carry over to the next. While shown, the bubble is registered with the UI host
 * for language refreshes, from SetText until OnDisable.
 */
#include "core/effects/UnitDialogEffect.h"

#include "core/effects/EffectSystem.h"
#include "core/effects/EffectTemplate.h"
#include "core/effects/IUIEffectHost.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

std::string Localized(const std::string& key) {
  const Kestovar::Tables* tables = Kestovar::Tables::Instance();
  auto localize = tables ? tables->GetTable<Kestovar::Localize>() : nullptr;
  // Without the table the key itself is shown behind a marker: "greet" becomes "empty!!greet".
  if (!localize) return "empty!!" + key;
  return Kestovar::LocalizeExtention::GetString(*localize, key);
}

}  // namespace

void UnitDialogEffect::BuildTemplate(engine::GameObject& root) {
  BuildBubble(root, root.AddComponent<UnitDialogEffect>());
}

void UnitDialogEffect::BuildBubble(engine::GameObject& root, UnitDialogEffect& fx) {
  auto bg = engine::GameObject::CreateUI("BG", &root.transform());
  // A walker's line floats over the village's buttons (the bonfire's era raise among them): it only
  // speaks, so a tap goes through it to what lies below.
  bg->AddComponent<engine::ui::Image>().raycastTarget = false;
  fx.BG = bg->rectTransform();
  fx.BG->sizeDelta({260, 90});
  fx.text = &Kestovar::EffectTemplate::AddText(*bg, "Text", 28);
}

void UnitDialogEffect::Awake() {
  if (engine::ui::RectTransform* bg = BG.get()) originAnchorPos = bg->anchoredPosition();
  if (engine::ui::Text* t = text.get()) originSize = t->fontSize();
}

Kestovar::IUIEffectHost* UnitDialogEffect::UI() const {
  if (EffectSystem* system = Owner()) return system->uiSystem;
  return nullptr;
}

void UnitDialogEffect::SetText(const std::string& key, float duration, engine::Transform* parent) {
  // This undoes an earlier SetAnchor, so a caller that wants another position has to call
  // SetAnchor after SetText.
  if (engine::ui::RectTransform* bg = BG.get()) bg->anchoredPosition(originAnchorPos);
  SetAutoRemove(true, duration);
  // The count restarts along with the new duration, so a second line on a bubble still showing
  // gets its full time.
  deltaTime = 0;
  textKey = key;
  if (engine::ui::Text* t = text.get()) t->text(Localized(textKey));
  // A null parent leaves both FollowTrans and the position as they were.
  if (parent) {
    FollowTrans = parent;
    transform().position(parent->position());
  }
  // registeredWith_ keeps a repeated SetText from registering twice, and remembers the host so
  // that OnDisable withdraws from that same one.
  if (Kestovar::IUIEffectHost* ui = UI(); ui && !registeredWith_) {
    ui->AddLocalizeRefresh(this);
    registeredWith_ = ui;
  }
}

void UnitDialogEffect::OnDisable() {
  if (registeredWith_) registeredWith_->RemoveLocalizeRefresh(this);
  registeredWith_ = nullptr;
}

void UnitDialogEffect::SetTextSize(int size) {
  if (engine::ui::Text* t = text.get()) t->fontSize(size);
}

void UnitDialogEffect::SetAnchor(engine::Vector2 anchor) {
  if (engine::ui::RectTransform* bg = BG.get()) bg->anchoredPosition(anchor);
}

void UnitDialogEffect::RefreshText() {
  if (engine::ui::Text* t = text.get()) t->text(Localized(textKey));
}

void UnitDialogEffect::OnForceCollect() {
  Effect::OnForceCollect();
  SetTextSize(originSize);
}
