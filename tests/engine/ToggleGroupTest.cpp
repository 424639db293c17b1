/*
 * Checks that a group keeps its toggles exclusive, in which order the change events arrive, and
 * what happens when the group is inactive or loses a member. ToggleScene puts three toggles, A to
 * C, under one group and logs each change as text. Tests tap a toggle by its path or set it by
 * code, then compare the log and the states.
 */
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {

struct ToggleScene {
  Harness h;
  Canvas& canvas = MakeCanvas("C", "Default", 0);
  ToggleGroup& group =
      MakeGraphic("Group", canvas, {540, 960}, {1080, 400}).gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> events;

  explicit ToggleScene(bool allowSwitchOff = false, int firstOn = 0) {
    group.allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
      std::string name = std::string(1, static_cast<char>('A' + i));
      Image& img = MakeGraphic(name, group, {180.0f + 360.0f * static_cast<float>(i), 200}, {300, 300});
      Image& check = MakeGraphic(name + "Check", img, {150, 150}, {50, 50});
      Toggle& t = img.gameObject().AddComponent<Toggle>();
      t.graphic = &check;
      // Set before the toggle joins the group, so the group's rules have no say in this value.
      t.isOn(i == firstOn);
      t.group(&group);
      // The name is captured by value because it dies with this turn of the loop; the scene is
      // captured by address and must not move.
      t.onValueChanged.AddListener([this, name](bool on) { events.push_back(name + (on ? ":on" : ":off")); });
      toggles.push_back(&t);
    }
    h.Step();
    // Events raised while the scene is set up are dropped, so each test's log starts empty.
    events.clear();
  }
  std::vector<bool> states() const {
    std::vector<bool> s;
    for (Toggle* t : toggles) s.push_back(t->isOn());
    return s;
  }
};

}  // namespace

TEST(ToggleGroupTest, SwitchingSendsTheOldOffBeforeTheNewOn) {
  ToggleScene s;
  EXPECT_TRUE(s.h.Tap("C/Group/B"));
  EXPECT_EQ(s.events, (std::vector<std::string>{"A:off", "B:on"}));
  EXPECT_EQ(s.states(), (std::vector<bool>{false, true, false}));
  s.events.clear();
  s.toggles[2]->isOn(true);   // by code, the same order
  EXPECT_EQ(s.events, (std::vector<std::string>{"B:off", "C:on"}));
  EXPECT_EQ(s.group.ActiveToggles(), (std::vector<Toggle*>{s.toggles[2]}));
}

TEST(ToggleGroupTest, WithoutSwitchOffOneToggleStaysOn) {
  ToggleScene s;
  EXPECT_TRUE(s.h.Tap("C/Group/A"));   // tapping the toggle that is on
  EXPECT_TRUE(s.events.empty());
  s.toggles[0]->isOn(false);           // turning the last one off by code
  EXPECT_TRUE(s.events.empty());
  s.toggles[0]->isOn(true);            // the current value
  EXPECT_TRUE(s.events.empty());
  // The attempt to turn A off was refused, not just left unreported.
  EXPECT_EQ(s.states(), (std::vector<bool>{true, false, false}));
}

TEST(ToggleGroupTest, WithSwitchOffTheGroupMayBeEmpty) {
  ToggleScene s(/*allowSwitchOff=*/true);
  s.h.Tap("C/Group/A");
  EXPECT_EQ(s.events, (std::vector<std::string>{"A:off"}));
  EXPECT_FALSE(s.group.AnyTogglesOn());
  s.h.Tap("C/Group/C");
  EXPECT_EQ(s.states(), (std::vector<bool>{false, false, true}));
}

TEST(ToggleGroupTest, InactiveGroupLeavesOthersAloneUntilEnabledAgain) {
  ToggleScene s;
  s.group.gameObject().SetActive(false);
  // With the group's object inactive, turning one on no longer turns the others off.
  s.toggles[1]->isOn(true);
  s.toggles[2]->isOn(true);
  EXPECT_EQ(s.states(), (std::vector<bool>{true, true, true}));
  s.events.clear();
  s.group.gameObject().SetActive(true);   // the first one on wins
  EXPECT_EQ(s.states(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(s.events, (std::vector<std::string>{"B:off", "C:off"}));
}

TEST(ToggleGroupTest, GroupStartingWithNoneOnTurnsTheFirstOn) {
  // No index equals -1, so all three toggles join switched off.
  ToggleScene s(/*allowSwitchOff=*/false, /*firstOn=*/-1);
  EXPECT_EQ(s.states(), (std::vector<bool>{true, false, false}));
}

TEST(ToggleGroupTest, CheckMarkDrawsOnlyWhileOn) {
  ToggleScene s;
  s.h.Step();
  // Looks in the list of the last stepped frame, so a tap shows up only after another Step.
  auto drawn = [&](const std::string& name) {
    for (const auto& item : s.h.lastDrawList())
      if (item.objectName == name) return true;
    return false;
  };
  EXPECT_TRUE(drawn("ACheck"));
  EXPECT_FALSE(drawn("BCheck"));
  s.h.Tap("C/Group/B");
  s.h.Step();
  EXPECT_FALSE(drawn("ACheck"));
  EXPECT_TRUE(drawn("BCheck"));
}

TEST(ToggleGroupTest, SetIsOnWithoutNotifyRaisesNothing) {
  ToggleScene s;
  s.toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(s.events.empty());
  // Only the events are silenced; the group still turns A off.
  EXPECT_EQ(s.states(), (std::vector<bool>{false, true, false}));
}

TEST(ToggleGroupTest, DestroyedToggleLeavesTheGroup) {
  ToggleScene s;
  engine::Destroy(&s.toggles[2]->gameObject());
  s.h.Step();
  EXPECT_EQ(s.group.registeredToggles().size(), 2u);
  // The destroyed toggle's pointer must go, since states() would read through it.
  s.toggles.pop_back();
  s.toggles[1]->isOn(true);
  EXPECT_EQ(s.events, (std::vector<std::string>{"A:off", "B:on"}));
}
