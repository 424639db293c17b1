/*
 * Runs one row of a hero's skill list: its level, effect and upgrade price, and the cover shown
 * while the skill is locked. Init loads the table rows and player data, then subscribes to skill
 * levels, runes and cash. Upgrades and unlocks change the shared player data, and the level
 * display is redrawn when the level event comes back through OnReplaceLevel. SetUpgradeData owns
 * the price and CheckLockState the lock state; the other handlers read these two.
 */
#include "heroes_shop/ItemHeroSkill.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/HeroSkillUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/HeroSkillPrice.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {
// The first three are arguments for SetReward and CheckCost, the last two are values of
// skill_type, so kCash and kAttackSpeed can both be 3 without a clash.
constexpr int kCurrency = 1;
constexpr int kCash = 3;
constexpr int kRune = 4;
constexpr int kAttackSpeed = 3;
constexpr int kDamageDecrease = 7;

// The up button replays its normal or disabled look once the row's layout has settled.
engine::Routine RefreshAniLater(engine::Ref<ButtonPressed> button) {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  // The reference is resolved after the waits, since the button may be gone two frames later.
  if (ButtonPressed* pressed = button.get()) pressed->RefreshButtonAni();
}

engine::BigInteger Runes() {
  auto* user = PlayerContext::UserData();
  return user ? user->Rune.Value() : engine::BigInteger(0);
}
}  // namespace

// The table's scale depends on the skill type: attack speed 5000 gives 0.5, damage decrease 5 also
// gives 0.5, and for other types 1500 gives 1.5.
double ItemHeroSkill::EffectPerLevel(int skillType, int upgradeValue) {
  if (skillType == kAttackSpeed) return upgradeValue / 1000000.0 * 100;
  if (skillType == kDamageDecrease) return upgradeValue / 1000.0 * 100;
  return upgradeValue / 1000.0;
}

// The table's order counts from 1 and the level list from 0. The result is -1 without a table row,
// which Level turns into level 0.
int ItemHeroSkill::Slot() const {
  return tableData ? tableData->order() - 1 : -1;
}

int ItemHeroSkill::Level() const {
  const int slot = Slot();
  if (!heroData || slot < 0 || slot >= heroData->SkillLevelList.Count()) return 0;
  return heroData->SkillLevelList[slot];
}

// The upgrade row has its prices in columns, picked by the hero's grade and the skill's order.
engine::BigInteger ItemHeroSkill::GetUpgradePrice() const {
  if (!upgradeData || !heroTableData || !tableData) return engine::BigInteger(0);
  return engine::BigInteger(HeroSkillPrice::Column(*upgradeData, heroTableData->grade(), tableData->order()));
}

void ItemHeroSkill::SetUpgradeData(int level) {
  // -1 stands for no price. The checks on price > -1 are needed because a rune count of 0 would
  // otherwise be enough for it; a real price of 0 still passes.
  price = engine::BigInteger(-1);
  auto prices = PlayerContext::Table<Kestovar::HeroSkillUpgrade>();
  // The price stands in the row of the level to be reached: level 3 reads row 4. No row means that
  // the skill can't go higher, so the button is disabled and the limit text shown.
  upgradeData = prices ? prices->GetData(level + 1) : nullptr;
  if (upgradeData) price = GetUpgradePrice();
  if (upgradeData) {
    if (upBtn) upBtn->Interactable(Runes() >= price && price > engine::BigInteger(-1));
    if (priceText) priceText->text(Kestovar::Utility::CalculateMoneyToString(price));
  } else {
    if (upBtn) upBtn->Interactable(false);
    if (priceText) priceText->text(SharedPopups::Text("str_limit"));
  }
  if (!tableData) return;
  // The text shows the total at this level, not the gain of the next one: 1.5 per level at level 4
  // reads 6.
  const double effect = EffectPerLevel(tableData->skill_type(), tableData->upgrade_value()) * level;
  if (skillNameText) {
    skillNameText->text(SharedPopups::Format("str_lv2", level) + " " +
                        SharedPopups::Text(tableData->title()));
  }
  if (skillText) {
    skillText->text(SharedPopups::Format(tableData->desc(), engine::Format("{0:0.###}", effect)));
  }
}

