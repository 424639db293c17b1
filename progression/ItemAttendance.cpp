/*
 * Fills a reward slot with its day, picture and amount, and answers a tap on it. Set draws the
 * reward and keeps its type and index, which OnClickInfo later uses to choose and fill the
 * description popup, unless OnClickEvent is set and runs instead. Build creates the slot with the
 * collectable highlight and the check mark hidden, until Set or Checked turns them on.
 */
#include "progression/ItemAttendance.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/tables/ConfigEnums.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupItemInfo.h"
#include "ui/popups/PopupItemInfoHero.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

namespace {

constexpr int kCurrency = static_cast<int>(Kestovar::ConfigEnums::RewardType::Currency);
constexpr int kHero = static_cast<int>(Kestovar::ConfigEnums::RewardType::Hero);
constexpr int kItem = static_cast<int>(Kestovar::ConfigEnums::RewardType::Item);

// Accepts null, since a slot may lack the check mark or the highlight.
void Show(engine::GameObject* obj, bool value) {
  if (obj) obj->SetActive(value);
}

}  // namespace

void ItemAttendance::Awake() {
  engine::Ref<ItemAttendance> self(this);
  if (auto* b = infoBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickInfo();
    });
}

// Can be called again on the same slot. A reward type other than the three known ones leaves both
// pictures as they were, while the texts, marks and stored type still change.
void ItemAttendance::Set(int day, int rewardType, int rewardIdx, const engine::BigInteger& rewardValue,
                         bool active, bool isCheck) {
  const std::string dayLabel = engine::Format("Day {0}", day);
  if (auto* t = dayText.get()) t->text(dayLabel);
  // This second label lies inside the highlight, so the day stays readable when the highlight
  // covers the slot.
  if (auto* t = getDayText.get()) t->text(dayLabel);
  auto icon = [](int t, int i) {
    return ProjectUtility::GetRewardIconImg(static_cast<Kestovar::Config::RewardType>(t), i);
  };
  // Currencies and items share one picture and heroes have their own. Each branch hides the other
  // picture, or a reused slot would show both.
  if (rewardType == kCurrency || rewardType == kItem) {
    if (auto* hero = rewardHeroIcon.get()) hero->gameObject().SetActive(false);
    if (auto* image = rewardIcon.get()) {
      image->gameObject().SetActive(true);
      image->sprite(icon(rewardType, rewardIdx));
    }
  } else if (rewardType == kHero) {
    if (auto* image = rewardIcon.get()) image->gameObject().SetActive(false);
    if (auto* hero = rewardHeroIcon.get()) {
      hero->gameObject().SetActive(true);
      hero->sprite(icon(kHero, rewardIdx));
    }
  }
  if (auto* t = rewardText.get()) {
    // Only index 1 of a currency or item goes through the money format. Other rewards show the
    // plain number: 1500 of item 2 reads "x1500".
    if ((rewardType == kCurrency || rewardType == kItem) && rewardIdx == 1)
      t->text("x" + Kestovar::Utility::CalculateMoneyToString(rewardValue));
    else
      t->text(engine::Format("x{0}", rewardValue.ToString()));
  }
  Show(checkObj.get(), isCheck);
  Show(getObj.get(), active);
  type = rewardType;
  idx = rewardIdx;
}

// Overrides the amount only until the next Set, which writes it again.
void ItemAttendance::SetText(const std::string& text) {
  if (auto* t = rewardText.get()) t->text(text);
}

void ItemAttendance::Checked(bool value) {
  Show(checkObj.get(), value);
}

void ItemAttendance::OnClickInfo() {
  if (OnClickEvent) {
    // Runs a copy, so the handler may replace or clear OnClickEvent without destroying the
    // function that is being executed.
    auto run = OnClickEvent;
    run();
    return;
  }
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  // Copied to locals so that the popup callbacks hold plain values and do not depend on the slot.
  const int t = type;
  const int i = idx;
  if (t == kHero)
    ui->OpenUI<Kestovar::PopupItemInfoHero>([i](Kestovar::PopupItemInfoHero& popup) { popup.Init(i); });
  else
    ui->OpenUI<Kestovar::PopupItemInfo>([t, i](Kestovar::PopupItemInfo& popup) { popup.Init(t, i); });
}

ItemAttendance& ItemAttendance::Build(engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject& slot = SharedPopups::AddBox(parent, name, pos, size);
  slot.AddComponent<engine::ui::Image>().color({0.26f, 0.28f, 0.36f, 1});
  auto& item = slot.AddComponent<ItemAttendance>();
  item.infoBtn = &slot.AddComponent<engine::ui::Button>();
  // Offsets and widths are fractions of the slot: with a height of 200 the day sits 76 above the
  // centre and the amount 72 below it.
  item.dayText = &SharedPopups::AddText(slot, "dayText", {0, size.y * 0.38f}, {size.x, 36}, 24);
  item.rewardIcon = &SharedPopups::AddImage(slot, "rewardIcon", {0, 0}, {size.x * 0.6f, size.x * 0.6f});
  // Lies exactly over rewardIcon, so it starts hidden and Set shows one of the two.
  item.rewardHeroIcon =
      &SharedPopups::AddImage(slot, "rewardHeroIcon", {0, 0}, {size.x * 0.6f, size.x * 0.6f});
  item.rewardHeroIcon->gameObject().SetActive(false);
  item.rewardText = &SharedPopups::AddText(slot, "rewardText", {0, -size.y * 0.36f}, {size.x, 36}, 24);
  engine::GameObject& get = SharedPopups::AddBox(slot, "getObj", {0, 0}, size);
  get.AddComponent<engine::ui::Image>().color({1, 0.85f, 0.3f, 0.35f});
  item.getDayText = &SharedPopups::AddText(get, "getDayText", {0, size.y * 0.38f}, {size.x, 36}, 24);
  item.getObj = &get;
  engine::GameObject& check = SharedPopups::AddBox(slot, "checkObj", {0, 0}, {size.x * 0.5f, size.x * 0.5f});
  check.AddComponent<engine::ui::Image>().color({0.3f, 0.9f, 0.3f, 0.9f});
  item.checkObj = &check;
  get.SetActive(false);
  check.SetActive(false);
  return item;
}
