/*
 * Runs one reel of the hero upgrade roll: decoy values spin around the hero's real result until
 * the reel lands on it. Init ties the reel to a stat and a hero, SetReward fills the strip and
 * remembers the tier, then StartRoll and StopRoll play the two clips. The Stop clip's events come
 * back through OnAnimationEvent, which reveals the result, plays its sound and reports the stop to
 * the host. The lock is stored in the hero's upgradeStat rather than in the reel, so it outlives
 * the popup. SetReward has to run before the Stop events fire, because they read finalTier.
 */
#include "heroes_shop/ItemHeroUpgradeSlot.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/HeroUpgradeStat.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

using Kestovar::SharedPopups;

namespace {

void SetActive(engine::GameObject* go, bool value) {
  Kestovar::Utility::SetActiveCheck(go, value);
}
void Interactable(const engine::Ref<engine::ui::Button>& button, bool value) {
  if (auto* b = button.get()) b->interactable(value);
}

// Durations are cut to whole seconds, so 12.9 is formatted as 12; other values become a BigInteger
// before the usual stat formatting.
std::string StatText(float value, bool time) {
  if (time) return Kestovar::Utility::GetTimeStringFormattingShort(static_cast<int>(value));
  return Kestovar::Utility::CalculateStatToString(engine::BigInteger::FromRoundedHalfEven(value));
}

}  // namespace

// ---------------------------------------------------------------- value item

int ItemHeroUpgradeSlotItem::Slot(int tier) {
  // Clamps a tier to an index the per-tier arrays can take: -1 gives 0, and 3 gives 2.
  if (tier < 0) return 0;
  return tier >= kTiers ? kTiers - 1 : tier;
}

void ItemHeroUpgradeSlotItem::Init() {
  // Hides just the background of the tier stored last, so this has to run before SetReward stores
  // a new one. If tier 0 were replaced by 2 first, background 2 would be hidden and background 0
  // would stay on.
  SetActive(rewardBg[Slot(finalTier)].get(), false);
}

void ItemHeroUpgradeSlotItem::SetReward(int tier, float value) {
  // The tier is kept as given; Slot clamps it again at each use as an index.
  finalTier = tier;
  const int shown = Slot(tier);
  for (int i = 0; i < kTiers; ++i) {
    auto* text = valueText[i].get();
    if (!text) continue;
    // Build puts each text inside a holder object of its own, so the holder is what gets switched.
    // A text without a parent is switched itself.
    SetActive(text->gameObject().transform().parent() ? &text->gameObject().transform().parent()->gameObject()
                                                      : &text->gameObject(),
              i == shown);
    if (i == shown) text->text(StatText(value, isTimeStat_));
  }
}

void ItemHeroUpgradeSlotItem::ShowBg() {
  SetActive(rewardBg[Slot(finalTier)].get(), true);
}

// ---------------------------------------------------------------- reel

const char* ItemHeroUpgradeSlot::TierIconKey(int tier) {
  // Tier 0 is the best result. Values other than 0 and 1 take the last key, so an odd tier still
  // gets an icon.
  if (tier == 0) return "Dynamic_Upgrade_Good";
  return tier == 1 ? "Dynamic_Upgrade_Normal" : "Dynamic_Upgrade_Bad";
}

const char* ItemHeroUpgradeSlot::TierSoundKey(int tier) {
  if (tier == 0) return "effect_vorel_slot_result_3";
  return tier == 1 ? "effect_vorel_slot_result_2" : "effect_vorel_slot_result_1";
}

// Turns a raw roll into the number on the reel: attack goes through the hero's attack formula, hit
// points stay as they are, and recovery loses its fraction, so 59.8 becomes 59. Decoys and the
// real result both pass through here, which keeps them comparable on the strip.
float ItemHeroUpgradeSlot::StatValue(int type, float atk, float hp, float hpr, int heroIndex) {
  switch (type) {
    case 0:
      return static_cast<float>(ProjectUtility::GetHeroAttackValue(atk, heroIndex));
    case 1:
      return hp;
    default:
      return static_cast<float>(static_cast<int>(hpr));
  }
}

