/*
 * Checks that the slow-graphics option is stored on the user, moves the target frame rate between
 * 30 and 60, and leaves a save pending.
 */
#include <gtest/gtest.h>

#include "core/ProjectUtility.h"
#include "engine/platform/Application.h"
#include "tests/support/PlayerFixture.h"

namespace {

class SlowGraphicTest : public PlayerFixture {
 protected:
  // The rate is static engine state, so it is put back for the tests that follow.
  ~SlowGraphicTest() override { engine::Application::targetFrameRate(savedRate); }
  int savedRate = engine::Application::targetFrameRate();
};

TEST_F(SlowGraphicTest, StoresTheOptionSetsTheFrameRateAndAsksForASave) {
  struct Case {
    bool on;
    int fps;
  };
  for (const Case c : {Case{true, 30}, Case{false, 60}, Case{true, 30}}) {
    // Cleared on each pass, so that the flag checked below can only come from this call.
    user().saving = false;
    ProjectUtility::SlowGraphic(c.on);
    EXPECT_EQ(user().SlowGraphic, c.on);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
    EXPECT_TRUE(user().saving) << "a deferred save is pending";
  }
}

}  // namespace
