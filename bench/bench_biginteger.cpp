/*
 * Times BigInteger's decimal-text and byte-array conversions, each there and back, at growing
 * sizes.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/system/BigInteger.h"

using engine::BigInteger;

// The save file and the prices carry large amounts as decimal text: parse and print them back.
static void BM_BigIntegerRoundTrip(benchmark::State& state) {
  std::string text(static_cast<std::size_t>(state.range(0)), '7');
  // Arg 9 gives 177777777; the argument must be at least 1 for this write.
  text[0] = '1';
  for (auto _ : state) {
    BigInteger v;
    bool ok = BigInteger::TryParse(text, v);
    std::string back = v.ToString();
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(back);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BigIntegerRoundTrip)->Arg(9)->Arg(30)->Arg(100)->Arg(1000);

static void BM_BigIntegerBytesRoundTrip(benchmark::State& state) {
  // Negative, so the conversion handles a sign too: 20 gives -3486784401. Built before the loop,
  // so Pow is not timed.
  BigInteger v = -BigInteger::Pow(3, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto bytes = v.ToByteArray();
    BigInteger back = BigInteger::FromByteArray(bytes);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_BigIntegerBytesRoundTrip)->Arg(20)->Arg(200);
