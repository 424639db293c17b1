/*
 * Tests a button that fires once on a short tap and repeatedly while held. Every test drives it
 * through pointer events at a fixed screen point and lets harness time pass, then reads the fired
 * count, the played sounds, the animator state and the button's own hold fields. The hold fields
 * matter most: they decide whether a release still counts as a tap, so several tests interrupt a
 * hold and check what is left of it.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/ui/widgets/WidgetTestBed.h"
#include "ui/widgets/ButtonPressed.h"

using engine::anim::Animator;
using engine::anim::AnimatorController;

namespace {

class ButtonPressedTest : public widgettest::WidgetTestBed {
 protected:
  ButtonPressedTest() {
    auto& obj = Build("Hold", [](engine::GameObject& o) {
      Target(o);
      auto& ani = o.AddComponent<Animator>();
      // Unscaled time keeps the state changes independent of the game's time scale.
      ani.updateMode = Animator::UpdateMode::UnscaledTime;
      // The states have no clips; the tests only read which one is current.
      ani.controller = AnimatorController::Build([](AnimatorController::Builder& b) {
        b.State("Normal", "").State("Pressed", "").State("Disabled", "").Default("Normal");
      });
      o.AddComponent<ButtonPressed>();
    });
    button = obj.GetComponent<ButtonPressed>();
    button->OnPressed = [this] { ++fired; };
    at = h.ScreenPointOf(*button);
  }
  std::string State() const { return button->Animator()->CurrentState(0).name; }

  ButtonPressed* button = nullptr;
  engine::Vector2 at;
  int fired = 0;
};

}  // namespace

TEST_F(ButtonPressedTest, ATapFiresOnceOnRelease) {
  h.PointerDown(at);
  h.StepSeconds(0.3);
  EXPECT_EQ(fired, 0);  // nothing while held below the interval
  h.PointerUp(at);
  h.Step();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(sound->played, std::vector<std::string>{"ui_vorel_basic_btn"});
  EXPECT_EQ(State(), "Pressed");
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(button->deltaTime, 0);
}

// The hold fires twice within its 1.2 seconds. A release that counted as a tap would make it
// three.
TEST_F(ButtonPressedTest, HoldingRepeatsAndTheReleaseAddsNothing) {
  h.Hold(at, 1.2);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(sound->played.size(), 2u);
  EXPECT_EQ(button->pressedCnt, 0);  // reset by the release
}

// One tap and one direct OnClick make two firings, and both paths must respect the sound switch.
TEST_F(ButtonPressedTest, WithoutTheSoundSwitchNothingIsPlayed) {
  button->playBtnSound = false;
  h.TapScreen(at);
  button->OnClick();
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(sound->played.empty());
}

// The hold has fired once when the button is locked. From then on the release is ignored entirely:
// it neither fires nor clears the count of 1 or the held time.
TEST_F(ButtonPressedTest, TurningNonInteractableWhileHeldStopsRepeatsAndTheReleaseChangesNothing) {
  h.PointerDown(at);
  h.StepSeconds(0.6);
  ASSERT_EQ(fired, 1);
  button->Interactable(false);
  h.StepSeconds(1.5);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(button->pressed);
  const float heldFor = button->deltaTime;
  h.PointerUp(at);
  h.Step();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(button->pressedCnt, 1);
  EXPECT_EQ(button->deltaTime, heldFor);
  EXPECT_EQ(State(), "Disabled");
}

// An interrupted hold leaves its time and count behind, so the next press has to clear both. Old
// time would make the button fire too early, and an old count would make the release look like the
// end of a repeat.
TEST_F(ButtonPressedTest, ATapAfterAnInterruptedHoldStartsClean) {
  h.PointerDown(at);
  h.StepSeconds(0.6);
  button->Interactable(false);
  h.Step();
  h.PointerUp(at);
  h.Step();
  button->Interactable(true);
  fired = 0;

  h.PointerDown(at);
  h.Step();
  EXPECT_EQ(fired, 0);  // the old hold's time does not fire at once
  h.PointerUp(at);
  h.Step();
  EXPECT_EQ(fired, 1);  // and its repeat count does not swallow the tap
}

// Setting the value it already has leaves the animator in Normal; only the real change moves it to
// Disabled.
TEST_F(ButtonPressedTest, InteractablePlaysItsStateOnlyOnAChange) {
  button->Interactable(true);
  h.Step();
  EXPECT_EQ(State(), "Normal");
  button->Interactable(false);
  h.Step();
  EXPECT_EQ(State(), "Disabled");
  EXPECT_FALSE(button->Interactable());
  h.PointerDown(at);
  h.Step();
  EXPECT_FALSE(button->pressed);  // a non-interactable button takes no press
}

// The pointer is never released, so the second that follows would bring more repeats if the cancel
// had not ended the hold. The single firing is from before it.
TEST_F(ButtonPressedTest, CancelForgetsTheHold) {
  h.PointerDown(at);
  h.StepSeconds(0.6);
  button->OnCancel();
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(button->pressedCnt, 0);
  h.StepSeconds(1);
  EXPECT_EQ(fired, 1);
}
