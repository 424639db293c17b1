#pragma once
#include <cstdint>

namespace engine {

// Divisions that cannot fault: by zero the quotient is 0 and the remainder the dividend; the one
// overflowing quotient (MIN / -1) saturates, its remainder is 0.
int32_t SafeDiv(int32_t a, int32_t b);
int64_t SafeDiv(int64_t a, int64_t b);
int32_t SafeMod(int32_t a, int32_t b);
int64_t SafeMod(int64_t a, int64_t b);
// The fallback when the divisor is 0 or the quotient is not finite.
float SafeDivF(float a, float b, float fallback = 0);
double SafeDivD(double a, double b, double fallback = 0);

}  // namespace engine
