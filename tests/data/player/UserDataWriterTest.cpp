/*
 * Checks the bytes a save is written as by reading them back through the generated FlatBuffers
 * accessors. Most tests adjust the fixture's in-memory user or stage state, have the writer build
 * it, and inspect the buffer made from the result. An accessor returns the schema default when a
 * field is absent, so its value alone cannot show what was written; the tests ask separately
 * whether the field is stored. The last test skips the reader and compares whole byte vectors from
 * several builds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HeroData.h"
#include "data/player/StageClearData.h"
#include "data/player/UserDataBuffer.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataWriter.h"
#include "data/player/UserData_generated.h"
#include "tests/data/player/SaveFixture.h"

namespace {

namespace fb = Kestovar::Data;

// Whether a field is stored in its table (not just read back as its default).
template <class T>
bool Stored(const T* table, flatbuffers::voffset_t field) {
  // The generated table structs inherit flatbuffers::Table privately, hence the reinterpret_cast.
  // CheckField looks the field up in the table's vtable, where an absent field has no offset.
  return reinterpret_cast<const flatbuffers::Table*>(table)->CheckField(field);
}

class UserDataWriterTest : public SaveFixture {
 protected:
  // Builds the current state of user() afresh, so a test that changes the state afterwards must
  // call this again. The call also replaces `bytes`.
  std::shared_ptr<const Kestovar::UserDataBuffer> Written() {
    bytes = Kestovar::UserDataWriter::Build(user());
    auto buffer = Kestovar::UserDataBuffer::FromBytes(bytes);
    // An ASSERT macro returns without a value and would not compile in a function that returns a
    // pointer.
    EXPECT_TRUE(buffer);
    return buffer;
  }
  std::vector<uint8_t> bytes;
};

TEST_F(UserDataWriterTest, TheFileStartsWithTheRootOffset) {
  auto buffer = Written();
  uint32_t offset = 0;
  // Copied out rather than read through a cast pointer, which would break the aliasing rules.
  std::memcpy(&offset, bytes.data(), 4);
  // The first word counts from the start of the buffer, so start plus offset must be the address
  // of the root table.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&buffer->Root()), buffer->Bytes().data() + offset);
  // No size prefix: the first word is not the length of the rest.
  EXPECT_NE(offset, bytes.size() - 4);
  // A reader that expects a size prefix does not find a buffer.
  flatbuffers::Verifier prefixed(bytes.data(), bytes.size());
  // This verifier takes the first word as a length and looks for the root offset four bytes
  // further on.
  EXPECT_FALSE(fb::VerifySizePrefixedUserDataBuffer(prefixed));
}

TEST_F(UserDataWriterTest, DefaultsAreLeftOut) {
  std::vector<int> none;
  // Level 1 and locked equal the schema defaults, so the two fields should vanish from the file
  // and still read back as 1 and true.
  stage().HeroState[10101] = std::make_shared<HeroData>(10101, 1, 0, 0, 0, true, HeroData::TierList{},
                                                        HeroData::TierList{}, HeroData::TierList{}, none,
                                                        std::vector<bool>{true, false, false, false, false});
  // The two rows differ in their second key: -1 is not the schema default and must be stored,
  // while 0 is the default and is left out.
  stage().stageState.Add({1, -1}, std::make_shared<StageClearData>(1, -1, true, 0));
  stage().stageState.Add({1, 0}, std::make_shared<StageClearData>(1, 0, false, 2));
  auto buffer = Written();
  const auto& root = buffer->Root();

  const auto* hero = root.herodatas()->Get(0);
  EXPECT_FALSE(Stored(hero, fb::HeroData::VT_LEVEL));
  EXPECT_FALSE(Stored(hero, fb::HeroData::VT_ISLOCK));
  EXPECT_EQ(hero->level(), 1);
  EXPECT_TRUE(hero->islock());
  EXPECT_EQ(hero->skillunlock()->size(), 5u);

  EXPECT_FALSE(Stored(root.farmdatas(), fb::FarmData::VT_TREASUREENDTIME));
  EXPECT_EQ(root.farmdatas()->treasureendtime(), -1);
  // The shown value 0 is stored in the next test, so the fixture's untouched value here is a
  // different one.
  for (auto field : {fb::UserData::VT_LASTWATCHCHAPTER}) EXPECT_FALSE(Stored(&root, field));
  // The gacha and rabbit times are still unset (-1) on a model that has not been initialised.
  stage().normalFreeGachaTime = stage().specialFreeGachaTime = stage().rabbitCoolTime = -1;
  // A second build, kept apart from `buffer`, because `root` still points into the first one and
  // is read again below.
  auto unset = Written();
  for (auto field : {fb::UserData::VT_NORMALFREEGACHATIME, fb::UserData::VT_SPECIALFREEGACHATIME,
                     fb::UserData::VT_RABBITCOOLTIME}) {
    EXPECT_FALSE(Stored(&unset->Root(), field));
  }
  EXPECT_EQ(unset->Root().rabbitcooltime(), -1);

  const auto* mainStage = root.clearstage()->Get(0);
  const auto* hidden = root.clearstage()->Get(1);
  EXPECT_TRUE(Stored(mainStage, fb::ClearStageData::VT_STAGESUB));
  EXPECT_EQ(mainStage->stagesub(), -1);
  EXPECT_FALSE(Stored(hidden, fb::ClearStageData::VT_STAGESUB));
  EXPECT_EQ(hidden->stagesub(), 0);
}

TEST_F(UserDataWriterTest, NonDefaultsAreStored) {
  // Zero is a real value in these two fields, not "unset". Were it dropped, treasureEndTime would
  // read back as -1.
  stage().lastWatchChapter = 0;
  stage().FarmState->treasureEndTime = 0;
  auto buffer = Written();
  EXPECT_TRUE(Stored(&buffer->Root(), fb::UserData::VT_LASTWATCHCHAPTER));
  EXPECT_EQ(buffer->Root().lastwatchchapter(), 0);
  EXPECT_TRUE(Stored(buffer->Root().farmdatas(), fb::FarmData::VT_TREASUREENDTIME));
  EXPECT_EQ(buffer->Root().farmdatas()->treasureendtime(), 0);
}

TEST_F(UserDataWriterTest, EmptyListsAndCollections) {
  auto buffer = Written();
  const auto& root = buffer->Root();
  // Word lists are present as empty texts.
  ASSERT_TRUE(root.buyinappids());
  EXPECT_EQ(root.buyinappids()->size(), 0u);
  ASSERT_TRUE(root.tutorial());
  ASSERT_TRUE(root.chapterclearreward());
  // Collections written only with entries.
  for (auto field :
       {fb::UserData::VT_ITEMDATAS, fb::UserData::VT_PACKAGEDATAS, fb::UserData::VT_HERODATAS,
        fb::UserData::VT_UNITLIST, fb::UserData::VT_ACHIEVEMENTCLEARLIST, fb::UserData::VT_DAILYCLEARLIST,
        fb::UserData::VT_COMPLETEHISTORY, fb::UserData::VT_NOTIFIEDPACKAGE, fb::UserData::VT_RECORDCOUNT,
        fb::UserData::VT_DAILYPRODUCTLIST, fb::UserData::VT_ACTIVEPACKAGEIDLIST, fb::UserData::VT_WATCHCOUNT,
        fb::UserData::VT_WATCHINTERVAL}) {
    // Prints the vtable offset, which tells the entries of the loop apart when one fails.
    EXPECT_FALSE(Stored(&root, field)) << field;
  }
  // ... and these always.
  for (auto field : {fb::UserData::VT_CLEARSTAGE, fb::UserData::VT_ACHIEVEMENTPROGRESS,
                     fb::UserData::VT_DAILYPROGRESS, fb::UserData::VT_HEROSLOT}) {
    EXPECT_TRUE(Stored(&root, field)) << field;
  }
}

TEST_F(UserDataWriterTest, PassRewardFlagsTakeTwoBytes) {
  // One level with the flags {true, false} must come back as the two elements 1 and 0.
  stage().EraState = std::make_shared<EraData>(2, 1, 0, 0, std::vector<int>{1},
                                               std::vector<std::vector<bool>>{{true, false}});
  auto buffer = Written();
  const auto* level = buffer->Root().eradatas()->levelrewardinfo()->Get(0);
  EXPECT_FALSE(Stored(level, fb::LevelRewardData::VT_LEVEL));
  ASSERT_EQ(level->receive()->size(), 2u);
  EXPECT_EQ(level->receive()->Get(0), 1);
  EXPECT_EQ(level->receive()->Get(1), 0);
}

}  // namespace

namespace {

// The writer keeps its builder between saves; nothing of a save may carry over into the next one.
TEST_F(UserDataWriterTest, ASaveWritesTheSameBytesWhateverWasWrittenBefore) {
  user().Cash.Value(3);
  const auto small = Kestovar::UserDataWriter::Build(user());
  // A thousand stages, (1,-1) to (1000,-1), and fifty long strings make the second save far larger
  // than the first, so leftovers in the builder would have a chance to show.
  for (int i = 0; i < 1000; ++i)
    stage().stageState.Add({i + 1, -1}, std::make_shared<StageClearData>(i + 1, -1, true, i));
  user().Tutorial.assign(50, "a tutorial key long enough to be a string of its own");
  const auto large = Kestovar::UserDataWriter::Build(user());
  ASSERT_GT(large.size(), 24u * 1024u);
  // Puts the user back to what `small` was built from; this works because both collections started
  // out empty. Cash stays at 3 throughout.
  stage().stageState.Clear();
  user().Tutorial.clear();
  EXPECT_EQ(Kestovar::UserDataWriter::Build(user()), small);
  // And on another thread, with a builder of its own.
  std::vector<uint8_t> elsewhere;
  // The join comes before `elsewhere` is read, so the thread has finished writing it.
  std::thread([&] { elsewhere = Kestovar::UserDataWriter::Build(user()); }).join();
  EXPECT_EQ(elsewhere, small);
}

}  // namespace
