#include <gtest/gtest.h>
#include <signal.h>

#include "engine/platform/QuitSignals.h"

namespace {

// A signal asks once and is remembered until the handlers go; the process itself is not ended.
TEST(QuitSignals, CtrlCAndSigtermAskToQuitInsteadOfEndingTheProcess) {
  for (int sig : {SIGINT, SIGTERM}) {
    engine::QuitSignals::Install();
    EXPECT_FALSE(engine::QuitSignals::Requested());
    ASSERT_EQ(raise(sig), 0);
    EXPECT_TRUE(engine::QuitSignals::Requested()) << sig;
    // The second signal of the kind would end the process: its handler is the default again.
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << sig;
    engine::QuitSignals::Uninstall();
    EXPECT_FALSE(engine::QuitSignals::Requested());
  }
}

}  // namespace