// Works out whether the skill is open, waits for another skill's level, or waits for gems, and
// sets the cover to match. A skill whose conditions are met and which costs no gems is unlocked
// right here, without a tap. In the table, -1 means no required skill or no gem cost.
void ItemHeroSkill::CheckLockState() {
  if (!tableData || !heroData) return;
  const int slot = Slot();
  // At most one self-unlock happens, so the second pass always ends in Open.
  for (int pass = 0; pass < 2; ++pass) {
    if (heroData->GetSkillUnlock(slot)) {
      skillState = SkillState::Open;
      break;
    }
    bool unlockNow = false;
    if (tableData->unlock_need_skill_idx() != -1) {
      auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
      auto need = skills ? skills->GetData(tableData->unlock_need_skill_idx()) : nullptr;
      if (lockDesc) {
        lockDesc->text(SharedPopups::Format("str_hero_skill_unlock",
                                            need ? SharedPopups::Text(need->title()) : std::string(),
                                            tableData->unlock_need_skill_level()));
      }
      const int needSlot = need ? need->order() - 1 : -1;
      // A required skill that isn't found counts as level 0.
      const int needLevel = needSlot >= 0 && needSlot < heroData->SkillLevelList.Count()
                                ? heroData->SkillLevelList[needSlot]
                                : 0;
      // The level condition comes before the gems. If level 5 is needed, level 4 gives Level; at
      // level 5 a gem value of 300 gives Gem, and -1 unlocks at once.
      if (needLevel < tableData->unlock_need_skill_level()) {
        skillState = SkillState::Level;
      } else if (tableData->unlock_need_gem_value() == -1) {
        unlockNow = true;
      } else {
        skillState = SkillState::Gem;
      }
    } else if (tableData->unlock_need_gem_value() == -1) {
      unlockNow = true;
    } else {
      skillState = SkillState::Gem;
    }
    if (!unlockNow) break;
    // The unlock is written to the player data and saved, and the next pass reads it back instead
    // of setting the state directly.
    heroData->SkillUnlock(slot);
    PlayerContext::RequestSave();
  }
  if (lockObj) lockObj->SetActive(skillState != SkillState::Open);
  if (unlockBtn) unlockBtn->interactable(skillState == SkillState::Gem);
  if (unlockPriceText) unlockPriceText->text(std::to_string(tableData->unlock_need_gem_value()));
  if (lockIconObj) lockIconObj->SetActive(skillState == SkillState::Level);
}

void ItemHeroSkill::Init(int skillIdx, int hid) {
  disposables.Clear();
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto skills = PlayerContext::Table<Kestovar::HeroSkill>();
  heroTableData = heroes ? heroes->GetData(hid) : nullptr;
  tableData = skills ? skills->GetData(skillIdx) : nullptr;
  auto* stage = PlayerContext::Stage();
  heroData = stage ? stage->GetHero(hid) : nullptr;
  // Done before the subscriptions below, so that price belongs to this skill when the rune
  // callback first compares against it.
  if (heroData) SetUpgradeData(Level());
  if (!tableData) return;
  if (Kestovar::Config* config = Kestovar::Config::Instance()) {
    auto sprite = config->GetSkillImg(tableData->icon());
    if (skillIcon) skillIcon->sprite(sprite);
    if (lockSkillIcon) lockSkillIcon->sprite(sprite);
  }
  if (lockTitle) lockTitle->text(SharedPopups::Text(tableData->title()));
  if (heroData) {
    heroData->SkillLevelList.Replaced()
        .Subscribe(
            [this](const engine::rx::CollectionReplaceEvent<int>& e) { OnReplaceLevel(e.index, e.newValue); })
        .AddTo(disposables);
  }
  if (auto* user = PlayerContext::UserData()) {
    user->Rune.Subscribe([this](const engine::BigInteger& runes) { OnChangeRune(runes); }).AddTo(disposables);
    user->Cash.Subscribe([this](int) { OnChangeGem(); }).AddTo(disposables);
  }
  CheckLockState();
  if (gameObject().activeInHierarchy()) StartCoroutine(RefreshAniLater(upBtn));
}

// A change in this row's slot means a new price and effect. A change in another slot may be the
// level this skill waits for, so a row that isn't open checks its lock again.
void ItemHeroSkill::OnReplaceLevel(int slot, int level) {
  if (slot == Slot()) {
    SetUpgradeData(level);
  } else if (skillState != SkillState::Open) {
    CheckLockState();
  }
}

void ItemHeroSkill::OnChangeRune(const engine::BigInteger& runes) {
  if (upBtn) upBtn->Interactable(runes >= price && price > engine::BigInteger(-1));
}

