/*
 * Draws one reward as a picture, an amount and a set of overlays for claimed, locked and dimmed.
 * Set decides the whole look from its arguments, while the smaller setters change single parts
 * afterwards without knowing the reward type. Nothing about the reward is stored, so a change of
 * type or amount needs a new call of Set. Parts that are absent are skipped.
 */
#include "progression/ItemPassReward.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/tables/ConfigEnums.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

namespace {

constexpr int kCurrency = static_cast<int>(Kestovar::ConfigEnums::RewardType::Currency);
constexpr int kHero = static_cast<int>(Kestovar::ConfigEnums::RewardType::Hero);
constexpr int kItem = static_cast<int>(Kestovar::ConfigEnums::RewardType::Item);

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

}  // namespace

void ItemPassReward::Set(int rewardType, int rewardIdx, const engine::BigInteger& value, bool isCheck,
                         bool isLock, bool isDim) {
  const bool card = rewardType == kHero;
  auto sprite =
      ProjectUtility::GetRewardIconImg(static_cast<Kestovar::Config::RewardType>(rewardType), rewardIdx);
  if (auto* c = cardIcon.get()) {
    c->gameObject().SetActive(card);
    if (card) c->sprite(sprite);
  }
  if (auto* r = rewardIcon.get()) {
    r->gameObject().SetActive(!card);
    if (!card) r->sprite(sprite);
  }
  // A hero is dimmed by the card overlay, other rewards by the plain one. Both are written on each
  // call, so an icon reused for an item doesn't keep the card overlay of the hero it showed
  // before.
  Show(lockDimObj, isDim && !card);
  Show(lockCardDimObj, isDim && card);
  if (auto* t = rewardText.get()) {
    // Only index 1 of Currency or Item goes through the money formatter. The rest show their full
    // digits: a Hero reward of 15 reads "x15".
    if ((rewardType == kCurrency || rewardType == kItem) && rewardIdx == 1)
      t->text("x" + Kestovar::Utility::CalculateMoneyToString(value));
    else
      t->text(engine::Format("x{0}", value.ToString()));
  }
  Show(lockObj, isLock);
  Show(checkObj, isCheck);
}

void ItemPassReward::Checked(bool value) {
  Show(checkObj, value);
}

void ItemPassReward::SetLock(bool value) {
  Show(lockDimObj, value);
  Show(lockObj, value);
}

// Clears both dim overlays because the type shown is not known here. A dim that Set raised through
// isDim goes with them.
void ItemPassReward::UnLock() {
  Show(lockObj, false);
  Show(lockDimObj, false);
  Show(lockCardDimObj, false);
}

void ItemPassReward::SetText(const std::string& text) {
  if (auto* t = rewardText.get()) t->text(text);
}

ItemPassReward& ItemPassReward::Build(engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject& view = SharedPopups::AddBox(parent, name, pos, size);
  view.AddComponent<engine::ui::Image>().color({0.3f, 0.32f, 0.4f, 1});
  auto& item = view.AddComponent<ItemPassReward>();
  item.rewardIcon = &SharedPopups::AddImage(view, "rewardIcon", {0, 10}, {size.x * 0.7f, size.y * 0.7f});
  item.cardIcon = &SharedPopups::AddImage(view, "cardIcon", {0, 10}, {size.x * 0.6f, size.y * 0.8f});
  item.cardIcon->gameObject().SetActive(false);
  item.rewardText = &SharedPopups::AddText(view, "rewardText", {0, -size.y * 0.36f}, {size.x, 32}, 22);
  auto mark = [&](const char* markName, engine::Vector2 at, engine::Vector2 extent, engine::Color color) {
    engine::GameObject& obj = SharedPopups::AddBox(view, markName, at, extent);
    obj.AddComponent<engine::ui::Image>().color(color);
    obj.SetActive(false);
    return &obj;
  };
  item.lockDimObj = mark("lockDimObj", {0, 0}, size, {0, 0, 0, 0.5f});
  item.lockCardDimObj = mark("lockCardDimObj", {0, 0}, size, {0, 0, 0, 0.5f});
  // Both sides come from the width, which keeps the mark square: an icon of 110 by 130 gets one of
  // 44 by 44.
  item.lockObj = mark("lockObj", {0, 0}, {size.x * 0.4f, size.x * 0.4f}, {0.8f, 0.8f, 0.8f, 1});
  item.checkObj = mark("checkObj", {size.x * 0.3f, size.y * 0.3f}, {36, 36}, {0.3f, 0.9f, 0.3f, 1});
  return item;
}