void ItemHeroUpgradeSlot::Awake() {
  // The listeners hold a Ref and test it before the call, so a click that arrives after the
  // component is gone does nothing.
  engine::Ref<ItemHeroUpgradeSlot> self(this);
  if (auto* b = lockBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickLock();
    });
  if (auto* b = unlockBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickUnLock();
    });
}

void ItemHeroUpgradeSlot::OnAnimationEvent(const engine::AnimationEvent& e) {
  // These names must match the event names set in Controller(); an event with another name is
  // ignored without a message.
  if (e.functionName == "OnSlotSetReward")
    OnSlotSetReward();
  else if (e.functionName == "OnSlotSoundEnd")
    OnSlotSoundEnd();
  else if (e.functionName == "OnSlotStopEnd")
    OnSlotStopEnd();
}

void ItemHeroUpgradeSlot::Init(int type, std::shared_ptr<HeroData> data) {
  statType = type;
  heroData = std::move(data);
  SetActive(goodEfcObj.get(), false);
  SetActive(lockObj.get(), false);
  SetActive(effect.get(), false);
  // Recovery is shown as a duration. The flag has to be in place before SetReward, which formats
  // the texts as it stores them.
  if (type == 2) {
    for (auto& item : slotItems)
      if (item) item->IsTimeStat(true);
    if (realValueItem) realValueItem->IsTimeStat(true);
  }
  // A watched advertisement covers further locks on this reel until the next Init.
  watchedAD = false;
  const bool skip = ProjectUtility::IsSkipAds();
  SetActive(adsIconObj.get(), !skip);
  SetActive(noAdsIconObj.get(), skip);
  // There is no result to keep yet; OnSlotSetReward turns the button on once a roll has landed.
  Interactable(lockBtn, false);
  // A reel left locked from an earlier visit shows its lock, so what the player sees is what
  // the next roll keeps.
  SetActive(lockObj.get(), IsLock());
}

void ItemHeroUpgradeSlot::ResetItem() {
  for (auto& item : slotItems)
    if (item) item->Init();
  if (realValueItem) realValueItem->Init();
}

void ItemHeroUpgradeSlot::SetReward(const BaseStat& origin, int level, int heroIndex) {
  if (!heroData) return;
  for (auto& item : slotItems) {
    if (!item) continue;
    // Each decoy is a complete roll from the same base stats and level, held in a local object, so
    // the hero's own result is left alone.
    HeroUpgradeStat decoy;
    decoy.HeroIndex = heroIndex;
    decoy.SetRandomStat(origin, level);
    const int tier = statType == 0 ? decoy.AtkTier : statType == 1 ? decoy.HpTier : decoy.HprTier;
    item->SetReward(tier, StatValue(statType, decoy.atk, decoy.hp, decoy.hpr, heroIndex));
  }
  // The real result is read, not rolled, here: the caller must have stored the new roll in
  // upgradeStat before this call.
  const HeroUpgradeStat& real = heroData->upgradeStat;
  const int tier = statType == 0 ? real.AtkTier : statType == 1 ? real.HpTier : real.HprTier;
  if (realValueItem)
    realValueItem->SetReward(tier, StatValue(statType, real.atk, real.hp, real.hpr, heroIndex));
  // Kept on the reel as well, since the icon, the sound and the glow are chosen from it later,
  // during the Stop clip.
  finalTier = tier;
}

void ItemHeroUpgradeSlot::StartRoll() {
  SetActive(goodEfcObj.get(), false);
  if (auto* anim = slotAnim.get()) anim->Play("Roll", 0, 0.0f);
  // Locking stays off while the reel spins and returns with OnSlotSetReward.
  Interactable(lockBtn, false);
  SetActive(effect.get(), false);
}

void ItemHeroUpgradeSlot::StopRoll() {
  // Returns at once. The host hears of the stop through OnSlotStop, 0.4 seconds into the clip.
  if (auto* anim = slotAnim.get()) anim->Play("Stop", 0, 0.0f);
}

