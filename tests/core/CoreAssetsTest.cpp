/*
 * Loads the game's singleton registries through the asset catalogue and checks what is left behind
 * when the assets are there, when the folder does not exist and when an instance was already set.
 * The folder reaches the catalogue through the harness options, so the harness is built before a
 * routine starts. Creation is a coroutine run on a persistent host; the tests wait on a flag the
 * routine sets at its end and then look at the instances and the collected logs.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Animations.h"
#include "core/Config.h"
#include "core/CoreAssets.h"
#include "core/Materials.h"
#include "core/SoundPlayer.h"
#include "data/tables/Currency.h"
#include "data/tables/Tables.h"
#include "engine/render/Sprite.h"

using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

HarnessOptions WithAssets(const std::string& folder) {
  HarnessOptions o;
  // The folder is captured by copy, because this callback outlives the reference passed in.
  o.registerAssets = [folder](engine::AssetCatalog& c) { Kestovar::CoreAssets::RegisterAssets(c, folder); };
  return o;
}

// Each load is awaited before the next one begins. The flag means that all five attempts have
// ended, not that they succeeded, and it must outlive the routine, which holds it by reference.
engine::Routine LoadAll(bool& done) {
  co_await Kestovar::SingletonScriptableObject<Kestovar::Animations>::Create();
  co_await Kestovar::SingletonScriptableObject<Kestovar::Materials>::Create();
  co_await Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Create();
  co_await Kestovar::SingletonScriptableObject<Kestovar::Config>::Create();
  co_await Kestovar::SingletonScriptableObject<Kestovar::Tables>::Create();
  done = true;
}

template <class T>
engine::Routine CreateOne(bool& done) {
  co_await Kestovar::SingletonScriptableObject<T>::Create();
  done = true;
}

}  // namespace

TEST(CoreAssetsTest, TheShippedRegistriesLoadByTypeNameWithoutErrors) {
  Harness h(WithAssets(ShippedAssets()));
  EXPECT_FALSE(Kestovar::Config::IsCreate());
  bool done = false;
  MakeHost().StartCoroutine(LoadAll(done));
  ASSERT_TRUE(h.StepUntil([&] { return done; }));
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 0);

  ASSERT_TRUE(Kestovar::Config::IsCreate());
  auto* config = Kestovar::Config::Instance();
  EXPECT_EQ(config->GetTextColor("Default_Black"), engine::Color(0, 0, 0, 1));
  ASSERT_NE(config->GetCurrencyImg(Kestovar::Config::CurrencyID::Money), nullptr);
  EXPECT_NE(Kestovar::Animations::Instance()->GetAnimation("Unit_Attack_Sword"), nullptr);
  EXPECT_NE(Kestovar::Materials::Instance()->GetMaterial("hitMaterial"), nullptr);
  EXPECT_NE(Kestovar::SoundPlayer::Instance()->GetSoundData("bgm_vorel_main"), nullptr);
  auto* tables = Kestovar::Tables::Instance();
  ASSERT_NE(tables, nullptr);
  ASSERT_NE(tables->GetTable<Kestovar::Currency>(), nullptr);
  EXPECT_NE(tables->GetTable<Kestovar::Currency>()->GetData(1), nullptr);
}

TEST(CoreAssetsTest, AMissingRegistryFileLeavesNoInstanceAndSaysWhich) {
  Harness h(WithAssets("/nonexistent/assets"));
  bool done = false;
  MakeHost().StartCoroutine(CreateOne<Kestovar::Config>(done));
  // The flag is set after a failed load too; the failure shows only in the instance and the logs.
  ASSERT_TRUE(h.StepUntil([&] { return done; }));
  EXPECT_FALSE(Kestovar::Config::IsCreate());
  EXPECT_EQ(Kestovar::Config::Instance(), nullptr);
  bool named = false;
  // One log line naming the file is enough, whatever else was logged around it.
  for (const auto& e : h.logs()) named |= e.message.find("Config.json") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST(CoreAssetsTest, ALoadedRegistryIsNeverReplaced) {
  Harness h(WithAssets(ShippedAssets()));
  auto fixture = std::make_shared<Kestovar::Materials>();
  Kestovar::Materials::SetInstance(fixture);
  bool done = false;
  MakeHost().StartCoroutine(CreateOne<Kestovar::Materials>(done));
  // The routine ran to its end inside StartCoroutine, so no frame is stepped here.
  EXPECT_TRUE(done);  // nothing to wait for
  EXPECT_EQ(Kestovar::Materials::Instance(), fixture.get());
}
