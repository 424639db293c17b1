#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/HistoryData.h"
#include "data/tables/ConfigEnums.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Dictionary.h"

class IUserDataMode;
class UserDataMain;
namespace Kestovar {
class UserDataBuffer;
}
class UserDataSaver;

enum class DataState : int { None = 0, Main = 1, Event = 2 };

// The single owner of the player's progress: gems, runes, the piggy bank, bought products,
// cleared tutorials, record counters and options, the records of the current data mode, and the
// save requests.
class UserDataSystem {
 public:
  UserDataSystem();
  ~UserDataSystem();

  std::string dataFileName = "Master.dat";
  std::string backupTimeKey = "LAST_BACKUP_TIME";
  std::string backupFormat = "savebackup";
  // Seconds between two backup copies.
  int backupPeriod = 7200;
  // The debounce of a deferred save, in seconds.
  float saveWaitStandardTime = 0.3f;
  // Seconds since the last deferred-save request.
  float deltaTime = 0;
  // A deferred save is pending.
  bool saving = false;
  // Seconds since the last written save.
  float lastSaveTime = 0;
  // Saving is allowed; false after a load failure no backup repaired.
  bool isSafeData = true;
  bool Bgm = true;
  bool Effect = true;
  bool SlowGraphic = false;
  Kestovar::ConfigEnums::Language Language = Kestovar::ConfigEnums::Language::ko;
  // Gems.
  engine::rx::ReactiveProperty<int> Cash{0};
  engine::rx::ReactiveProperty<engine::BigInteger> Rune{engine::BigInteger(0)};
  std::vector<std::string> BuyInappIds;
  // Keys of the cleared tutorials.
  std::vector<std::string> Tutorial;
  engine::Dictionary<std::string, int> RecordCount;
  std::vector<HistoryData> CompleteHistory;
  std::shared_ptr<IUserDataMode> CurMode;
  std::shared_ptr<UserDataMain> mainData;
  ::DataState DataState = ::DataState::None;
  // Gems saved in the piggy bank.
  engine::rx::ReactiveProperty<int> PiggyBankSave{0};

  void ChangeDataMode(::DataState state);
  // Back to None before a reload, so the next load points CurMode at the new records.
  void InitDataState() { DataState = ::DataState::None; }
  void AddInGameCnt() {}

  // Applies one grant or cost (a negative amount) of currency, items or hero cards.
  void SetReward(int rewardType, int rewardIdx, const engine::BigInteger& rewardCnt, bool directMain = false,
                 bool directEvent = false);
  void AddRecordCount(int idx, int count, const std::vector<std::string>& objs = {});
  int GetRecordCount(int idx, const std::vector<std::string>& objs = {}) const;
  // Fills the piggy bank after a won battle.
  void AddPiggyBank();
  void ResetPiggyBank();

  // true writes the file now; false asks for a save after a short quiet time.
  void Save(bool Immediately);
  void SaveFile();

  // The save file (UserDataSaver): the buffer last read or written, the per-frame save step, loading
  // with its fallbacks, and the file paths.
  std::shared_ptr<const Kestovar::UserDataBuffer> flatBufferUserData;
  void Update();
  void Load();
  void LoadBackupFile();
  // Fills the model from flatBufferUserData; false when it does not read.
  bool ConnectReadOnlyDatas();
  std::string GetSaveFilePath() const;
  std::string GetBackUpSaveFilePath(std::string_view format) const;
  std::string GetBackUpSaveFilePath() const;
  UserDataSaver& Saver() { return *saver_; }

 private:
  std::unique_ptr<UserDataSaver> saver_;
  void SetItemReward(IUserDataMode& mode, int itemId, const engine::BigInteger& amount);
};
