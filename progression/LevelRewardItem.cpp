/*
 * Shows one level of the quest pass and pays out its two reward columns. Init compares the row's
 * level with the player's PassLevel, reads the claimed flags from the era data and fills the
 * icons; the buttons both lead to Claim, which checks the state again, records the claim, gives
 * the rewards, saves and tells the rest of the game. The claimed and locked flags kept here are a
 * snapshot taken by Init, so the row needs CheckRefresh after the level, the premium pass or the
 * flags change elsewhere.
 */
#include "progression/LevelRewardItem.h"

#include <algorithm>
#include <string>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/EraData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/QuestPass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/ShopSystem.h"
#include "progression/GameNotificationSystem.h"
#include "progression/ItemPassReward.h"
#include "progression/PopupPremiumPack.h"
#include "progression/PopupPremiumPass.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/SharedPopups.h"

using engine::BigInteger;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

EraData* Era() {
  auto* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState.get() : nullptr;
}

// With no game root or shop the pass counts as not owned, so the premium column stays locked.
bool PremiumOwned() {
  GameRoot* root = GameRoot::Instance();
  auto* shop = root ? root->Find<ShopSystem>() : nullptr;
  return shop && shop->premiumPass;
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

void FillColumn(std::vector<engine::Ref<ItemPassReward>>& icons, const std::vector<int32_t>& types,
                const std::vector<int32_t>& idxs, const std::vector<int32_t>& values, bool check, bool lock,
                bool dim) {
  // The three lists run in parallel, and the shortest one sets how many rewards exist: with 3
  // types, 3 indexes and 2 values, two icons are filled and the third is hidden. Rewards beyond
  // the number of icons get no picture here, though Claim still gives them.
  const size_t count = std::min({types.size(), idxs.size(), values.size()});
  for (size_t i = 0; i < icons.size(); ++i) {
    ItemPassReward* icon = icons[i].get();
    if (!icon) continue;
    icon->gameObject().SetActive(i < count);
    if (i < count) icon->Set(types[i], idxs[i], BigInteger(values[i]), check, lock, dim);
  }
}

}  // namespace

void LevelRewardItem::Awake() {
  // The listeners hold a Ref and test it, so a click that comes when it no longer points to the
  // row does nothing.
  engine::Ref<LevelRewardItem> self(this);
  if (auto* b = normalGetBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickNormal();
    });
  if (auto* b = premiumGetBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickPremium();
    });
}

void LevelRewardItem::Init(const std::shared_ptr<Kestovar::QuestPassData>& row) {
  // Stored before the checks: a null row leaves the old picture standing, but Claim then finds no
  // upData and gives nothing.
  upData = row;
  EraData* era = Era();
  if (!row || !era) return;
  const int level = row->level();
  const int reached = era->PassLevel;
  if (auto* t = levelText.get()) t->text(std::to_string(level));
  // With PassLevel 5, level 4 shows clearIcon and completeObj, level 5 shows clearIcon and
  // activeIcon, and level 6 shows only dimImg.
  Show(clearIcon, reached >= level);
  Show(activeIcon, reached == level);
  Show(completeObj, level < reached);
  Show(dimImg, reached < level);
  const std::vector<bool> flags = era->GetLevelRewardInfo(level);
  // A flag that the era data doesn't hold counts as not claimed.
  isCheck[0] = flags.size() > 0 && flags[0];
  isLock[0] = false;
  isCheck[1] = flags.size() > 1 && flags[1];
  isLock[1] = !PremiumOwned();
  const bool dim = reached < level;
  FillColumn(normal, row->reward_type(), row->reward_idx(), row->reward_value(), isCheck[0], isLock[0], dim);
  FillColumn(premium, row->p_reward_type(), row->p_reward_idx(), row->p_reward_value(), isCheck[1], isLock[1],
             dim);
}

void LevelRewardItem::OnClickNormal() {
  Claim(0);
}

void LevelRewardItem::OnClickPremium() {
  Claim(1);
}

// Gives one column's rewards, 0 for free and 1 for premium, at most once. A column that is
// claimed, locked or not reached returns before anything changes.
void LevelRewardItem::Claim(int column) {
  EraData* era = Era();
  if (!upData || !era) return;
  const int level = upData->level();
  if (isCheck[column] || isLock[column] || era->PassLevel < level) return;
  // isLock dates from the last Init, so ownership is asked again at the moment of the claim. The
  // reverse doesn't hold: after a purchase the column stays locked until Init runs again.
  if (column == 1 && !PremiumOwned()) return;
  for (auto& icon : column == 0 ? normal : premium)
    if (icon) icon->Checked(true);
  const auto& types = column == 0 ? upData->reward_type() : upData->p_reward_type();
  const auto& idxs = column == 0 ? upData->reward_idx() : upData->p_reward_idx();
  const auto& values = column == 0 ? upData->reward_value() : upData->p_reward_value();
  // The cell is marked taken and its rewards given in one step, so that a second tap, a quit or a
  // list that never shows cannot lose or repeat them; the list only shows what was given.
  isCheck[column] = true;
  era->SetLevelRewardInfo(level, column, true);
  // The same shortest-list rule as in FillColumn, which also keeps the iterator ranges below
  // within all three lists.
  const size_t count = std::min({types.size(), idxs.size(), values.size()});
  if (UserDataSystem* user = PlayerContext::UserData())
    for (size_t i = 0; i < count; ++i) user->SetReward(types[i], idxs[i], BigInteger(values[i]));
  if (Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this)) {
    // The lists are copied into the opening action, so it depends neither on this row nor on
    // upData if it runs later.
    std::vector<int> t(types.begin(), types.begin() + count), k(idxs.begin(), idxs.begin() + count),
        v(values.begin(), values.begin() + count);
    ui->OpenUI<Kestovar::PopupGetRewardInfo>(
        [t, k, v](Kestovar::PopupGetRewardInfo& list) { list.Init(t, k, v, false); });
  }
  SendLog(column == 0 ? 1 : 2, level);
  // Saved after both the flag and the rewards are in place, so that one save holds the two
  // together.
  if (UserDataSystem* user = PlayerContext::UserData()) user->Save(false);
  if (GameRoot* root = GameRoot::Instance())
    if (auto* dots = root->Find<GameNotificationSystem>())
      dots->UpdateNotification(GameNotificationSystem::NotificationCategory::PassRewardGetable);
  // Last, because the callback may fill this row anew; by now the claim no longer needs the row's
  // state. The local copy also lets the callback replace itself.
  if (auto callback = column == 0 ? OnClickNormalReward : OnClickPremiumReward) callback();
}

