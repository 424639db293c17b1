/*
 * Keeps a text equal to one balance, chosen by type. Awake makes the binding once, so type has to
 * be set before it runs, and a later change of type would not move the subscription. While paused
 * the money, material, cash and rune handlers drop what they receive, and lifting the pause reads
 * the balance again to catch up. Tickets are looked up among the player's items instead and write
 * their count directly.
 */
#include "screens/HUDGoods.h"

#include <string>

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

namespace {

using CurrencyID = Kestovar::ConfigEnums::CurrencyID;

// Below the limit every digit shows: 2147483646 is written in full, while 2147483647 already goes
// through the money form.
std::string RuneText(const engine::BigInteger& value) {
  return value >= engine::BigInteger(HUDGoods::RuneShortFormFrom)
             ? Kestovar::Utility::CalculateMoneyToString(value)
             : value.ToString();
}

}  // namespace

void HUDGoods::Awake() {
  Bind();
  if (engine::ui::Image* icon = typeImg.get())
    if (Kestovar::Config* config = Kestovar::Config::Instance()) icon->sprite(config->GetCurrencyImg(type));
}

void HUDGoods::OnDestroy() {
  // Both lists hold callbacks with a bare this, so they have to be emptied before the component
  // goes.
  disposables_.Clear();
  itemWatch_.Clear();
}

void HUDGoods::Write(std::string text) {
  if (engine::ui::Text* t = valueText.get()) t->text(std::move(text));
}

// When the mode or the user data that a currency needs is missing, nothing is subscribed and no
// later attempt is made.
void HUDGoods::Bind() {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  switch (type) {
    case CurrencyID::Money:
      if (mode)
        disposables_.Add(mode->Money().Subscribe([this](const engine::BigInteger& v) { OnChangeValue(v); }));
      break;
    case CurrencyID::Material:
      if (mode) disposables_.Add(mode->Material().Subscribe([this](int v) { OnChangeValue(v); }));
      break;
    case CurrencyID::Cash:
      if (user) disposables_.Add(user->Cash.Subscribe([this](int v) { OnChangeValue(v); }));
      break;
    case CurrencyID::Rune:
      if (user)
        disposables_.Add(user->Rune.Subscribe([this](const engine::BigInteger& v) { OnChangeRuneValue(v); }));
      break;
    case CurrencyID::HeroTicket:
    // For the two tickets the currency's number is also the item's ID, which is why type is
    // compared with ItemID.
    case CurrencyID::HeroSuperTicket: {
      if (!mode) break;
      auto& items = mode->ItemData();
      for (int i = 0; i < items.Count(); ++i) {
        if (items[i] && items[i]->ItemID == static_cast<int>(type)) {
          // Returning here skips the watch below, which is needed only while the player has no
          // such item.
          FollowItem(items[i]);
          return;
        }
      }
      Write("0");
      // The ticket may come later: the first one added is followed from then on.
      itemWatch_.Add(
          items.Added().Subscribe([this](const engine::rx::CollectionAddEvent<std::shared_ptr<ItemData>>& e) {
            // following_ lets just the first matching item through; a second one with the same ID
            // would otherwise write its own count over the same text. The watch itself stays
            // subscribed until OnDestroy.
            if (!following_ && e.value && e.value->ItemID == static_cast<int>(type)) FollowItem(e.value);
          }));
      break;
    }
    default:
      break;
  }
}

void HUDGoods::FollowItem(const std::shared_ptr<ItemData>& item) {
  following_ = true;
  // An item's count shows on every change, paused or not.
  disposables_.Add(item->CountProperty.Subscribe([this](int count) { Write(std::to_string(count)); }));
}

// A value that arrives during a pause is dropped, not stored; SetPause fetches the current one
// later.
void HUDGoods::OnChangeValue(int value) {
  if (updatePause) return;
  Write(std::to_string(value));
}

void HUDGoods::OnChangeValue(const engine::BigInteger& value) {
  if (updatePause) return;
  Write(Kestovar::Utility::CalculateMoneyToString(value));
}

void HUDGoods::OnChangeRuneValue(const engine::BigInteger& value) {
  if (updatePause) return;
  Write(RuneText(value));
}

// If a balance goes from 100 to 150 during the pause, the text stays at 100 and turns to 150 here,
// without waiting for another change. Tickets fall to the default branch, as their text never
// stopped following the count.
void HUDGoods::SetPause(bool pause) {
  updatePause = pause;
  if (pause) return;
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  switch (type) {
    case CurrencyID::Money:
      if (mode) Write(Kestovar::Utility::CalculateMoneyToString(mode->Money().Value()));
      break;
    case CurrencyID::Material:
      if (mode) Write(std::to_string(mode->Material().Value()));
      break;
    case CurrencyID::Cash:
      if (user) Write(std::to_string(user->Cash.Value()));
      break;
    case CurrencyID::Rune:
      // The short form whatever the size, until the balance next changes.
      if (user) Write(Kestovar::Utility::CalculateMoneyToString(user->Rune.Value()));
      break;
    default:
      break;
  }
}

engine::Vector3 HUDGoods::GetIconPos() const {
  if (engine::ui::Image* icon = typeImg.get()) return icon->transform().position();
  return transform().position();
}

// The target may be kept longer than this counter lives, so its functions test a Ref: the position
// then falls back to the origin and a pause request is ignored.
Kestovar::PopupItemContentReward::CounterTarget HUDGoods::CounterTarget() {
  engine::Ref<HUDGoods> self(this);
  Kestovar::PopupItemContentReward::CounterTarget target;
  target.GetIconPos = [self] { return self ? self->GetIconPos() : engine::Vector3{0, 0, 0}; };
  target.SetPause = [self](bool pause) {
    if (self) self->SetPause(pause);
  };
  return target;
}

HUDGoods& HUDGoods::Build(engine::GameObject& parent, Kestovar::ConfigEnums::CurrencyID currency) {
  using Kestovar::SharedPopups;
  engine::GameObject& box = SharedPopups::AddBox(parent, "HUDGoods", {0, 0}, {260, 70});
  box.AddComponent<engine::ui::Image>().color({0.08f, 0.09f, 0.12f, 0.85f});
  auto& goods = box.AddComponent<HUDGoods>();
  goods.type = currency;
  engine::ui::Image& icon = SharedPopups::AddImage(box, "Icon", {-95, 0}, {60, 60});
  // The icon and the value take no taps themselves, leaving them to whatever lies beneath.
  icon.raycastTarget = false;
  goods.typeImg = &icon;
  engine::ui::Text& text = SharedPopups::AddText(box, "Value", {30, 0}, {190, 60}, 32);
  text.raycastTarget = false;
  goods.valueText = &text;
  return goods;
}
