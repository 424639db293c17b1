/*
 * Runs SceneSystem in a test harness whose catalog holds three tiny scenes, and checks which scene
 * a game type loads, when callbacks run, when effects are cleared and when a release is announced.
 * ChangeScene only starts a load, so the tests step the harness before they look at the result. A
 * recording effect system stands in for the real one, and named root objects show which scene is
 * present.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/SceneSystem.h"
#include "core/effects/EffectSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

using engine::testing::Harness;

namespace {

class RecordingEffects : public EffectSystem {
 public:
  // Keeps the game time and not just a count, so that the delay after a load can be measured.
  void Clear() override { clears.push_back(engine::Time::time()); }
  std::vector<double> clears;
};

// Every scene address holds one root object named after the scene.
void RegisterScenes(engine::AssetCatalog& catalog) {
  for (const char* address : {"InGameTycoon", "TutorialScene", "Main"})
    catalog.RegisterScene(address, [name = std::string(address)](engine::Scene&) {
      engine::GameObject::Create(name + " root");
    });
}

// Members are destroyed in reverse order: the scene system goes first, then the effects it points
// to, and the harness last.
struct Fixture {
  Harness h;
  RecordingEffects effects;
  SceneSystem scenes;
  Fixture() {
    RegisterScenes(h.catalog());
    scenes.effectSystem = &effects;
  }
  std::string ActiveScene() { return engine::World::Current()->activeScene().name(); }
};

}  // namespace

TEST(SceneSystemTest, EachGameTypeLoadsItsSceneInSingleMode) {
  struct Case {
    GameType type;
    const char* scene;
  };
  for (const auto& c : std::vector<Case>{{GameType::Tutorial, "TutorialScene"},
                                         {GameType::Main, "InGameTycoon"},
                                         {GameType::Event, "InGameTycoon"},
                                         {GameType::None, "Main"}}) {
    SCOPED_TRACE(c.scene);
    Fixture f;
    // The handle turns false once its object is destroyed, which is how the check after the load
    // notices the replacement.
    auto stray = engine::GameObject::Create("left over");
    bool called = false;
    f.scenes.ChangeScene(c.type, [&] {
      called = true;
      EXPECT_EQ(f.ActiveScene(), c.scene);  // the callback comes after the load
    });
    EXPECT_FALSE(called);
    f.h.Step(2);
    EXPECT_TRUE(called);
    ASSERT_NE(f.scenes.curLoadInstance.scene, nullptr);
    EXPECT_EQ(f.scenes.curLoadInstance.scene->name(), c.scene);
    EXPECT_FALSE(stray);  // single mode replaced what was loaded
    EXPECT_NE(f.h.Find(std::string(c.scene) + " root"), nullptr);
  }
}

TEST(SceneSystemTest, EffectsAreClearedHalfASecondAfterTheLoad) {
  Fixture f;
  double loadedAt = -1;
  f.scenes.ChangeScene(GameType::Tutorial, [&] { loadedAt = engine::Time::time(); });
  // At 0.4 s the load is done but the clearing is not yet due; the further 0.3 s brings the total
  // to 0.7 s, past load time plus half a second.
  f.h.StepSeconds(0.4);
  ASSERT_GE(loadedAt, 0);
  EXPECT_TRUE(f.effects.clears.empty());
  f.h.StepSeconds(0.3);
  ASSERT_EQ(f.effects.clears.size(), 1u);
  // The clearing can only happen on a frame, so it may be off by one frame of 1/60 s.
  EXPECT_NEAR(f.effects.clears[0] - loadedAt, 0.5, 1.0 / 60 + 1e-6);
}

TEST(SceneSystemTest, ClearingSurvivesTheNextSceneLoad) {
  // The delayed clean-up must not run on an object the next load destroys.
  Fixture f;
  f.scenes.ChangeScene(GameType::Main);
  f.h.Step(2);
  // Starts two frames after the first load, while that load's half-second wait is still running.
  // Both waits must finish, hence two clears.
  f.scenes.ChangeScene(GameType::Tutorial);
  f.h.StepSeconds(1);
  EXPECT_EQ(f.effects.clears.size(), 2u);
}

TEST(SceneSystemTest, ATypeWithoutASceneDoesNothing) {
  Fixture f;
  // Without its entry in the path table the type has no scene: no load starts, and the callback is
  // dropped instead of being called at once.
  f.scenes.dicScenePath.erase(GameType::Event);
  bool called = false;
  f.scenes.ChangeScene(GameType::Event, [&] { called = true; });
  f.h.StepSeconds(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(f.scenes.curLoadInstance.scene, nullptr);
  EXPECT_TRUE(f.effects.clears.empty());
}

TEST(SceneSystemTest, UnloadBeforeAnyLoadCallsBackAtOnce) {
  Fixture f;
  bool called = false;
  f.scenes.UnLoadScene([&] { called = true; });
  // No frame is stepped before this check, so the callback has to run inside UnLoadScene itself.
  EXPECT_TRUE(called);
}

TEST(SceneSystemTest, UnloadRemovesTheLoadedSceneThenCallsBack) {
  Fixture f;
  f.scenes.ChangeScene(GameType::Main);
  f.h.Step(2);
  ASSERT_NE(f.h.Find("InGameTycoon root"), nullptr);
  int released = 0;
  auto id = SceneSystem::SceneReleased().AddListener([&] { ++released; });
  bool called = false;
  f.scenes.UnLoadScene([&] {
    called = true;
    EXPECT_EQ(f.h.Find("InGameTycoon root"), nullptr);
  });
  EXPECT_FALSE(called);
  f.h.Step(2);
  EXPECT_TRUE(called);
  EXPECT_EQ(released, 1);
  // The event is static and the listener refers to a local counter, so it must be removed before
  // the test returns.
  SceneSystem::SceneReleased().RemoveListener(id);
}

TEST(SceneSystemTest, ReplacingAScenePublishesItsRelease) {
  Fixture f;
  int released = 0;
  auto id = SceneSystem::SceneReleased().AddListener([&] { ++released; });
  f.scenes.ChangeScene(GameType::Main);
  f.h.Step(2);
  // The first load replaces no scene that the system had loaded, so nothing is announced yet.
  EXPECT_EQ(released, 0);
  f.scenes.ChangeScene(GameType::Tutorial);
  f.h.Step(2);
  EXPECT_EQ(released, 1);
  SceneSystem::SceneReleased().RemoveListener(id);
}

TEST(SceneSystemTest, ALoadThatCompletesAfterTheSystemIsGoneIsIgnored) {
  Harness h;
  RegisterScenes(h.catalog());
  bool called = false;
  {
    // The inner block destroys the system while its load is still pending. Completion must then
    // neither call back nor log an error.
    SceneSystem scenes;
    scenes.ChangeScene(GameType::Main, [&] { called = true; });
  }
  h.StepSeconds(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}
