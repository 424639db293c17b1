/*
 * Runs a button that spends one potion on a hero who is recovering. Init looks up the hero, the
 * potion's table row and the player's stock; a tap then checks them, asks the host through
 * CheckPotion and takes one potion. The recovery time itself is not changed here: the host
 * receives the potion's time in ticks through UsePotion and has to apply it.
 */
#include "heroes_shop/ItemPotionBtn.h"

#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/DailyQuestType.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/Potion.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/system/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupHeroRecovery.h"
#include "progression/QuestSystem.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Null means that the player has no entry for this item, which the callers treat as a count of 0.
std::shared_ptr<::ItemData> OwnedItem(int id) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return nullptr;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == id) return item;
  return nullptr;
}

}  // namespace

void ItemPotionBtn::Awake() {
  // The click is attached only if potionBtn is already set when this runs.
  engine::Ref<ItemPotionBtn> self(this);
  if (auto* b = potionBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickPotion();
    });
}

void ItemPotionBtn::Init(int heroID, int potionID) {
  potionID_ = potionID;
  Kestovar::Utility::SetActiveCheck(efcObj.get(), false);
  usePotionTimeTick = 0;
  auto* stage = PlayerContext::Stage();
  heroData = stage ? stage->GetHero(heroID) : nullptr;
  auto potions = PlayerContext::Table<Kestovar::Potion>();
  tableData = potions ? potions->GetData(potionID) : nullptr;
  if (!tableData) engine::Debug::LogError(engine::Format("ItemPotionBtn: no Potion row {0}", potionID));
  // Whole minutes from seconds, so 1800 shows "30m" and 90 shows "1m"; a missing row shows "0m".
  if (auto* text = titleText.get())
    text->text(engine::Format("{0}m", tableData ? tableData->recovery_time() / 60 : 0));
  itemData = OwnedItem(potionID);
  if (auto* image = potionImg.get())
    image->sprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Item, potionID));
  UpdatePotion();
}

void ItemPotionBtn::UpdatePotion() {
  // The first potion of this kind may have been gained after Init, so an empty entry is looked up
  // again.
  if (!itemData) itemData = OwnedItem(potionID_);
  const int count = itemData ? itemData->CountProperty.Value() : 0;
  auto* text = countText.get();
  if (!text) return;
  text->text(engine::Format("1/{0}", count));
  if (auto* config = Config::Instance())
    text->color(config->GetTextColor(count != 0 ? "Default_White" : "Default_Red"));
}

void ItemPotionBtn::OnClickPotion() {
  if (!heroData || !tableData || !heroData->IsRecoveryNow.Value()) return;
  if (!itemData) itemData = OwnedItem(potionID_);
  if (!itemData || itemData->CountProperty.Value() <= 0) return;
  // Asked last, after the hero, the row and the stock have passed. With no CheckPotion set, the
  // tap is refused.
  if (!CheckPotion || !CheckPotion()) return;
  // A reward of -1 takes the potion from the stock; UpdatePotion then shows the new count.
  if (auto* user = PlayerContext::UserData())
    user->SetReward(static_cast<int>(Config::RewardType::Item), tableData->idx(), engine::BigInteger(-1));
  UpdatePotion();
  PlayerContext::SendEvent("m_use_potion",
                           {KvParameter("stage", PopupHeroRecovery::PotionStage()),
                            KvParameter("hero", heroData->HeroIndex), KvParameter("idx", tableData->idx())});
  // Widened to 64 bits before multiplying, because seconds turned into ticks soon outgrow an int.
  usePotionTimeTick = static_cast<int64_t>(tableData->recovery_time()) * engine::TimeSpan::TicksPerSecond;
  if (UsePotion) UsePotion(usePotionTimeTick);
  Kestovar::Utility::SetActiveCheck(efcObj.get(), true);
  if (auto* particles = efc.get()) {
    // Stopped first, so that a second potion replays the effect from its start.
    particles->Stop(true, true);
    particles->Play();
  }
  if (auto* root = GameRoot::Instance())
    root->QuestSystem().AddDailyQuestValue(DailyQuestType::HeroRecovery, 1);
}

ItemPotionBtn& ItemPotionBtn::Build(engine::GameObject& parent, engine::Vector2 pos) {
  auto& button = SharedPopups::AddButton(parent, "PotionBtn", pos, {170, 200});
  auto& item = button.gameObject().AddComponent<ItemPotionBtn>();
  item.potionBtn = &button;
  item.potionImg = &SharedPopups::AddImage(button.gameObject(), "Icon", {0, 20}, {100, 100});
  item.titleText = &SharedPopups::AddText(button.gameObject(), "Title", {0, 80}, {160, 36}, 24);
  item.countText = &SharedPopups::AddText(button.gameObject(), "Count", {0, -70}, {160, 36}, 24);
  item.efcObj = &SharedPopups::AddBox(button.gameObject(), "Effect", {0, 0}, {170, 200});
  item.efc = &item.efcObj->AddComponent<engine::ParticleSystem>();
  // Hidden until a potion is used; Init hides it again when the button is reused.
  item.efcObj->SetActive(false);
  return item;
}