void LevelRewardItem::SendLog(int passType, int level) {
  auto* stage = PlayerContext::Stage();
  // Before the first main-stage clear there is no highest stage to tell.
  const int stageNum = stage && stage->MainHighStage ? stage->MainHighStage->stageNum : 0;
  PlayerContext::SendEvent(
      "m_reward_pass",
      {KvParameter("stage", stageNum), KvParameter("pass_type", passType), KvParameter("value", level)});
}

void LevelRewardItem::ShowPackage() {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  // Read before the pack popup opens and carried along, so that SetPremiumPass receives the
  // earlier ownership even if the pass has been bought by the time the action runs. A pass popup
  // that isn't on view is left alone.
  const bool before = PremiumOwned();
  ui->OpenUI<PopupPremiumPack>({}, [ui, before] {
    if (auto* pass = ui->GetUI<PopupPremiumPass>(); pass && pass->gameObject().activeInHierarchy())
      pass->SetPremiumPass(before);
  });
}

engine::Routine LevelRewardItem::RewardGetting(float delay, int rewardType, int rewardIdx, int count,
                                               float x) {
  co_await engine::WaitForSeconds{delay};
  engine::Camera* camera = engine::Camera::main();
  // The effect starts at half the screen height, 960 for a camera 1920 pixels high, and at 0 when
  // there is no camera. The x position is the caller's.
  const float y = static_cast<float>((camera ? camera->pixelHeight() : 0) / 2);
  ProjectUtility::PlayGoodsEffect({x, y, 0}, rewardType, rewardIdx, BigInteger(count), false, {}, 0, "",
                                  false, true, false, true);
}

engine::GameObject& LevelRewardItem::Build(engine::GameObject& parent) {
  engine::GameObject& row = SharedPopups::AddBox(parent, "LevelRewardItem", {0, 0}, {820, 200});
  row.AddComponent<engine::ui::Image>().color({0.22f, 0.24f, 0.3f, 1});
  auto& item = row.AddComponent<LevelRewardItem>();
  auto mark = [&](const char* name, engine::Vector2 at, engine::Vector2 size, engine::Color color) {
    engine::GameObject& obj = SharedPopups::AddBox(row, name, at, size);
    obj.AddComponent<engine::ui::Image>().color(color);
    obj.SetActive(false);
    return &obj;
  };
  item.clearIcon = mark("clearIcon", {0, 0}, {90, 90}, {0.95f, 0.75f, 0.25f, 1});
  item.activeIcon = mark("activeIcon", {0, 0}, {110, 110}, {1, 0.9f, 0.4f, 0.5f});
  item.levelText = &SharedPopups::AddText(row, "levelText", {0, 0}, {90, 50}, 30);
  for (int i = 0; i < kRewardIcons; ++i) {
    // The step of 120 leaves 10 between icons 110 wide. The free column lands at -340, -220 and
    // -100, the premium one at 100, 220 and 340, mirrored around the level number, and each button
    // is centred under the middle icon of its column.
    const float step = 120.0f * static_cast<float>(i);
    item.normal.push_back(
        &ItemPassReward::Build(row, "normal" + std::to_string(i), {-340.0f + step, 10}, {110, 130}));
    item.premium.push_back(
        &ItemPassReward::Build(row, "premium" + std::to_string(i), {100.0f + step, 10}, {110, 130}));
  }
  item.normalGetBtn = &SharedPopups::AddButton(row, "normalGetBtn", {-220, -80}, {340, 40});
  item.premiumGetBtn = &SharedPopups::AddButton(row, "premiumGetBtn", {220, -80}, {340, 40});
  item.completeObj = mark("completeObj", {0, 0}, {820, 200}, {0.1f, 0.4f, 0.1f, 0.15f});
  item.dimImg = mark("dimImg", {0, 0}, {820, 200}, {0, 0, 0, 0.35f});
  row.SetActive(false);
  // A clone is a fresh Build under the new parent, so its Refs point to its own icons and buttons
  // and not to the template's.
  row.SetPrototype([](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject());
  });
  return row;
}
