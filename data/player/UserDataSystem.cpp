/*
 * Applies rewards, record counts and piggy bank changes to the player's model, and passes loading
 * and saving on to the saver it owns. A reward goes through a switch on its type and then, for
 * currencies, on its index; 32-bit totals are computed and checked before anything is written, so
 * a refused reward leaves the old value in place. Some branches ask the saver for a delayed save,
 * while others ask for none. The saver works on this object's own fields, so the two share the
 * save timers, the safe-data flag and the last buffer.
 */
#include "data/player/UserDataSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/PlayerSignals.h"
#include "data/player/StageData.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataFiles.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataReader.h"
#include "data/player/UserDataSaver.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/ShopPiggybank.h"
#include "engine/platform/Debug.h"
#include "engine/time/Time.h"

using Kestovar::PlayerContext;
using Kestovar::PlayerRules;
using Kestovar::UserDataFiles;

using Kestovar::ConfigEnums;

namespace {

// The 32-bit sum of a value and an amount, or nothing when it does not fit.
bool Add32(int current, const engine::BigInteger& amount, int& result) {
  // The sum is made in BigInteger, so it cannot wrap before the check: 2147483647 plus 1 gives
  // false. Callers use the result only after true.
  return (engine::BigInteger(current) + amount).TryToInt32(result);
}

// Returns void so that a void caller can log and leave in one return statement.
void RefuseOverflow(const char* what, int idx, const engine::BigInteger& amount) {
  engine::Debug::LogError(std::string("UserDataSystem.SetReward: ") + what + " " + std::to_string(idx) +
                          " by " + amount.ToString() + " leaves the 32-bit range; refused");
}

}  // namespace

// The saver receives a reference to an object still under construction; its constructor may store
// it but must not read the model through it.
UserDataSystem::UserDataSystem()
    : mainData(std::make_shared<UserDataMain>()), saver_(std::make_unique<UserDataSaver>(*this)) {
  // Texts follow the language of the root's player data, read at each lookup, so a change in the
  // options or a load shows with the next text and no pointer to this object is kept.
  Kestovar::LocalizeExtention::SetLanguageSource([] {
    // Before a root has player data, texts fall back to Korean.
    auto* userData = PlayerContext::UserData();
    return userData ? static_cast<int32_t>(userData->Language) : Kestovar::LocalizeExtention::LanguageKo;
  });
}

// Destroying the saver waits for pending writes and stores their outcome in this object, so the
// fields it touches must outlive saver_.
UserDataSystem::~UserDataSystem() = default;

// Only a switch to Main repoints CurMode; for another state just the state value changes. The type
// is written ::DataState because the member of the same name hides it.
void UserDataSystem::ChangeDataMode(::DataState state) {
  if (state == DataState) return;
  if (state == ::DataState::Main) CurMode = mainData;
  DataState = state;
}

// directMain redirects money and material only. Items and heroes go to the current mode, while
// cash and runes belong to this object whatever the mode.
void UserDataSystem::SetReward(int rewardType, int rewardIdx, const engine::BigInteger& rewardCnt,
                               bool directMain, bool directEvent) {
  (void)directEvent;
  IUserDataMode* mode = CurMode.get();
  IUserDataMode* moneyMode = directMain ? static_cast<IUserDataMode*>(mainData.get()) : mode;
  if (!mode || !moneyMode) {
    engine::Debug::LogError("UserDataSystem.SetReward: no data mode yet");
    return;
  }
  switch (static_cast<ConfigEnums::RewardType>(rewardType)) {
    case ConfigEnums::RewardType::Item: {
      if (rewardIdx == static_cast<int>(ConfigEnums::ItemID::EraItem)) {
        auto& era = mode->StageData()->EraState;
        int torches = 0;
        if (!era) return;
        if (!Add32(era->EraItemProperty.Value(), rewardCnt, torches))
          return RefuseOverflow("era item", rewardIdx, rewardCnt);
        // AddEraItem takes a difference, not a total: with 5 held and a reward of 3, torches is 8
        // and 3 is passed.
        era->AddEraItem(torches - era->EraItemProperty.Value());
        return;
      }
      SetItemReward(*mode, rewardIdx, rewardCnt);
      return;
    }
    case ConfigEnums::RewardType::Hero: {
      auto& stage = mode->StageData();
      int cards = 0, total = 0;
      auto hero = stage->GetHero(rewardIdx);
      // The amount must fit an int by itself because AddHero takes one; for a hero already held,
      // the new total must fit too.
      if (!rewardCnt.TryToInt32(cards) ||
          (hero && !Add32(hero->CardCountProperty.Value(), rewardCnt, total))) {
        return RefuseOverflow("hero cards of", rewardIdx, rewardCnt);
      }
      stage->AddHero(rewardIdx, cards);
      Save(false);
      return;
    }
    case ConfigEnums::RewardType::Currency:
      break;
    default:
      return;
  }
  switch (static_cast<ConfigEnums::CurrencyID>(rewardIdx)) {
    case ConfigEnums::CurrencyID::Money:
      // Gold changes all the time; the periodic save picks it up.
      moneyMode->Money().Value(moneyMode->Money().Value() + rewardCnt);
      return;
    case ConfigEnums::CurrencyID::Material: {
      int value = 0;
      if (!Add32(moneyMode->Material().Value(), rewardCnt, value))
        return RefuseOverflow("currency", rewardIdx, rewardCnt);
      moneyMode->Material().Value(value);
      Save(false);
      return;
    }
    case ConfigEnums::CurrencyID::Cash: {
      int value = 0;
      // Only the range is checked, not the sign, so a caller that spends has to compare the
      // balance first.
      if (!Add32(Cash.Value(), rewardCnt, value)) return RefuseOverflow("currency", rewardIdx, rewardCnt);
      Cash.Value(value);
      Save(false);
      return;
    }
    case ConfigEnums::CurrencyID::Rune:
      // Runes are held as a BigInteger, so no range check is needed.
      Rune.Value(Rune.Value() + rewardCnt);
      Save(false);
      return;
    default:
      return;
  }
}

