// The library as a host links it: its two exported functions, on the widest target this CPU runs,
// against the scalar exports, their errors, and calls from several threads at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "batch_samples.h"
#include "ormgradient23_batch.h"

namespace {

// One Mismatches gathers both paths of a profile, the points and then the grid, so the single
// expectation at the end of the loop covers both.
TEST(BatchExports, EveryProfileMatchesItsExport) {
  const Points points = radialSample(1 << 14, 5);
  // The 67 columns and 41 rows differ in number, so exchanging the two in the index would show.
  // The slices need at least 741 sample points.
  const std::vector<float> xs(points.x.begin(), points.x.begin() + 67);
  const std::vector<float> ys(points.y.begin() + 700, points.y.begin() + 741);
  for (const BatchProfile& p : kBatchProfiles) {
    std::vector<double> out(points.x.size());
    ASSERT_EQ(ormgradient23_evaluate(p.gradient, p.shifted, points.x.data(), points.y.data(),
                                     out.data(), out.size()),
              ORMGRADIENT23_BATCH_OK);
    Mismatches m("the widest target", p);
    for (std::size_t i = 0; i < out.size(); ++i) m.check(points.x[i], points.y[i], out[i]);

    std::vector<double> grid(xs.size() * ys.size());
    ASSERT_EQ(ormgradient23_evaluate_grid(p.gradient, p.shifted, xs.data(), xs.size(), ys.data(),
                                          ys.size(), grid.data()),
              ORMGRADIENT23_BATCH_OK);
    // The grid is stored row by row: column 2 of row 1 is at 1 * 67 + 2 = 69.
    for (std::size_t j = 0; j < ys.size(); ++j)
      for (std::size_t i = 0; i < xs.size(); ++i) m.check(xs[i], ys[j], grid[j * xs.size() + i]);
    EXPECT_EQ(m.count(), 0u) << m.report();
  }
}

TEST(BatchExports, ReportErrors) {
  const float x[] = {0.5f};
  double out[1] = {-1.0};
  EXPECT_EQ(ormgradient23_evaluate(nullptr, 0, x, x, out, 1), ORMGRADIENT23_BATCH_NO_NAME);
  // Names match by exact case, so the lower-case spelling is a miss.
  EXPECT_EQ(ormgradient23_evaluate("linear", 0, x, x, out, 1), ORMGRADIENT23_BATCH_UNKNOWN_NAME);
  EXPECT_EQ(ormgradient23_evaluate("LINEAR", 0, x, nullptr, out, 1),
            ORMGRADIENT23_BATCH_NULL_ARRAY);
  // SIZE_MAX columns times 2 rows overflows std::size_t. The arrays hold one element, so the call
  // has to refuse before it reads or writes them.
  EXPECT_EQ(ormgradient23_evaluate_grid("CURVED", 1, x, SIZE_MAX, x, 2, out),
            ORMGRADIENT23_BATCH_TOO_LARGE);
  // The -1.0 set at the start must survive, as a refused call leaves the output alone.
  EXPECT_EQ(out[0], -1.0);
}

// Threads that call at once, the first calls of the process among them, which choose the target:
// every thread gets every value.
TEST(BatchThreads, CallsAtOnceAllGetTheExportsValues) {
  const Points points = radialSample(1 << 12, 6);
  const BatchProfile profiles[] = {kBatchProfiles[3], kBatchProfiles[9], kBatchProfiles[16]};
  // Both vectors have their full size before a thread starts, and thread t writes only element t
  // of each, so no lock is needed.
  std::vector<std::vector<double>> results(8, std::vector<double>(points.x.size()));
  std::vector<int> codes(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < results.size(); ++t) {
    // t is captured by value because the loop goes on changing it while the threads run. Threads
    // 0, 3 and 6 share the first profile, 1, 4 and 7 the second, 2 and 5 the third.
    threads.emplace_back([&, t] {
      const BatchProfile& p = profiles[t % 3];
      codes[t] = ormgradient23_evaluate(p.gradient, p.shifted, points.x.data(), points.y.data(),
                                        results[t].data(), points.x.size());
    });
  }
  // Results and codes are read only after every thread has been joined.
  for (std::thread& t : threads) t.join();
  for (std::size_t t = 0; t < results.size(); ++t) {
    ASSERT_EQ(codes[t], ORMGRADIENT23_BATCH_OK);
    Mismatches m("the widest target, thread " + std::to_string(t), profiles[t % 3]);
    for (std::size_t i = 0; i < points.x.size(); ++i)
      m.check(points.x[i], points.y[i], results[t][i]);
    EXPECT_EQ(m.count(), 0u) << m.report();
  }
}

}  // namespace