bool ItemHeroUpgradeSlot::IsLock() const {
  // Without a hero the reel counts as unlocked.
  if (!heroData) return false;
  const HeroUpgradeStat& s = heroData->upgradeStat;
  return statType == 0 ? s.lockAtk : statType == 1 ? s.lockHp : s.lockHpr;
}

void ItemHeroUpgradeSlot::LockStat(bool locked) {
  SetActive(lockObj.get(), locked);
  if (heroData) {
    // Picks the flag by stat, with values other than 0 and 1 meaning recovery. IsLock uses the
    // same mapping, and the two must stay in step.
    HeroUpgradeStat& s = heroData->upgradeStat;
    (statType == 0 ? s.lockAtk : statType == 1 ? s.lockHp : s.lockHpr) = locked;
  }
  // Raised for unlocking too, and with the stat type alone, so a listener has to ask IsLock() for
  // the new state.
  if (OnLockedSlot) OnLockedSlot(statType);
}

void ItemHeroUpgradeSlot::OnClickLock() {
  auto* root = GameRoot::Instance();
  const bool tutorial = root && root->TutorialSystem().IsActive("");
  // In these cases the lock is granted without an advertisement, including when there is no
  // GameRoot to show one.
  if (tutorial || watchedAD || ProjectUtility::IsSkipAds() || !root) {
    LockStat(true);
    return;
  }
  engine::Ref<ItemHeroUpgradeSlot> self(this);
  root->PluginSystem().ADProp().ShowRewardAD(KvMaxProp::AdRewardType::HeroUpgradeOptionFix,
                                             [self](bool success) {
                                               // A failed or cancelled advertisement leaves the
                                               // lock as it was, and the reel may be gone by the
                                               // time the answer comes.
                                               if (!self || !success) return;
                                               self->LockStat(true);
                                               self->watchedAD = true;
                                             });
}

void ItemHeroUpgradeSlot::OnClickUnLock() {
  // Unlocking leaves watchedAD alone, so locking again after an advertisement does not ask for
  // another.
  LockStat(false);
}

void ItemHeroUpgradeSlot::OnSlotSetReward() {
  SetActive(goodEfcObj.get(), finalTier == 0);
  if (auto* config = Kestovar::Config::Instance())
    if (auto* icon = tierIcon.get()) icon->sprite(config->GetDynamicImg(TierIconKey(finalTier)));
  if (realValueItem) realValueItem->ShowBg();
  Interactable(lockBtn, true);
  SetActive(effect.get(), true);
}

void ItemHeroUpgradeSlot::OnSlotSoundEnd() {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(TierSoundKey(finalTier));
}

void ItemHeroUpgradeSlot::OnSlotStopEnd() {
  if (OnSlotStop) OnSlotStop(statType);
}

std::shared_ptr<const engine::anim::AnimatorController> ItemHeroUpgradeSlot::Controller() {
  // Built on first use and shared by the reels; it is const, and each reel's playback state lives
  // in its own Animator.
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto roll = std::make_shared<engine::AnimationClip>();
        roll->name = "Slot_Roll";
        roll->length = 0.3f;
        roll->loop = true;
        auto stop = std::make_shared<engine::AnimationClip>();
        stop->name = "Slot_Stop";
        stop->length = kStopLength;
        // The strip lands, the result sounds, and only then the reel counts as stopped.
        stop->events.emplace_back(0.1f, "OnSlotSetReward");
        stop->events.emplace_back(0.2f, "OnSlotSoundEnd");
        // This last event must stay inside kStopLength (0.5), as the host waits for it to learn
        // that the reel has stopped.
        stop->events.emplace_back(0.4f, "OnSlotStopEnd");
        b.Clip(roll).Clip(stop);
        b.State("Idle", "").State("Roll", "Slot_Roll").State("Stop", "Slot_Stop");
        b.Default("Idle");
        b.Transition("Stop", "Idle", 1.0f);
      });
  return controller;
}

