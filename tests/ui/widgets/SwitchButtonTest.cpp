/*
 * Checks a two-state switch: the state it wakes up in, a state set through InitSwitch, and flips
 * by tapping. Make sets the fields before the component wakes up and then records each value
 * passed to SwitchEvent, so both the shown object and the reports can be checked.
 */
#include "engine/ui/Button.h"
#include "tests/ui/widgets/WidgetTestBed.h"
#include "ui/widgets/SwitchButton.h"

namespace {

class SwitchButtonTest : public widgettest::WidgetTestBed {
 protected:
  SwitchButton& Make(bool startOn) {
    auto& obj = Build("Switch", [startOn](engine::GameObject& o) {
      Target(o);
      auto& b = o.AddComponent<engine::ui::Button>();
      auto on = engine::GameObject::CreateUI("On", &o.transform());
      auto off = engine::GameObject::CreateUI("Off", &o.transform());
      auto& s = o.AddComponent<SwitchButton>();
      s.switchBtn = &b;
      s.onObject = on;
      s.offObject = off;
      s.startOn = startOn;
    });
    auto& s = *obj.GetComponent<SwitchButton>();
    // Attached after Build, when the switch is already awake, so reported holds only the values
    // sent from here on.
    s.SwitchEvent = [this](bool on) { reported.push_back(on); };
    return s;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
  std::vector<bool> reported;
};

}  // namespace

TEST_F(SwitchButtonTest, StartsAsItsTemplateSays) {
  for (bool startOn : {true, false}) {
    auto& s = Make(startOn);
    EXPECT_EQ(s.IsOn(), startOn);
    EXPECT_EQ(Shown(s.onObject), startOn);
    EXPECT_EQ(Shown(s.offObject), !startOn);
  }
  EXPECT_TRUE(reported.empty());
}

// Starts from on, so that the call has to change the state, swap the two objects and report
// exactly once.
TEST_F(SwitchButtonTest, InitSwitchOffShowsTheOffObjectAndReportsFalse) {
  auto& s = Make(true);
  s.InitSwitch(false);
  EXPECT_FALSE(s.IsOn());
  EXPECT_TRUE(Shown(s.offObject));
  EXPECT_FALSE(Shown(s.onObject));
  EXPECT_EQ(reported, std::vector<bool>{false});
}

TEST_F(SwitchButtonTest, AClickFlipsAndReports) {
  auto& s = Make(true);
  h.Tap(*s.switchBtn);
  h.Tap(*s.switchBtn);
  EXPECT_TRUE(s.IsOn());
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}
