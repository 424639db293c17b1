/*
 * Moves the save file between the device and the signed-in player's cloud document. An upload
 * reads the file, encodes it as Base64 and stores it with the game clock and the user id; a
 * download checks the copy step by step before writing it as the restore file. Checks made before
 * the request answer at once, the rest inside the store's callback. Those callbacks hold a weak
 * token of this object and do nothing once it is gone.
 */
#include "platform/KvFirebaseDataProp.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataSaver.h"
#include "data/player/UserDataSystem.h"
#include "engine/platform/Files.h"
#include "engine/system/Encoding.h"
#include "platform/KvPlatformLoginProp.h"
#include "sdk/ICloudStore.h"
#include "sdk/Services.h"

namespace {

// The field names and value types must stay in step with FromDocument, which refuses a document
// that differs in either.
sdk::Document ToDocument(const FirebaseUserData& data) {
  sdk::Document document;
  document["binary"] = data.binary;
  document["saveDate"] = data.saveDate;
  document["userid"] = data.userid;
  return document;
}

// The record of a stored document; nullopt when a field is missing or of another type.
std::optional<FirebaseUserData> FromDocument(const sdk::Document& document) {
  FirebaseUserData data;
  auto binary = document.find("binary");
  auto saveDate = document.find("saveDate");
  auto userid = document.find("userid");
  if (binary == document.end() || saveDate == document.end() || userid == document.end()) return std::nullopt;
  // get_if answers null unless the stored type matches exactly, so a saveDate held as text makes
  // the whole record unreadable instead of turning into 0.
  const auto* b = std::get_if<std::string>(&binary->second);
  const auto* d = std::get_if<int64_t>(&saveDate->second);
  const auto* u = std::get_if<std::string>(&userid->second);
  if (!b || !d || !u) return std::nullopt;
  data.binary = *b;
  data.saveDate = *d;
  data.userid = *u;
  return data;
}

// Logs the refusal and answers it.
void Refuse(const KvFirebaseDataProp::Failure& onFail, const std::string& what, const std::string& reason) {
  // The warning is written even when the caller passed no failure callback.
  KvLog::LogWarning("KvFirebaseDataProp: " + what + ": " + reason);
  if (onFail) onFail(reason);
}

const char* NobodySignedIn = "nobody is signed in";

}  // namespace

// This object holds the token's only lasting owner, and requests keep weak copies, so the token
// expires with the object and Alive turns false.
KvFirebaseDataProp::KvFirebaseDataProp() : life_(std::make_shared<KvFirebaseDataProp*>(this)) {}

KvFirebaseDataProp::~KvFirebaseDataProp() = default;

// ---- Upload

void KvFirebaseDataProp::UpLoadData(UploadOutcome onOutcome) {
  // Adapts the single outcome callback to the shape Refuse expects. It refers to onOutcome by
  // reference, so it may be used only before onOutcome is moved into the store's callback below.
  auto refuse = [&onOutcome](const std::string& reason) {
    Refuse(
        [&onOutcome](const std::string& why) {
          if (onOutcome) onOutcome(false, why);
        },
        "the save is not uploaded", reason);
  };
  const std::optional<sdk::AuthUser> user = KvPlatformLoginProp::fUser;
  if (!user) return refuse(NobodySignedIn);
  auto* root = GameRoot::Instance();
  if (!root) return refuse("the game is not running");
  UserDataSystem& data = root->UserData();
  // Waits for the saves on their way, so the file that goes up is the newest, and refuses a run whose
  // save could not be read or a file that is missing or damaged.
  std::string why;
  if (!data.Saver().CanUpload(&why)) return refuse(why);
  auto bytes = engine::Files::ReadAllBytes(data.GetSaveFilePath());
  if (!bytes) return refuse("the save file could not be read");
  // An empty file would encode to an empty text and replace the player's stored copy with nothing.
  if (bytes->empty()) return refuse("the save file is empty");

  FirebaseUserData record;
  record.binary = engine::Base64Encode(*bytes);
  // This is the game clock at the moment of upload, not the time the file was last written;
  // GetSaveDate later hands back this same number.
  record.saveDate = TimeSystem::GetCurTime().Ticks();
  record.userid = user->userId;
  Life life = life_;
  sdk::Services::Cloud().SetDocument(
      PathOf(user->userId), ToDocument(record),
      [life, onOutcome = std::move(onOutcome)](bool ok, const std::string& error) {
        // The object may be destroyed while the store is still working; then the answer is dropped
        // and the caller's callback is not run.
        if (!Alive(life)) return;
        if (!ok) {
          KvLog::LogWarning("KvFirebaseDataProp: the upload failed: " + error);
          // A failure without a text still gives the caller a reason to show.
          if (onOutcome) onOutcome(false, error.empty() ? std::string("the store refused the save") : error);
          return;
        }
        KvLog::Log("KvFirebaseDataProp: the save is in the cloud");
        if (onOutcome) onOutcome(true, {});
      });
}

