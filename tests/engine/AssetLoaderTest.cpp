/*
 * These tests pin down when the asset loader finishes its work and who owns what it hands out.
 * Each test makes requests through the static Assets calls, gets a handle back at once and then
 * steps the harness, since completion happens in a frame and not in the call. Templates, assets
 * and scenes come from one set of fixtures registered with the harness. Marker components write
 * their Awake and Start into a log the fixture owns, and some tests add entries from their
 * callbacks, so one list shows the order of both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// Templates build their Marker components without any reference to the running test, so the
// components reach its log through this pointer. It is set only between SetUp and TearDown, hence
// the null checks in Marker.
std::vector<std::string>* gLog = nullptr;

class Marker : public Component {
 public:
  void Awake() override {
    if (gLog) gLog->push_back(name() + ".Awake");
  }
  void Start() override {
    if (gLog) gLog->push_back(name() + ".Start");
  }
};

struct Config {
  int value = 7;
};

HarnessOptions Fixtures() {
  HarnessOptions o;
  // The addresses are what the tests request, while the second argument of RegisterTemplate is the
  // name the root object gets: "UI/A" produces an object called "A".
  o.registerAssets = [](AssetCatalog& c) {
    c.RegisterTemplate("UI/A", "A", [](GameObject& root) {
      root.AddComponent<Marker>();
      auto child = GameObject::Create("Frame", &root.transform());
      // The child is switched off before its Marker is added, so it can show that an inactive
      // object still gets Awake but no Start.
      child->SetActive(false);
      child->AddComponent<Marker>();
    });
    c.RegisterTemplate("UI/B", "B", [](GameObject& root) { root.AddComponent<Marker>(); });
    c.RegisterAsset<Config>("Config", [] { return std::make_shared<Config>(); });
    // The factory runs but returns a null pointer, which the loader has to treat as a failed load.
    c.RegisterAsset<Config>("Broken", [] { return std::shared_ptr<Config>(); });
    c.RegisterScene("Stage", [](Scene&) { GameObject::Create("StageRoot")->AddComponent<Marker>(); });
    c.RegisterScene("Village", [](Scene&) { GameObject::Create("VillageRoot"); });
  };
  return o;
}

struct AssetLoaderTest : ::testing::Test {
  // The harness member is built before SetUp runs, so nothing that happens during its construction
  // reaches the log. TearDown clears the pointer before the members are destroyed, so teardown of
  // the world does not write to it either.
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
  Harness h{Fixtures()};
};

TEST_F(AssetLoaderTest, NeverCompletesInsideTheCallAndCompletesInRequestOrderNextFrame) {
  auto a = Assets::InstantiateAsync("UI/A");
  auto b = Assets::InstantiateAsync("UI/B");
  a.Completed([&](AsyncHandle<Ref<GameObject>>) { log.push_back("a done"); });
  b.Completed([&](AsyncHandle<Ref<GameObject>>) { log.push_back("b done"); });
  EXPECT_FALSE(a.IsDone());
  EXPECT_TRUE(log.empty());
  // Both requests complete in this one step, each with its own Awake calls directly followed by
  // its own callback. "Frame.Start" is missing from the expected list because that child is
  // inactive.
  h.Step();
  // The object is created (Awake of the whole hierarchy, inactive child included) before its
  // callbacks run; Start follows in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "Frame.Awake", "a done", "B.Awake", "b done", "A.Start",
                                           "B.Start"}));
  ASSERT_TRUE(a.Result());
  EXPECT_EQ(a.Result()->name(), "A");
  EXPECT_EQ(a.Status(), AsyncStatus::Succeeded);
}

TEST_F(AssetLoaderTest, ACallbackAddedAfterCompletionRunsInTheNextCompletionPhase) {
  auto a = Assets::InstantiateAsync("UI/B");
  h.Step();
  bool ran = false;
  // The handle is already done here, yet the callback is queued and not run on the spot, so
  // callers get the same timing whether they subscribe early or late.
  a.Completed([&](AsyncHandle<Ref<GameObject>>) { ran = true; });
  EXPECT_FALSE(ran);
  h.Step();
  EXPECT_TRUE(ran);
}

TEST_F(AssetLoaderTest, RequestsMadeDuringTheCompletionPhaseCompleteInALaterFrame) {
  AsyncHandle<Ref<GameObject>> inner;
  int innerFrame = 0;
  auto outer = Assets::InstantiateAsync("UI/A");
  outer.Completed([&](AsyncHandle<Ref<GameObject>>) {
    // The inner handle is assigned from within the completion phase of the first step. It has to
    // wait for the second step, which keeps a chain of requests from running to its end in a
    // single frame.
    inner = Assets::InstantiateAsync("UI/B");
    inner.Completed([&](AsyncHandle<Ref<GameObject>>) { innerFrame = Time::frameCount(); });
  });
  h.Step();
  int outerFrame = Time::frameCount();
  EXPECT_FALSE(inner.IsDone());
  h.Step();
  EXPECT_EQ(innerFrame, outerFrame + 1);
}

TEST_F(AssetLoaderTest, AReleasedInstanceReadsNullThroughEveryRef) {
  auto a = Assets::InstantiateAsync("UI/A");
  h.Step();
  Ref<GameObject> root = a.Result();
  Ref<Marker> marker(root->GetComponent<Marker>());
  // Refs to a component and to a child transform are taken as well, to show that destroying the
  // root also clears refs to what hangs below it.
  Ref<Transform> frame(root->transform().Find("Frame"));
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Assets::ReleaseInstance(root.get()));
  EXPECT_TRUE(root);  // destroyed at the end of the frame
  h.Step();
  EXPECT_FALSE(root);
  EXPECT_FALSE(marker);
  EXPECT_FALSE(frame);
  EXPECT_FALSE(a.Result());
  // A second release of the same instance reports false and does no harm.
  EXPECT_FALSE(Assets::ReleaseInstance(root.get()));
}

TEST_F(AssetLoaderTest, UntrackedInstancesAreNotReleasedByTheLoader) {
  auto a = Assets::InstantiateAsync("UI/B", nullptr, false, false);
  h.Step();
  // The loader gives back only instances it tracks, so the call returns false and leaves the
  // object alone.
  EXPECT_FALSE(Assets::ReleaseInstance(a.Result().get()));
  EXPECT_TRUE(a.Result());
}

TEST_F(AssetLoaderTest, UnknownAddressFailsAtCompletionWithAnErrorAndStillCallsBack) {
  auto a = Assets::InstantiateAsync("UI/Missing");
  int calls = 0;
  a.Completed([&](AsyncHandle<Ref<GameObject>> handle) {
    ++calls;
    EXPECT_EQ(handle.Status(), AsyncStatus::Failed);
  });
  EXPECT_EQ(h.CountLogs(LogType::Error), 0);
  // The second frame is there to show that neither the callback nor the error message is repeated.
  h.Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(a.Result());
  EXPECT_EQ(h.CountLogs(LogType::Error), 1);
}

TEST_F(AssetLoaderTest, AParentDestroyedBeforeCompletionFailsTheLoadWithoutCreatingAnything) {
  auto parent = GameObject::Create("Parent");
  auto a = Assets::InstantiateAsync("UI/B", &parent->transform());
  // The request is already queued when its parent goes. The load then fails without an error in
  // the log, unlike an unknown address, which logs one.
  Destroy(parent.get());
  h.Step();
  EXPECT_EQ(a.Status(), AsyncStatus::Failed);
  EXPECT_TRUE(h.FindAll("B").empty());
  EXPECT_EQ(h.CountLogs(LogType::Error), 0);
}

TEST_F(AssetLoaderTest, TheSameAssetIsSharedUntilReleasedAndABrokenOneFails) {
  auto first = Assets::LoadAssetAsync<Config>("Config");
  auto second = Assets::LoadAssetAsync<Config>("Config");
  auto broken = Assets::LoadAssetAsync<Config>("Broken");
  h.Step();
  ASSERT_TRUE(first.Result());
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(first.Result()->value, 7);
  EXPECT_EQ(broken.Status(), AsyncStatus::Failed);
  // The single error comes from "Broken"; the two good loads log nothing.
  EXPECT_EQ(h.CountLogs(LogType::Error), 1);
  Assets::Release(first);
  // Two loads were made, so two releases are needed before the cached object is dropped and a
  // third load builds a new one.
  Assets::Release(second);
  auto third = Assets::LoadAssetAsync<Config>("Config");
  h.Step();
  EXPECT_NE(third.Result(), first.Result());
}

// A handle released before its load completes holds no cache reference once it completes: the
// asset is unloaded when the other handles go, and the next load makes a fresh object.
TEST_F(AssetLoaderTest, AnAssetReleasedBeforeItLoadsKeepsNoReference) {
  // The first pass has only the early handle; the second has another handle that already holds the
  // loaded asset.
  for (bool alsoHeldElsewhere : {false, true}) {
    AsyncHandle<std::shared_ptr<Config>> other;
    if (alsoHeldElsewhere) {
      other = Assets::LoadAssetAsync<Config>("Config");
      h.Step();
    }
    auto early = Assets::LoadAssetAsync<Config>("Config");
    Assets::Release(early);   // before it completes
    h.Step();
    ASSERT_TRUE(early.IsDone());
    std::shared_ptr<Config> seen = early.Result() ? early.Result() : other.Result();
    if (alsoHeldElsewhere) {
      EXPECT_EQ(early.Result(), other.Result());   // still the shared object while it is held
      Assets::Release(other);
    }
    auto next = Assets::LoadAssetAsync<Config>("Config");
    h.Step();
    ASSERT_TRUE(next.Result());
    EXPECT_NE(next.Result(), seen) << (alsoHeldElsewhere ? "held by another handle" : "alone");
    // Both passes share one harness, so this release empties the cache again before the second
    // pass begins.
    Assets::Release(next);
  }
}

// Game code asks which scene is active (where new roots go) without reaching into the world.
TEST_F(AssetLoaderTest, TheActiveSceneCanBeAskedFor) {
  ASSERT_NE(Scene::GetActiveScene(), nullptr);
  EXPECT_EQ(Scene::GetActiveScene()->name(), "Boot");
  auto stage = Assets::LoadSceneAsync("Stage");
  h.Step();
  ASSERT_EQ(Scene::GetActiveScene(), stage.Result().scene);
  EXPECT_EQ(Scene::GetActiveScene()->name(), "Stage");
  auto root = GameObject::Create("Later");
  EXPECT_EQ(&root->scene(), Scene::GetActiveScene());
  // An additive load also makes its scene the active one, but leaves "Stage" loaded beside it.
  auto village = Assets::LoadSceneAsync("Village", LoadSceneMode::Additive);
  h.Step();
  EXPECT_EQ(Scene::GetActiveScene()->name(), "Village");
  EXPECT_TRUE(stage.Result().scene->isLoaded());
}

TEST_F(AssetLoaderTest, ScriptedHoldsReorderAndLatencyDelays) {
  h.loader().Hold("UI/A");
  h.loader().SetLatency("UI/B", 3);
  auto a = Assets::InstantiateAsync("UI/A");
  auto b = Assets::InstantiateAsync("UI/B");
  std::vector<std::string> order;
  a.Completed([&](auto) { order.push_back("a"); });
  b.Completed([&](auto) { order.push_back("b"); });
  // With a latency of 3 the request for "UI/B" is still waiting after two steps and completes in
  // the third. "UI/A" stays pending for as long as it is held, so the later request overtakes it.
  h.Step(2);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(h.loader().Pending().size(), 2u);
  h.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"b"}));
  h.loader().Release("UI/A");
  EXPECT_EQ(order.size(), 1u);  // never inside the test's call
  h.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

TEST_F(AssetLoaderTest, ScriptedFailureFailsTheNextOperationsOnly) {
  // The scripted failure is used up by one operation: the first request fails and the second, for
  // the same address, succeeds.
  h.loader().Fail("UI/B");
  auto a = Assets::InstantiateAsync("UI/B");
  auto b = Assets::InstantiateAsync("UI/B");
  h.Step();
  EXPECT_EQ(a.Status(), AsyncStatus::Failed);
  EXPECT_EQ(b.Status(), AsyncStatus::Succeeded);
}

TEST_F(AssetLoaderTest, SingleSceneLoadReplacesEveryLoadedSceneButNotThePersistentOne) {
  auto keep = GameObject::Create("Keeper");
  DontDestroyOnLoad(*keep);
  auto boot = GameObject::Create("BootObject");
  auto village = Assets::LoadSceneAsync("Village");
  h.Step();
  bool released = false;
  // Registered on the finished scene handle; it fires when the next single load replaces that
  // scene.
  village.OnReleased([&] { released = true; });
  Ref<GameObject> villageRoot(h.Find("VillageRoot"));
  EXPECT_FALSE(boot);
  ASSERT_TRUE(villageRoot);
  EXPECT_EQ(village.Result().scene->name(), "Village");
  EXPECT_EQ(&World::Current()->activeScene(), village.Result().scene);
  EXPECT_EQ(Scene::GetActiveScene(), village.Result().scene);

  bool callbackSawStageAwake = false;
  auto stage = Assets::LoadSceneAsync("Stage");
  stage.Completed([&](auto) {
    // None of the objects made earlier in this test carries a Marker, so the first log entry can
    // only come from the stage root.
    callbackSawStageAwake = !log.empty() && log.front() == "StageRoot.Awake";
  });
  h.Step();
  EXPECT_TRUE(released);
  EXPECT_FALSE(villageRoot);
  EXPECT_TRUE(keep);
  EXPECT_TRUE(callbackSawStageAwake);
  // The scene is still read through the old handle after it was replaced, so the Scene object must
  // outlive its unloading.
  EXPECT_FALSE(village.Result().scene->isLoaded());

  auto unload = Assets::UnloadSceneAsync(stage.Result());
  h.Step();
  EXPECT_EQ(h.Find("StageRoot"), nullptr);
  EXPECT_TRUE(keep);
}

TEST_F(AssetLoaderTest, ClonesKeepTheNameAndLocalPlacementAndAreBuiltFreshFromTheTemplate) {
  auto a = Assets::InstantiateAsync("UI/A");
  h.Step();
  GameObject& original = *a.Result();
  original.transform().localPosition({3, 4, 0});
  original.tag("Special");
  // Instantiate works at once, without a step, and takes over the name, tag and local position the
  // original has now. The child hierarchy is built by the template again.
  auto clone = Instantiate(original);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->name(), "A");
  EXPECT_EQ(clone->tag(), "Special");
  EXPECT_EQ(clone->transform().localPosition(), Vector3(3, 4, 0));
  EXPECT_NE(clone->transform().Find("Frame"), nullptr);
  auto again = Instantiate(*clone);
  EXPECT_TRUE(again);
  // Without a prototype: a programming error.
  auto plain = GameObject::Create("Plain");
  // An object made by hand has no template to build from, so the result is null and one error is
  // logged.
  EXPECT_FALSE(Instantiate(*plain));
  EXPECT_EQ(h.CountLogs(LogType::Error), 1);
}

}  // namespace
