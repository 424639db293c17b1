/*
 * Checks the small components that tie animation events, clicks, toggles and enabling to sounds,
 * particles, icons or sizes. Most tests build an object, set the fields of its hook, trigger the
 * hook and then read the result from the engine objects or from the recording sound player.
 * Objects made with Build have their fields set before they wake up, which matters for the hooks
 * that act on being enabled.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/widgets/WidgetTestBed.h"
#include "ui/widgets/AnimationEventReceive.h"
#include "ui/widgets/AutoReleaseReceiver.h"
#include "ui/widgets/PlayAnimationOnEnable.h"
#include "ui/widgets/PlayParticles.h"
#include "ui/widgets/PlaySoundAnimationKey.h"
#include "ui/widgets/PlaySoundButtonClick.h"
#include "ui/widgets/PlaySoundEnable.h"
#include "ui/widgets/PlaySoundTmpToggleClick.h"
#include "ui/widgets/ReceiveAniEvent.h"
#include "ui/widgets/ToggleExtention.h"
#include "ui/widgets/UISizeFixer.h"

using engine::AnimationEvent;
using engine::GameObject;
using engine::Ref;

namespace {

// Makes an event with just the two fields that the receivers in these tests are given: the
// function name and an optional text.
AnimationEvent Event(std::string name, std::string text = {}) {
  AnimationEvent e;
  e.functionName = std::move(name);
  e.stringParameter = std::move(text);
  return e;
}

using WidgetHooksTest = widgettest::WidgetTestBed;

}  // namespace

// Sends each event to every component on the object, so each receiver has to pick out its own
// function names. "Other" matches none, which leaves four entries from five events, and the
// repeated name shows that a callback isn't used up by its first call.
TEST_F(WidgetHooksTest, AnimationEventsReachTheirCallbacksEveryTime) {
  auto obj = GameObject::Create("Receiver");
  auto& two = obj->AddComponent<AnimationEventReceive>();
  auto& one = obj->AddComponent<ReceiveAniEvent>();
  auto& key = obj->AddComponent<PlaySoundAnimationKey>();
  std::vector<std::string> heard;
  two.OnAnimEvent = [&] { heard.push_back("first"); };
  two.OnAnimEventTwo = [&] { heard.push_back("second"); };
  one.OnEvent = [&] { heard.push_back("ani"); };
  for (const char* name :
       {"OnAnimationEvent", "OnAnimationEventTwo", "OnAnimationEvent", "OnAniEvent", "Other"})
    for (auto* c : obj->GetComponents<engine::Component>()) c->OnAnimationEvent(Event(name));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "ani"}));

  key.OnAnimationEvent(Event("PlaySound", "sfx_step"));
  key.mute = true;
  key.OnAnimationEvent(Event("PlaySound", "sfx_muted"));
  EXPECT_EQ(sound->played, std::vector<std::string>{"sfx_step"});

  // Comes last because it deactivates the object that the earlier parts use.
  one.OnAnimationEvent(Event("SetInActive"));
  EXPECT_FALSE(obj->activeSelf());
}

// Covers three origins of an object: instantiated with the default arguments, instantiated with
// explicit ones, and created without the loader. Each must be gone after its "Release" event, with
// no error logged.
TEST_F(WidgetHooksTest, AutoReleaseGoesThroughTheLoaderOrDestroys) {
  h.catalog().RegisterTemplate("Test/Burst", "Burst",
                               [](GameObject& o) { o.AddComponent<AutoReleaseReceiver>(); });
  auto tracked = engine::Assets::InstantiateAsync("Test/Burst");
  auto untracked = engine::Assets::InstantiateAsync("Test/Burst", nullptr, false, false);
  // The instantiation is asynchronous, so the results are read only after a step.
  h.Step();
  ASSERT_TRUE(tracked.Result() && untracked.Result());
  auto plain = GameObject::Create("Plain");
  plain->AddComponent<AutoReleaseReceiver>();

  std::vector<Ref<GameObject>> all{tracked.Result(), untracked.Result(), plain};
  for (auto& o : all) o->GetComponent<AutoReleaseReceiver>()->OnAnimationEvent(Event("Release"));
  h.Step();
  // The vector still holds the references. They test false because the objects behind them have
  // been destroyed.
  for (auto& o : all) EXPECT_FALSE(o);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(WidgetHooksTest, SoundHooks) {
  auto& obj = Build("Sounding", [](GameObject& o) {
    Target(o);
    o.AddComponent<engine::ui::Button>();
    o.AddComponent<PlaySoundButtonClick>().keySound = "sfx_click";
    o.AddComponent<PlaySoundEnable>().keySound = "sfx_open";
  });
  obj.GetComponent<engine::ui::Button>()->onClick.Invoke();
  obj.SetActive(false);
  obj.SetActive(true);
  // The first entry comes from the build, which enables the object, and the last from enabling it
  // again. Disabling adds nothing.
  EXPECT_EQ(sound->played, (std::vector<std::string>{"sfx_open", "sfx_click", "sfx_open"}));

  auto& list = Build("Choice", [](GameObject& o) {
    o.AddComponent<engine::ui::Dropdown>().options = {"a", "b"};
    o.AddComponent<PlaySoundTmpToggleClick>().keySound = "sfx_pick";
  });
  sound->played.clear();
  auto* dropdown = list.GetComponent<engine::ui::Dropdown>();
  dropdown->value(1);
  dropdown->value(1);  // no change, no sound
  EXPECT_EQ(sound->played, std::vector<std::string>{"sfx_pick"});
}

TEST_F(WidgetHooksTest, ToggleIconsFollowTheToggle) {
  auto& obj = Build("Toggle", [](GameObject& o) {
    o.AddComponent<engine::ui::Toggle>();
    auto& t = o.AddComponent<ToggleExtention>();
    for (const char* n : {"On1", "On2"}) t.onIcon.push_back(GameObject::CreateUI(n, &o.transform()));
    t.offIcon.push_back(GameObject::CreateUI("Off", &o.transform()));
  });
  auto& t = *obj.GetComponent<ToggleExtention>();
  auto& toggle = *obj.GetComponent<engine::ui::Toggle>();
  // Both values are read before the first pass changes the toggle. The first pass therefore flips
  // it and the second flips it back, so each pass is a real change that the icons must follow.
  for (bool on : {!toggle.isOn(), toggle.isOn()}) {
    toggle.isOn(on);
    for (auto& i : t.onIcon) EXPECT_EQ(i->activeSelf(), on);
    EXPECT_EQ(t.offIcon[0]->activeSelf(), !on);
  }
}

// The hook creates its own player, so the test checks that there is one before using it. Disabling
// must stop the clip and enabling must start it again. No frame runs in between, so the clip can't
// end by itself.
TEST_F(WidgetHooksTest, AnimationOnEnablePlaysWhileShown) {
  auto clip = std::make_shared<engine::anim::AnimationClip>();
  clip->name = "Glow";
  clip->length = 10;
  auto& obj =
      Build("Glow", [clip](GameObject& o) { o.AddComponent<PlayAnimationOnEnable>().animationClip = clip; });
  auto& hook = *obj.GetComponent<PlayAnimationOnEnable>();
  ASSERT_NE(hook.Player(), nullptr);
  EXPECT_TRUE(hook.Player()->isPlaying());
  obj.SetActive(false);
  EXPECT_FALSE(hook.Player()->isPlaying());
  obj.SetActive(true);
  EXPECT_TRUE(hook.Player()->isPlaying());
}

TEST_F(WidgetHooksTest, PlayParticlesPlaysEveryListedSystem) {
  auto obj = GameObject::Create("Sparkle");
  auto& hook = obj->AddComponent<PlayParticles>();
  std::vector<engine::ParticleSystem*> systems;
  for (const char* n : {"A", "B"}) {
    auto child = GameObject::Create(n, &obj->transform());
    auto& p = child->AddComponent<engine::ParticleSystem>();
    p.main.playOnAwake = false;
    // Together with playOnAwake being off, this makes sure that a system found playing was started
    // by the hook.
    p.Stop(true, true);
    systems.push_back(&p);
    hook.particles.push_back(&p);
  }
  hook.particles.push_back(nullptr);  // a missing entry is skipped
  hook.Play();
  for (auto* p : systems) EXPECT_TRUE(p->isPlaying());
}

// The fixer keeps its own y of 30 and takes the height of 50 from the left rectangle, while its x
// becomes 0 and its width 500. Enlarging the left rectangle afterwards must change nothing.
TEST_F(WidgetHooksTest, SizeFixerSizesItselfFromTheLeftRectangleAtTheEndOfTheFirstFrame) {
  auto& left = Build("Left", [](GameObject& o) {
    o.rectTransform()->anchoredPosition({100, 40});
    o.rectTransform()->sizeDelta({200, 50});
  });
  auto& fixed = Build("Fixed", [&left](GameObject& o) {
    o.rectTransform()->anchoredPosition({7, 30});
    o.rectTransform()->sizeDelta({10, 10});
    o.AddComponent<UISizeFixer>().left = left.rectTransform();
  });
  auto* rect = fixed.rectTransform();
  h.Step();
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0, 30}));
  EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{500, 50}));
  left.rectTransform()->sizeDelta({400, 80});
  h.Step();
  EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{500, 50}));  // once only
}
