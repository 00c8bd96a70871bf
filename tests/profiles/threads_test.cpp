/*
 * Checks that lookups and profiles give the same bits under concurrency as alone. One pass on the
 * main thread sets the expected results; then many threads repeat that pass and count the rounds
 * that differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "gradient_list.h"
#include "gradient_profiles.h"

namespace {

// Every gradient, two leading parts and a miss.
#define ORMGRADIENT23_NAME(NAME, KIND, INVERTED) L"" #NAME,
const wchar_t* const kNames[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_NAME) L"INV", L"C",
                                 L"nothing"};
#undef ORMGRADIENT23_NAME

// One pass: every name looked up, and both returned functions evaluated on a grid.
std::vector<double> evaluateEverything() {
  std::vector<double> results;
  constexpr int n = 48;
  for (const wchar_t* name : kNames) {
    GradientFunc plain = nullptr;
    GradientFunc shifted = nullptr;
    if (!getGradientFuncDefs(name, plain, shifted)) {
      // A miss adds a single marker: -1.0 if both outputs were cleared, -2.0 if either was not.
      results.push_back(plain == nullptr && shifted == nullptr ? -1.0 : -2.0);
      continue;
    }
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        // Steps evenly from -0.25 at i = 0 to 1.25 at i = 47, so points outside the unit square
        // are covered.
        const float x = static_cast<float>(-0.25 + 1.5 * i / (n - 1));
        const float y = static_cast<float>(-0.25 + 1.5 * j / (n - 1));
        results.push_back(plain(x, y));
        results.push_back(shifted(x, y));
      }
    }
  }
  return results;
}

bool identical(const std::vector<double>& a, const std::vector<double>& b) {
  // Bytes are compared because == would reject equal NaNs and accept 0.0 for -0.0.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(Threads, ManyThreadsGetWhatOneThreadGets) {
  const std::vector<double> expected = evaluateEverything();
  // hardware_concurrency may return 0; the floor of 8 still gives contention.
  const unsigned threadCount = std::max(8u, 2 * std::thread::hardware_concurrency());
  std::vector<int> mismatchedRounds(threadCount, 0);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < threadCount; ++t) {
    // t is copied because the loop changes it; each thread writes only its own counter, so no lock
    // is needed.
    threads.emplace_back([&expected, &mismatchedRounds, t] {
      for (int round = 0; round < 20; ++round)
        if (!identical(evaluateEverything(), expected)) ++mismatchedRounds[t];
    });
  }
  for (std::thread& t : threads) t.join();
  for (unsigned t = 0; t < threadCount; ++t) EXPECT_EQ(mismatchedRounds[t], 0) << "thread " << t;
}

}  // namespace