void UserDataSystem::SetItemReward(IUserDataMode& mode, int itemId, const engine::BigInteger& amount) {
  auto& items = mode.ItemData();
  std::shared_ptr<ItemData> record;
  for (const auto& item : items) {
    if (item && item->ItemID == itemId) {
      record = item;
      break;
    }
  }
  int count = 0;
  // A missing record counts as 0, so spending an item that is not held ends in the refusal below.
  // With 3 held and an amount of -5, count is -2 and the log says overspent by 2.
  if (!Add32(record ? record->CountProperty.Value() : 0, amount, count))
    return RefuseOverflow("item", itemId, amount);
  // Spending more than is held would leave a negative count; the caller has to check first.
  if (count < 0) {
    engine::Debug::LogError("UserDataSystem.SetReward: item " + std::to_string(itemId) + " overspent by " +
                            std::to_string(-count) + "; refused");
    return;
  }
  if (record) {
    record->CountProperty.Value(count);
    return;
  }
  auto created = std::make_shared<ItemData>(itemId, count);
  created->Create();
  items.Add(created);
}

void UserDataSystem::AddRecordCount(int idx, int count, const std::vector<std::string>& objs) {
  const std::string key =
      PlayerRules::GetRecordCountText(static_cast<ConfigEnums::RecordCountKeys>(idx), objs);
  auto it = RecordCount.find(key);
  if (it == RecordCount.end()) {
    RecordCount[key] = count;
  } else {
    // A count read from the save may already stand at an end of the range; the sum stops there.
    const int64_t sum = static_cast<int64_t>(it->second) + count;
    // The sum is taken in 64 bits and then clamped: 2147483600 plus 100 is stored as 2147483647.
    it.value() = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }
}

// Needs the same index and objects as AddRecordCount, since both build the key from them. An
// unknown key gives 0 and is not inserted.
int UserDataSystem::GetRecordCount(int idx, const std::vector<std::string>& objs) const {
  auto it =
      RecordCount.find(PlayerRules::GetRecordCountText(static_cast<ConfigEnums::RecordCountKeys>(idx), objs));
  return it == RecordCount.end() ? 0 : it->second;
}

void UserDataSystem::AddPiggyBank() {
  if (!PlayerRules::IsContentsOpen(ContentsOpenType::ShopHeroGacha)) return;
  auto gates = PlayerContext::Table<Kestovar::ContentsOpen>();
  // This second condition applies only when the table and its row exist; otherwise the first check
  // alone decides.
  if (auto gate = gates ? gates->GetData(3) : nullptr) {
    auto* stage = PlayerContext::Stage();
    if (!stage || !stage->IsClearStage(gate->stage() + 1, -1)) return;
  }
  auto table = PlayerContext::Table<Kestovar::ShopPiggybank>();
  if (!table || table->DataList().empty() || !table->DataList().front()) return;
  const auto& row = table->DataList().front();
  const int64_t filled = static_cast<int64_t>(PiggyBankSave.Value()) + row->add_value();
  // The cap also limits a partial step: 90 saved plus 20 with a maximum of 100 gives 100.
  PiggyBankSave.Value(static_cast<int>(std::min<int64_t>(filled, row->max())));
  Kestovar::PlayerSignals::RedDotChanged.Invoke(NotificationCategory::PiggyBankFull);
}

void UserDataSystem::ResetPiggyBank() {
  PiggyBankSave.Value(0);
  // Raised after the value is cleared, so listeners that read it see the empty bank.
  Kestovar::PlayerSignals::RedDotChanged.Invoke(NotificationCategory::PiggyBankFull);
}

void UserDataSystem::Save(bool Immediately) { saver_->Save(Immediately); }

// The result is dropped; after a refused write the saver keeps a save pending and retries from
// Update.
void UserDataSystem::SaveFile() { saver_->SaveFile(); }

void UserDataSystem::Update() { saver_->Update(engine::Time::deltaTime()); }

void UserDataSystem::Load() { saver_->Load(); }

void UserDataSystem::LoadBackupFile() { saver_->LoadBackupFile(); }

// Fills the model again from the buffer of the last load or finished save, so later changes to the
// fields it reads are overwritten. After a failed read the records are half filled and must not be
// used.
bool UserDataSystem::ConnectReadOnlyDatas() {
  if (!flatBufferUserData) return false;
  std::string error;
  if (Kestovar::UserDataReader::Read(*this, flatBufferUserData->Root(), &error)) return true;
  engine::Debug::LogWarning("The save could not be read: " + error);
  return false;
}

std::string UserDataSystem::GetSaveFilePath() const { return UserDataFiles::SavePath(dataFileName); }

std::string UserDataSystem::GetBackUpSaveFilePath(std::string_view format) const {
  return UserDataFiles::BackupPath(dataFileName, format);
}

// Without a format this is the restore file left by a cloud download, not the periodic backup copy
// that the other overload names.
std::string UserDataSystem::GetBackUpSaveFilePath() const { return UserDataFiles::RestorePath(dataFileName); }
