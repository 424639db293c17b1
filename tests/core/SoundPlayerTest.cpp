/*
 * Plays effects and music through SoundPlayer and checks sources and volumes while game time is
 * stepped. Effects share a pool of cached sources and are counted per key. Music alternates
 * between two sources so that one can fade out while the other fades in; bgm1 is true when the
 * second has the turn. A temporary track remembers the music before it, and RecoveryBGM returns
 * there.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/SoundPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

using engine::testing::Harness;
using Kestovar::SoundPlayer;

namespace {

// Gives a loaded player with a root but without Init, so that each test can choose whether to call
// it first.
std::shared_ptr<SoundPlayer> Player() {
  auto player = SoundPlayer::FromJson(R"({ "SoundDataList": [
    { "soundKey": "hit", "length": 0.5, "tone": 440 },
    { "soundKey": "bgm_a", "length": 90, "music": true },
    { "soundKey": "bgm_b", "length": 90, "music": true },
    { "soundKey": "bgm_t", "length": 90, "music": true } ] })");
  player->Load();
  player->SetRoot(&engine::GameObject::Create("GameRoot")->transform());
  return player;
}

// A missing source or clip gives an empty name, so tests can compare without null checks.
std::string ClipOf(const engine::Ref<engine::AudioSource>& s) {
  return s && s->clip() ? s->clip()->name : "";
}

}  // namespace

TEST(SoundPlayerTest, AtMostTenCopiesOfOneSoundPlayAtOnce) {
  Harness h;
  auto player = Player();
  player->Init();
  int played = 0;
  engine::AudioSource* last = nullptr;
  // Eleven requests with no frame between them: ten get a source, and the last gets null because
  // no copy has ended yet.
  for (int i = 0; i < 11; ++i) {
    last = player->PlaySound("hit");
    played += last != nullptr;
  }
  EXPECT_EQ(played, 10);
  EXPECT_EQ(last, nullptr);
  EXPECT_EQ(player->cachedSources.size(), 10u);
  EXPECT_EQ(player->PlayingCount("hit"), 10);

  // Counted in game time: frozen while the game stands still.
  h.SetTimeScale(0);
  // With a time scale of 0 this second adds no game time, so all ten copies of the 0.5 s clip
  // still count as playing.
  h.StepSeconds(1);
  EXPECT_EQ(player->PlaySound("hit"), nullptr);
  h.SetTimeScale(1);
  // 0.6 s is longer than the 0.5 s clip, so all ten places become free again.
  h.StepSeconds(0.6);
  EXPECT_EQ(player->PlayingCount("hit"), 0);
  EXPECT_NE(player->PlaySound("hit"), nullptr);
  EXPECT_EQ(player->cachedSources.size(), 10u);  // idle sources are reused
}

TEST(SoundPlayerTest, UnknownKeysAndEffectsOffPlayNothing) {
  Harness h;
  auto player = Player();
  player->Init();
  EXPECT_EQ(player->PlaySound("nope"), nullptr);
  player->EffectSwitch(false);
  EXPECT_EQ(player->PlaySound("hit"), nullptr);
  EXPECT_EQ(player->PlayingCount("hit"), 0);
  // With effects off the request ends before a source is made, so the pool stays empty.
  EXPECT_TRUE(player->cachedSources.empty());
}

TEST(SoundPlayerTest, ASoundBeforeInitMakesTheAudioObjectsItNeeds) {
  Harness h;
  auto player = Player();
  auto* source = player->PlaySound("hit");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(player->BGMSource);
  EXPECT_TRUE(player->updateBehaviour);
  // Counting down needs the update behaviour, which PlaySound had to make here because Init was
  // not called.
  h.StepSeconds(0.6);
  EXPECT_EQ(player->PlayingCount("hit"), 0);  // the counting runs
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(SoundPlayerTest, TheFirstMusicAfterInitFadesInOnTheFirstSource) {
  Harness h;
  auto player = Player();
  player->Init();
  player->PlayBGM("bgm_a");
  EXPECT_EQ(ClipOf(player->BGMSource), "bgm_a");
  EXPECT_TRUE(player->BGMSource->isPlaying());
  EXPECT_TRUE(player->BGMSource->loop);
  EXPECT_FALSE(player->bgm1);
  // The fade lasts two seconds, so the volume is near 0.5 after one; the tolerance allows for
  // frame steps. The next 1.1 s carries it past the end.
  h.StepSeconds(1);
  EXPECT_NEAR(player->BGMSource->volume, 0.5f, 0.05f);
  h.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(player->BGMSource->volume, 1.0f);

  // A change of music moves to the other source. Both stand near half volume after one second, and
  // the old one stops when its fade is over.
  player->PlayBGM("bgm_b");
  EXPECT_EQ(ClipOf(player->BGMSource2), "bgm_b");
  h.StepSeconds(1);
  EXPECT_NEAR(player->BGMSource->volume, 0.5f, 0.05f);
  EXPECT_NEAR(player->BGMSource2->volume, 0.5f, 0.05f);
  h.StepSeconds(1.1);
  EXPECT_FALSE(player->BGMSource->isPlaying());
  EXPECT_FLOAT_EQ(player->BGMSource2->volume, 1.0f);
}

TEST(SoundPlayerTest, MusicBeforeInitStartsWithoutAFade) {
  Harness h;
  auto player = Player();
  player->PlayBGM("bgm_a");
  EXPECT_EQ(ClipOf(player->BGMSource), "bgm_a");
  // Two frames of a two-second fade would only reach a volume of about 0.02, so full volume here
  // shows that there was none.
  h.Step(2);
  EXPECT_FLOAT_EQ(player->BGMSource->volume, 1.0f);
}

TEST(SoundPlayerTest, TheMusicAlreadyPlayingChangesNothing) {
  // Asking for the current music must neither restart it nor switch sources. With the recovery
  // flag set, it must not be remembered as the track to return to either.
  for (bool recovery : {false, true}) {
    SCOPED_TRACE(recovery);
    Harness h;
    auto player = Player();
    player->Init();
    player->PlayBGM("bgm_a");
    h.StepSeconds(3);
    const float position = player->BGMSource->time();
    player->PlayBGM("bgm_a", recovery);
    EXPECT_FALSE(player->bgm1);
    EXPECT_EQ(ClipOf(player->BGMSource2), "");
    // No time is stepped between the two readings, so any difference would mean a restart.
    EXPECT_FLOAT_EQ(player->BGMSource->time(), position);
    EXPECT_EQ(player->recoveryBGMClip, nullptr);
  }
}

TEST(SoundPlayerTest, MusicOffSilencesLaterChangesToo) {
  Harness h;
  auto player = Player();
  player->Init();
  player->PlayBGM("bgm_a");
  // Switching off mutes both sources and leaves the volumes alone. The fade to bgm_b therefore
  // goes on unheard, and switching on again gives full volume at once.
  player->BgmSwitch(false);
  EXPECT_TRUE(player->BGMSource->mute);
  EXPECT_TRUE(player->BGMSource2->mute);
  player->PlayBGM("bgm_b");
  h.StepSeconds(3);
  EXPECT_FLOAT_EQ(player->BGMSource2->effectiveVolume(), 0.0f);
  player->BgmSwitch(true);
  EXPECT_FLOAT_EQ(player->BGMSource2->effectiveVolume(), 1.0f);
}

TEST(SoundPlayerTest, RecoveryReturnsToTheRememberedMusicWhereItWasLeft) {
  Harness h;
  auto player = Player();
  player->Init();
  player->PlayBGM("bgm_a");
  h.StepSeconds(3);
  player->PlayBGM("bgm_b");  // now on the second source
  h.StepSeconds(5);
  ASSERT_EQ(ClipOf(player->BGMSource2), "bgm_b");
  // Read just before the temporary track starts, as this is the position to which recovery must
  // return.
  const float leftAt = player->BGMSource2->time();
  player->PlayBGM("bgm_t", true);  // a temporary track
  EXPECT_EQ(player->recoveryBGMClip, player->GetSoundData("bgm_b"));
  h.StepSeconds(4);

  player->RecoveryBGM();
  // The side is taken from bgm1, not fixed: bgm_t took the turn from the second source, and
  // recovery changes it once more.
  engine::Ref<engine::AudioSource> back = player->bgm1 ? player->BGMSource2 : player->BGMSource;
  engine::Ref<engine::AudioSource> other = back == player->BGMSource ? player->BGMSource2 : player->BGMSource;
  EXPECT_EQ(ClipOf(back), "bgm_b");
  EXPECT_NEAR(back->time(), leftAt, 0.05f);
  // Slightly more than the two-second fade, so the temporary track has stopped and the remembered
  // one is at full volume.
  h.StepSeconds(2.2);
  EXPECT_TRUE(back->isPlaying());
  EXPECT_FLOAT_EQ(back->effectiveVolume(), 1.0f);
  EXPECT_FALSE(other->isPlaying());
  EXPECT_EQ(player->recoveryBGMClip, nullptr);
}

TEST(SoundPlayerTest, RecoveryWithNothingRememberedDoesNothing) {
  Harness h;
  auto player = Player();
  player->Init();
  player->PlayBGM("bgm_a");
  const bool turn = player->bgm1;
  player->RecoveryBGM();
  // An unchanged turn shows that no switch to the other source was begun.
  EXPECT_EQ(player->bgm1, turn);
  EXPECT_EQ(ClipOf(player->BGMSource), "bgm_a");
  EXPECT_TRUE(player->BGMSource->isPlaying());
}

TEST(SoundPlayerTest, AnUnknownMusicKeyFadesTheMusicOut) {
  Harness h;
  auto player = Player();
  player->Init();
  player->PlayBGM("bgm_a");
  h.StepSeconds(2.2);
  // An unknown key still starts the change, but with no clip to fade in. The old music fades out
  // and both sources end up silent.
  player->PlayBGM("no_such_music");
  h.StepSeconds(2.2);
  EXPECT_FALSE(player->BGMSource->isPlaying());
  EXPECT_FALSE(player->BGMSource2->isPlaying());
}

TEST(SoundPlayerTest, ARepeatedKeyKeepsTheFirstClip) {
  Harness h;
  auto player = SoundPlayer::FromJson(R"({ "SoundDataList": [
    { "soundKey": "hit", "length": 0.5 }, { "soundKey": "hit", "length": 2.0 },
    { "soundKey": "bad", "length": 0 } ] })");
  // The list holds a repeated key and a clip of zero length. Load keeps the first "hit", leaves
  // "bad" out, and logs one warning and one error in all.
  player->Load();
  ASSERT_NE(player->GetSoundData("hit"), nullptr);
  EXPECT_FLOAT_EQ(player->GetSoundData("hit")->length, 0.5f);
  EXPECT_EQ(player->GetSoundData("bad"), nullptr);
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 1);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 1);
}