// ---- Reads

void KvFirebaseDataProp::GetSaveDate(std::function<void(int64_t)> onReturn, Failure onFail) {
  const std::optional<sdk::AuthUser> user = KvPlatformLoginProp::fUser;
  if (!user) return Refuse(onFail, "no save date", NobodySignedIn);
  Life life = life_;
  sdk::Services::Cloud().GetDocument(
      PathOf(user->userId), [life, onReturn = std::move(onReturn), onFail = std::move(onFail)](
                                sdk::CloudStatus status, const sdk::Document& document) {
        if (!Alive(life)) return;
        if (status == sdk::CloudStatus::NotFound) {
          // No document counts as a success with date 0, which keeps a new player apart from a
          // failed read, reported through onFail.
          if (onReturn) onReturn(0);
          return;
        }
        if (status != sdk::CloudStatus::Ok) return Refuse(onFail, "no save date", "the read failed");
        // The whole record must be readable even though only its date is used, so a document with
        // a date but no binary is refused here as well.
        auto record = FromDocument(document);
        if (!record) return Refuse(onFail, "no save date", "the stored copy is not a save document");
        if (onReturn) onReturn(record->saveDate);
      });
}

void KvFirebaseDataProp::DownLoadData(std::function<void(bool written)> onEnd, Failure onFail) {
  const std::optional<sdk::AuthUser> user = KvPlatformLoginProp::fUser;
  if (!user) return Refuse(onFail, "nothing downloaded", NobodySignedIn);
  Life life = life_;
  sdk::Services::Cloud().GetDocument(
      PathOf(user->userId), [life, onEnd = std::move(onEnd), onFail = std::move(onFail)](
                                sdk::CloudStatus status, const sdk::Document& document) {
        if (!Alive(life)) return;
        const char* what = "nothing downloaded";
        if (status == sdk::CloudStatus::NotFound) {
          // Having no copy is a normal end, not a failure: nothing is written and onEnd gets
          // false.
          if (onEnd) onEnd(false);
          return;
        }
        if (status != sdk::CloudStatus::Ok) return Refuse(onFail, what, "the read failed");
        auto record = FromDocument(document);
        if (!record) return Refuse(onFail, what, "the stored copy is not a save document");
        // The restore file wins over the save file at the next load: only a whole save of this game
        // may become one, or a damaged copy would wipe the player's progress.
        auto bytes = engine::Base64Decode(record->binary);
        if (!bytes) return Refuse(onFail, what, "the stored copy is not valid Base64");
        std::string why;
        // Verification runs on the decoded bytes before any file is touched, so a refused copy
        // leaves an earlier restore file as it was.
        if (!Kestovar::UserDataBuffer::Verify(*bytes, &why))
          return Refuse(onFail, what, "the stored copy is not a whole save (" + why + ")");
        // The root is looked up when the answer arrives, not when the request starts, because the
        // game may have shut down in between.
        auto* root = GameRoot::Instance();
        if (!root) return Refuse(onFail, what, "the game is not running");
        std::string error;
        if (!engine::Files::WriteAllBytes(root->UserData().GetBackUpSaveFilePath(), *bytes, &error))
          return Refuse(onFail, what, "the restore file could not be written (" + error + ")");
        KvLog::Log("KvFirebaseDataProp: the cloud copy is the restore file now");
        // Only the restore file has changed at this point; the running game keeps its current data
        // until the next load.
        if (onEnd) onEnd(true);
      });
}
