#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The player's document in the cloud store, as it is written and read.
struct FirebaseUserData {
  // The whole save file, standard Base64 with "=" padding and no line breaks.
  std::string binary;
  // The game clock at the upload, in ticks.
  int64_t saveDate = 0;
  std::string userid;
};

// The cloud save: the local save file goes to the signed-in player's document and comes back as the
// restore file the loader prefers at its next load. Every request answers exactly once, on the main
// thread: success through its first callback, anything else through its failure callback with the
// reason (also logged), so a caller never waits for ever and never takes "could not read" for "no
// copy".
class KvFirebaseDataProp {
 public:
  KvFirebaseDataProp();
  virtual ~KvFirebaseDataProp();
  KvFirebaseDataProp(const KvFirebaseDataProp&) = delete;
  KvFirebaseDataProp& operator=(const KvFirebaseDataProp&) = delete;

  static constexpr const char* dbPath = "USERDATA/";

  // ok: the store holds the save now; otherwise why it was refused or failed.
  using UploadOutcome = std::function<void(bool ok, const std::string& reason)>;
  using Failure = std::function<void(const std::string& reason)>;

  // Replaces the player's document with the local save file. Refused without a signed-in user, a
  // save file that may go up (UserDataSaver::CanUpload) or any bytes in it.
  virtual void UpLoadData(UploadOutcome onOutcome = {});
  // The stored copy's save date, or 0 when the player has no document.
  virtual void GetSaveDate(std::function<void(int64_t)> onReturn, Failure onFail = {});
  // Writes the stored copy as the restore file, then onEnd: written is false when there is no
  // document. A copy that is not valid Base64 or not a whole save writes nothing, keeps the local
  // save and any earlier restore file, and fails.
  virtual void DownLoadData(std::function<void(bool written)> onEnd, Failure onFail = {});

  // The document path of a user.
  static std::string PathOf(const std::string& userId) { return std::string(dbPath) + userId; }

 private:
  using Life = std::weak_ptr<KvFirebaseDataProp*>;
  static bool Alive(const Life& life) { return !life.expired(); }
  std::shared_ptr<KvFirebaseDataProp*> life_;
};