ItemHeroUpgradeSlot& ItemHeroUpgradeSlot::Build(engine::GameObject& parent, int index) {
  // Centres the three reels on the parent: index 0 lands at -270, 1 at 0 and 2 at 270.
  const float x = (static_cast<float>(index) - 1) * 270;
  engine::GameObject& reel = SharedPopups::AddBox(parent, "Slot" + std::to_string(index), {x, 0}, {250, 460});
  // The reel's own animator runs on the game clock: a slowed game slows the reels.
  auto& animator = reel.AddComponent<engine::anim::Animator>();
  animator.controller = Controller();
  animator.updateMode = engine::anim::Animator::UpdateMode::Normal;
  auto& slot = reel.AddComponent<ItemHeroUpgradeSlot>();
  slot.slotAnim = &animator;
  slot.statTitleText = &SharedPopups::AddText(reel, "Title", {0, 200}, {240, 40}, 26);
  static const char* const kTitles[] = {"str_atk", "str_hp", "str_recovery_time"};
  slot.statTitleText->gameObject().AddComponent<LocalizeString>().keyLocalize =
      kTitles[index < 0 || index > 2 ? 0 : index];
  slot.tierIcon = &SharedPopups::AddImage(reel, "TierIcon", {0, 140}, {80, 80});
  engine::GameObject& strip = SharedPopups::AddBox(reel, "Strip", {0, 0}, {230, 180});
  // Makes one strip value: a hidden background and a text holder per tier, with the tier 0 holder
  // switched on until SetReward chooses.
  auto makeItem = [](engine::GameObject& at, const std::string& name, float y) -> ItemHeroUpgradeSlotItem& {
    engine::GameObject& box = SharedPopups::AddBox(at, name, {0, y}, {220, 56});
    auto& item = box.AddComponent<ItemHeroUpgradeSlotItem>();
    for (int t = 0; t < ItemHeroUpgradeSlotItem::kTiers; ++t) {
      engine::GameObject& bg =
          SharedPopups::AddImage(box, "Bg" + std::to_string(t), {0, 0}, {220, 56}).gameObject();
      bg.SetActive(false);
      item.rewardBg[t] = &bg;
      engine::GameObject& holder = SharedPopups::AddBox(box, "Tier" + std::to_string(t), {0, 0}, {220, 56});
      item.valueText[t] = &SharedPopups::AddText(holder, "Value", {0, 0}, {220, 56}, 28);
      holder.SetActive(t == 0);
    }
    return item;
  };
  // The decoys sit at 60, 0 and -60; the real value shares the middle position.
  for (int i = 0; i < 3; ++i)
    slot.slotItems.push_back(&makeItem(strip, "Item" + std::to_string(i), 60.0f - 60 * i));
  slot.realValueItem = &makeItem(strip, "RealValue", 0);
  slot.effect = &SharedPopups::AddBox(reel, "Effect", {0, 0}, {250, 200});
  slot.goodEfcObj = &SharedPopups::AddBox(reel, "GoodEffect", {0, 0}, {250, 200});
  slot.lockObj = &SharedPopups::AddImage(reel, "LockMark", {80, 140}, {50, 50}).gameObject();
  engine::ui::Text* label = nullptr;
  slot.lockBtn = &SharedPopups::AddButton(reel, "LockBtn", {0, -170}, {200, 70}, &label);
  if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_upgrade_lock";
  slot.adsIconObj =
      &SharedPopups::AddImage(slot.lockBtn->gameObject(), "AdsIcon", {-70, 0}, {44, 44}).gameObject();
  slot.noAdsIconObj =
      &SharedPopups::AddImage(slot.lockBtn->gameObject(), "NoAdsIcon", {-70, 0}, {44, 44}).gameObject();
  // A child of the lock mark, so it appears and disappears with the lock. The mark sits at (80,
  // 140), so the offset (-80, -310) puts this button at (0, -170), right over the lock button.
  slot.unlockBtn = &SharedPopups::AddButton(*slot.lockObj, "UnlockBtn", {-80, -310}, {200, 70}, &label);
  if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_upgrade_unlock";
  return slot;
}
