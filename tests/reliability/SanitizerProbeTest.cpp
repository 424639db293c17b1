// Proof that the sanitizer build checks what it claims to. Built only with
// -DYUVANTRA_SANITIZER_PROBE=ON (never shipped, never in the normal suite): then
// `make test-sanitize SANITIZER_PROBE=ON` must fail on both tests.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>

#ifdef YUVANTRA_SANITIZER_PROBE
namespace {

TEST(SanitizerProbe, AReadPastAHeapBufferIsCaught) {
  auto bytes = std::make_unique<unsigned char[]>(16);
  volatile unsigned char* p = bytes.get();
  volatile int index = 16;
  EXPECT_EQ(p[index], 0);  // one past the end
}

TEST(SanitizerProbe, ASignedOverflowIsCaught) {
  volatile int big = INT_MAX;
  volatile int sum = big + 1;
  EXPECT_NE(sum, 0);
}

}  // namespace
#endif
