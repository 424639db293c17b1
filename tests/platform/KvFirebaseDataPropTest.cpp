/*
 * Checks how a player's save file travels to a cloud document and back, through a booted game with
 * a scripted store and, in the last test, with the local backends. A test arranges the file on
 * disk, the signed-in user and the stored document, sends a request, steps frames until the answer
 * arrives, and compares the recorded callbacks with files and documents. A download writes a
 * separate restore file, which the next Load takes and removes. The signed-in user is static state
 * shared with the login code, so tests set or clear it directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "engine/platform/Files.h"
#include "engine/system/Encoding.h"
#include "platform/KvFirebaseDataProp.h"
#include "platform/KvPlatformLoginProp.h"
#include "platform/PluginSystem.h"
#include "sdk/LocalCloudStore.h"
#include "sdk/Services.h"
#include "sdk/testing/ScriptedCloudStore.h"
#include "sdk/testing/ScriptedSdk.h"
#include "tests/platform/PlatformGame.h"

namespace {

using platform_test::PlatformGame;

const sdk::AuthUser Player{"uid-player-1", "Player"};
// Must match the id in Player, because the tests look the document up by this literal key and not
// through PathOf.
const std::string DocumentPath = "USERDATA/uid-player-1";

// A booted game whose player is signed in and has a save file on disk.
struct CloudGame : PlatformGame {
  // Signs the player in by setting the static user, with no login involved. That happens after the
  // boot, because start-up itself takes a user from the authentication service. The save at the
  // end gives the upload a file to read.
  bool Start() {
    if (!BootAndCount()) return false;
    KvPlatformLoginProp::fUser = Player;
    data().Save(true);
    return true;
  }
  UserDataSystem& data() { return root().UserData(); }
  KvFirebaseDataProp& cloudSave() { return plugin().DataProp(); }
  sdk::testing::ScriptedCloudStore& store() { return h.sdk().cloud(); }
  std::vector<uint8_t> SaveBytes() { return engine::Files::ReadAllBytes(data().GetSaveFilePath()).value(); }
  // An empty optional means that no restore file exists, which is not the same as a file of zero
  // bytes.
  std::optional<std::vector<uint8_t>> RestoreBytes() {
    return engine::Files::ReadAllBytes(data().GetBackUpSaveFilePath());
  }
  // ASSERT_TRUE returns from this helper only, so after a failed write the test is marked as
  // failed but its body goes on.
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes));
  }
};

// What one request answered.
struct Outcome {
  // Keeps the answers in order of arrival, so comparing it with a one-element list proves both
  // which callback ran and that it ran once.
  std::vector<std::string> calls;
  // Starts at -1 because 0 is a real answer, the one given when there is no document.
  int64_t date = -1;
  std::string reason;

  // The returned functions capture this object, so an Outcome has to outlive the last frame in
  // which its answer can arrive.
  KvFirebaseDataProp::UploadOutcome Upload() {
    return [this](bool ok, const std::string& why) {
      calls.push_back(ok ? "ok" : "failed");
      reason = why;
    };
  }
  std::function<void(int64_t)> Date() {
    return [this](int64_t value) {
      calls.push_back("date");
      date = value;
    };
  }
  std::function<void(bool)> End() {
    return [this](bool written) { calls.push_back(written ? "written" : "nothing"); };
  }
  KvFirebaseDataProp::Failure Fail() {
    return [this](const std::string& why) {
      calls.push_back("failed");
      reason = why;
    };
  }
};

using Calls = std::vector<std::string>;

TEST(KvFirebaseDataPropTest, AnUploadReplacesTheDocumentAndTheSaveDateIsTheClockAtTheUpload) {
  CloudGame game;
  ASSERT_TRUE(game.Start());
  game.store().documents[DocumentPath]["version"] = int64_t{7};  // an older document's extra field
  const std::vector<uint8_t> bytes = game.SaveBytes();
  // Read with no frame stepped before the upload, so the stored date can be compared for equality
  // and not just for closeness.
  const int64_t ticks = TimeSystem::GetCurTime().Ticks();
  Outcome upload;
  game.cloudSave().UpLoadData(upload.Upload());
  EXPECT_TRUE(upload.calls.empty()) << "answered before the store did";
  game.h.Step(2);
  ASSERT_EQ(upload.calls, Calls{"ok"});

  const sdk::Document& document = game.store().documents.at(DocumentPath);
  std::vector<std::string> fields;
  for (const auto& field : document) fields.push_back(field.first);
  // The extra version field is gone, which shows that the upload replaces the whole document and
  // does not merge into it.
  EXPECT_EQ(fields, (std::vector<std::string>{"binary", "saveDate", "userid"}));
  const std::string binary = std::get<std::string>(document.at("binary"));
  EXPECT_EQ(binary, engine::Base64Encode(bytes));
  // Some base64 encoders break the text every 76 characters; here it has to be one unbroken line.
  EXPECT_EQ(binary.find('\n'), std::string::npos);
  EXPECT_EQ(std::get<int64_t>(document.at("saveDate")), ticks);
  EXPECT_EQ(std::get<std::string>(document.at("userid")), Player.userId);

  game.h.StepSeconds(5);  // the clock moves on; the stored date does not
  Outcome date;
  game.cloudSave().GetSaveDate(date.Date(), date.Fail());
  game.h.Step(2);
  EXPECT_EQ(date.calls, Calls{"date"});
  EXPECT_EQ(date.date, ticks);
}

TEST(KvFirebaseDataPropTest, AnUploadThatMayNotGoUpWritesNothingAndAnswersFailure) {
  struct Case {
    const char* name;
    std::function<void(CloudGame&)> arrange;
  };
  // Each case has to stop the upload before the store is called: one failure with a reason, no
  // SetDocument call and no document. The damaged file is not empty, so a check of its size alone
  // would let it through.
  const std::vector<Case> cases = {
      {"nobody signed in", [](CloudGame&) { KvPlatformLoginProp::fUser.reset(); }},
      {"no save file", [](CloudGame& g) { ASSERT_TRUE(engine::Files::Delete(g.data().GetSaveFilePath())); }},
      {"empty save file", [](CloudGame& g) { g.Write(g.data().GetSaveFilePath(), {}); }},
      {"damaged save file",
       [](CloudGame& g) {
         g.Write(g.data().GetSaveFilePath(), {1, 2, 3, 4, 5, 6, 7, 8});
       }},
      {"unsafe data", [](CloudGame& g) { g.data().isSafeData = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game and Start put the user and the save file back, since each case removes or spoils
    // one of them.
    CloudGame game;
    ASSERT_TRUE(game.Start());
    c.arrange(game);
    Outcome upload;
    game.cloudSave().UpLoadData(upload.Upload());
    game.h.Step(2);
    EXPECT_EQ(upload.calls, Calls{"failed"});
    EXPECT_FALSE(upload.reason.empty());
    EXPECT_EQ(game.store().CountCalls("SetDocument"), 0);
    EXPECT_TRUE(game.store().documents.empty());
  }
}

TEST(KvFirebaseDataPropTest, AnUploadTheStoreRefusesAnswersFailureWithItsReason) {
  CloudGame game;
  ASSERT_TRUE(game.Start());
  // The text given here has to reach the upload callback unchanged.
  game.store().FailSets(1, "quota exceeded");
  Outcome upload;
  game.cloudSave().UpLoadData(upload.Upload());
  game.h.Step(2);
  EXPECT_EQ(upload.calls, Calls{"failed"});
  EXPECT_EQ(upload.reason, "quota exceeded");
}

TEST(KvFirebaseDataPropTest, ReadsAnswerNoCopyOnlyWhenThereIsNoDocument) {
  struct Case {
    const char* name;
    std::function<void(CloudGame&)> arrange;
    Calls date, download;
  };
  // A missing document is an answer, not an error: the date is 0 and the download reports that it
  // wrote nothing. A failed read, a missing user or a number where the text belongs goes to the
  // failure callback, so a caller cannot mistake an error for an empty cloud.
  const std::vector<Case> cases = {
      {"no document", [](CloudGame&) {}, {"date"}, {"nothing"}},
      {"failed read", [](CloudGame& g) { g.store().FailGets(1); }, {"failed"}, {"failed"}},
      {"nobody signed in", [](CloudGame&) { KvPlatformLoginProp::fUser.reset(); }, {"failed"}, {"failed"}},
      {"not a save document",
       [](CloudGame& g) { g.store().documents[DocumentPath]["binary"] = int64_t{5}; },
       {"failed"},
       {"failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The date and the download each get their own game, so neither sees state, such as an armed
      // read failure, that the other has used.
      CloudGame game;
      ASSERT_TRUE(game.Start());
      c.arrange(game);
      Outcome date;
      game.cloudSave().GetSaveDate(date.Date(), date.Fail());
      game.h.Step(2);
      EXPECT_EQ(date.calls, c.date);
      if (c.date == Calls{"date"}) {
        EXPECT_EQ(date.date, 0);
      }
    }
    {
      CloudGame game;
      ASSERT_TRUE(game.Start());
      c.arrange(game);
      Outcome download;
      game.cloudSave().DownLoadData(download.End(), download.Fail());
      game.h.Step(2);
      EXPECT_EQ(download.calls, c.download);
      EXPECT_FALSE(game.RestoreBytes());
    }
  }
}

TEST(KvFirebaseDataPropTest, ADownloadReproducesTheUploadedSaveAndTheNextLoadTakesIt) {
  CloudGame game;
  ASSERT_TRUE(game.Start());
  // 1234 is saved and uploaded, then 5 is saved over it locally. Reading 1234 after the Load
  // therefore proves that the value came from the downloaded copy.
  game.data().Cash.Value(1234);
  game.data().Save(true);
  const std::vector<uint8_t> uploaded = game.SaveBytes();
  Outcome upload;
  game.cloudSave().UpLoadData(upload.Upload());
  game.h.Step(2);
  ASSERT_EQ(upload.calls, Calls{"ok"});

  game.data().Cash.Value(5);
  game.data().Save(true);
  game.Write(game.data().GetBackUpSaveFilePath(), {9, 9, 9});  // an earlier download never loaded
  Outcome download;
  game.cloudSave().DownLoadData(download.End(), download.Fail());
  game.h.Step(2);
  ASSERT_EQ(download.calls, Calls{"written"});
  EXPECT_EQ(game.RestoreBytes(), uploaded);

  game.data().Load();
  EXPECT_EQ(game.data().Cash.Value(), 1234);
  // Load has to remove the restore file, or a later load would put the old copy over newer
  // progress.
  EXPECT_FALSE(engine::Files::Exists(game.data().GetBackUpSaveFilePath()));
}

TEST(KvFirebaseDataPropTest, ACopyThatIsNotAWholeSaveKeepsTheLocalSaveAndTheEarlierRestoreFile) {
  // Encodes to well-formed base64, so decoding succeeds and only a check of the content can refuse
  // it.
  const std::vector<uint8_t> garbage = {0x10, 0, 0, 0, 'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  for (const std::string& binary : {std::string("@@not base64@@"), std::string("QUJD\nRA=="),
                                    engine::Base64Encode(garbage), std::string()}) {
    SCOPED_TRACE(binary);
    CloudGame game;
    ASSERT_TRUE(game.Start());
    const std::vector<uint8_t> local = game.SaveBytes();
    // A usable restore file is worth keeping, so the download has to check the new copy before it
    // overwrites this one.
    const std::vector<uint8_t> earlier = local;  // a whole save from an earlier download
    game.Write(game.data().GetBackUpSaveFilePath(), earlier);
    sdk::Document& document = game.store().documents[DocumentPath];
    document["binary"] = binary;
    document["saveDate"] = int64_t{42};
    document["userid"] = Player.userId;
    Outcome download;
    game.cloudSave().DownLoadData(download.End(), download.Fail());
    game.h.Step(2);
    EXPECT_EQ(download.calls, Calls{"failed"});
    EXPECT_EQ(game.RestoreBytes(), earlier);
    EXPECT_EQ(game.SaveBytes(), local);
  }
}

TEST(KvFirebaseDataPropTest, OnTheLocalBackendsSignInUploadAndDownloadGoThroughTheDataFolder) {
  // Uses the plain game and not CloudGame, because the user has to come from a login here and not
  // from a direct assignment.
  PlatformGame game;
  sdk::Services::Install({}, game.settings);  // every client local
  ASSERT_TRUE(game.Boot());
  game.h.Step(3);
  std::optional<sdk::AuthUser> user;
  game.plugin().LoginProp().Login(KvPlatformLoginProp::LoginPlatformType::Google,
                                  [&user](std::optional<sdk::AuthUser> u) { user = std::move(u); });
  game.h.Step(4);
  ASSERT_TRUE(user);
  UserDataSystem& data = game.root().UserData();
  data.Save(true);
  const auto saved = engine::Files::ReadAllBytes(data.GetSaveFilePath());
  Outcome upload;
  game.plugin().DataProp().UpLoadData(upload.Upload());
  game.h.Step(3);
  ASSERT_EQ(upload.calls, Calls{"ok"});
  // The local store keeps a document as a file in the data folder. The expected name is derived
  // from the document path, so the test does not fix the naming scheme.
  const std::string file =
      engine::Files::DataPath(sdk::LocalCloudStore::FileOf(KvFirebaseDataProp::PathOf(user->userId)));
  EXPECT_TRUE(engine::Files::Exists(file)) << file;

  Outcome download;
  game.plugin().DataProp().DownLoadData(download.End(), download.Fail());
  game.h.Step(3);
  ASSERT_EQ(download.calls, Calls{"written"});
  EXPECT_EQ(engine::Files::ReadAllBytes(data.GetBackUpSaveFilePath()), saved);
}

}  // namespace
