#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroBasic.h"
#include "engine/system/BigInteger.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Monkey.h"
#include "tests/support/ShippedGame.h"

// Random taps, drags, back keys and absences over the game as it ships, from three starts: a new
// player at the first intro, a returning player in the village, and a player in era 3 with
// subjugation open. Whatever the monkey does, nothing logs an error, the game keeps stepping and can
// always be left, and a restart brings the same progress back.
//
// The suite plays a few short runs. For a longer search:
//   YUVANTRA_MONKEY_SEEDS=1-200 YUVANTRA_MONKEY_SECONDS=600 build/tests/test_app --gtest_filter='Monkey*'
// (YUVANTRA_MONKEY_PATH=1 prints each run's last actions, YUVANTRA_MONKEY_WARNINGS=1 its warnings).

namespace {

using Kestovar::testing::Monkey;

std::unique_ptr<GameHarness> NewPlayer(std::uint32_t seed) {
  engine::testing::HarnessOptions options = Kestovar::testing::ShippedOptions();
  options.seed = seed;
  auto h = std::make_unique<GameHarness>(options);
  h->loadComplete = [] { return GameRoot::LoadComplete; };
  if (!h->BootToLoadComplete()) return nullptr;
  return h;
}

std::unique_ptr<GameHarness> FromSave(const std::string& saved, std::uint32_t seed) {
  engine::testing::HarnessOptions options = Kestovar::testing::ShippedOptions();
  options.seed = seed;
  auto h = std::make_unique<GameHarness>(options);
  if (!Kestovar::testing::BootFromSave(*h, saved)) return nullptr;
  return h;
}

std::unique_ptr<GameHarness> ReturningPlayer(std::uint32_t seed) {
  return FromSave(Kestovar::testing::ReturningPlayersSave(), seed);
}

// Era 3, the main stages to 24 won, six heroes of the first grade and some gold: the islands of
// subjugation are open, and most of the village's buttons lead somewhere.
std::unique_ptr<GameHarness> EraThreePlayer(std::uint32_t seed) {
  return FromSave(Kestovar::testing::ReturningPlayersSave([](UserDataSystem& user) {
                    StageData& stage = *user.CurMode->StageData();
                    for (int s = 1; s <= 24; ++s) {
                      stage.AddStageData(Kestovar::StageKey{s, -1});
                      stage.StageClear(s, -1, true);
                    }
                    while (stage.EraState->CurrentEraProperty.Value() < 3) stage.EraState->IncreaseEra();
                    int unlocked = 0;
                    for (const auto& row : Kestovar::PlayerContext::Table<Kestovar::HeroBasic>()->DataList())
                      if (row->grade() == 1 && unlocked++ < 6)
                        user.SetReward(2, row->idx(), engine::BigInteger(1));
                    user.CurMode->Money().Value(engine::BigInteger(200000));
                    user.Cash.Value(3000);
                  }),
                  seed);
}

struct Start {
  const char* name;
  std::unique_ptr<GameHarness> (*boot)(std::uint32_t seed);
};

// Plays the seconds, restarting whenever the game is left through its own exit, and restarts at the
// end: each restart must bring the progress back.
void PlayAndRestart(const Start& start, std::uint32_t seed, double seconds) {
  SCOPED_TRACE(std::string(start.name) + ", seed " + std::to_string(seed));
  std::unique_ptr<GameHarness> h = start.boot(seed);
  ASSERT_NE(h, nullptr) << "the game did not boot";
  Monkey monkey(*h, seed);
  for (;;) {
    const bool fine = monkey.Play(seconds - monkey.played());
    ASSERT_TRUE(fine) << monkey.Report();
    std::string why;
    ASSERT_TRUE(Kestovar::testing::RestartRestoresProgress(h, why)) << why << "\n" << monkey.Report();
    if (!monkey.quit() || monkey.played() >= seconds) break;
    monkey.Attach(*h);
  }
  if (std::getenv("YUVANTRA_MONKEY_PATH")) std::printf("%s", monkey.Report().c_str());
  if (std::getenv("YUVANTRA_MONKEY_WARNINGS"))
    for (const auto& [message, count] : monkey.warnings())
      std::printf("warning x%d: %s\n", count, message.c_str());
}

// "a-b" or "a,b,c"; empty when the variable is not set.
std::vector<std::uint32_t> SeedsFromEnvironment() {
  std::vector<std::uint32_t> seeds;
  const char* text = std::getenv("YUVANTRA_MONKEY_SEEDS");
  if (text == nullptr) return seeds;
  std::string list(text);
  for (std::size_t at = 0; at < list.size();) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    const std::string part = list.substr(at, comma - at);
    const std::size_t dash = part.find('-');
    const unsigned long first = std::strtoul(part.c_str(), nullptr, 10);
    const unsigned long last =
        dash == std::string::npos ? first : std::strtoul(part.c_str() + dash + 1, nullptr, 10);
    for (unsigned long s = first; s <= last && seeds.size() < 100000; ++s)
      seeds.push_back(static_cast<std::uint32_t>(s));
    at = comma + 1;
  }
  return seeds;
}

double SecondsFromEnvironment(double otherwise) {
  const char* text = std::getenv("YUVANTRA_MONKEY_SECONDS");
  return text ? std::atof(text) : otherwise;
}

void Search(const Start& start, std::vector<std::uint32_t> seeds, double seconds) {
  if (auto chosen = SeedsFromEnvironment(); !chosen.empty()) seeds = chosen;
  seconds = SecondsFromEnvironment(seconds);
  // Each seed is its own run: a fault in one does not stop the others.
  for (std::uint32_t seed : seeds) PlayAndRestart(start, seed, seconds);
}

TEST(MonkeyTest, ANewPlayerFromTheFirstIntro) {
  Search({"new player", NewPlayer}, {1}, 60);
}

TEST(MonkeyTest, AReturningPlayerInTheVillage) {
  Search({"returning player", ReturningPlayer}, {2}, 60);
}

TEST(MonkeyTest, APlayerInEraThreeWithSubjugationOpen) {
  Search({"era 3", EraThreePlayer}, {3}, 60);
}

// The same seed makes the same taps: a fault found once is found again.
TEST(MonkeyTest, TheSameSeedPlaysTheSamePath) {
  std::string paths[2];
  for (std::string& path : paths) {
    std::unique_ptr<GameHarness> h = ReturningPlayer(7);
    ASSERT_NE(h, nullptr);
    Monkey monkey(*h, 7);
    ASSERT_TRUE(monkey.Play(8)) << monkey.Report();
    path = monkey.Report();
  }
  EXPECT_EQ(paths[0], paths[1]);
  EXPECT_NE(paths[0].find(" tap "), std::string::npos) << paths[0];
}

}  // namespace