void ItemHeroSkill::OnChangeGem() {
  if (skillState == SkillState::Gem) CheckLockState();
}

void ItemHeroSkill::OnClickUpgrade() {
  if (!upgradeData || !tableData || !heroData) return;
  auto* user = PlayerContext::UserData();
  // Having exactly the price is enough.
  if (!user || price > user->Rune.Value()) return;
  // The payment has to come before the level-up: the level event leads to SetUpgradeData, which
  // replaces price with that of the following level.
  user->SetReward(kCurrency, kRune, -price);
  heroData->SkillLevelUp(Slot(), tableData->add_sp());
  PlayerContext::RequestSave();
  if (onLevelUp) onLevelUp();
}

// The unlock button takes taps just in the Gem state, which CheckLockState sets when the gem value
// is not -1, so gems is a real cost here.
void ItemHeroSkill::OnClickUnlock() {
  if (!tableData || !heroData) return;
  const int gems = tableData->unlock_need_gem_value();
  if (!ProjectUtility::CheckCost(kCurrency, kCash, engine::BigInteger(gems), true)) return;
  heroData->SkillUnlock(Slot());
  // The state is already Open when the payment changes the cash, so OnChangeGem has nothing left
  // to do.
  CheckLockState();
  if (auto* user = PlayerContext::UserData()) user->SetReward(kCurrency, kCash, engine::BigInteger(-gems));
  PlayerContext::RequestSave();
}

void ItemHeroSkill::Awake() {
  if (upBtn) upBtn->OnPressed = [this] { OnClickUpgrade(); };
  if (unlockBtn) unlockBtn->onClick.AddListener([this] { OnClickUnlock(); });
}

// Drops the callbacks, which hold a bare this. A row that is shown again follows levels, runes and
// cash after another Init.
void ItemHeroSkill::OnDisable() {
  disposables.Clear();
}

ItemHeroSkill& ItemHeroSkill::Build(engine::GameObject& parent, const std::string& name,
                                    engine::Vector2 pos) {
  engine::GameObject& go = SharedPopups::AddBox(parent, name, pos, {620, 170});
  go.AddComponent<engine::ui::Image>().color({0.22f, 0.25f, 0.32f, 1});
  auto& row = go.AddComponent<ItemHeroSkill>();
  row.skillIcon = &SharedPopups::AddImage(go, "Icon", {-240, 0}, {120, 120});
  row.skillNameText = &SharedPopups::AddText(go, "Name", {-20, 50}, {300, 50}, 30);
  row.skillText = &SharedPopups::AddText(go, "Effect", {-20, -30}, {300, 90}, 24);
  engine::GameObject& up = SharedPopups::AddBox(go, "UpBtn", {220, 0}, {160, 110});
  up.AddComponent<engine::ui::Image>().color({0.3f, 0.55f, 0.85f, 1});
  row.upBtn = &up.AddComponent<ButtonPressed>();
  row.priceText = &SharedPopups::AddText(up, "Price", {0, 0}, {160, 110}, 28);
  // The cover has the size of the whole row and its own copies of icon and title, so the row
  // beneath needs no change while locked.
  engine::GameObject& lock = SharedPopups::AddBox(go, "Lock", {0, 0}, {620, 170});
  lock.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.75f});
  row.lockObj = &lock;
  row.lockSkillIcon = &SharedPopups::AddImage(lock, "Icon", {-240, 0}, {120, 120}, {0.5f, 0.5f, 0.5f, 1});
  row.lockTitle = &SharedPopups::AddText(lock, "Title", {-20, 50}, {300, 50}, 30);
  row.lockDesc = &SharedPopups::AddText(lock, "Desc", {-20, -30}, {300, 90}, 24);
  row.lockIconObj = &SharedPopups::AddBox(lock, "LockIcon", {220, 0}, {90, 90});
  row.lockIconObj->AddComponent<engine::ui::Image>().color({0.8f, 0.8f, 0.8f, 1});
  engine::ui::Text* label = nullptr;
  // Shares its place with the lock icon; CheckLockState shows the icon in the Level state and
  // enables this button in the Gem state. The button's own label serves as the price text.
  row.unlockBtn = &SharedPopups::AddButton(lock, "UnlockBtn", {220, 0}, {160, 110}, &label);
  row.unlockPriceText = label;
  return row;
}
