// The batch library against the scalar exports, per point of a 4096 x 4096 grid of pixel centres
// over the unit square: ormgradient23_evaluate_grid, and ormgradient23_evaluate on the same points
// one row at a time, against a host's loop that calls the export through the pointer that
// getGradientFuncDefs gives. batch/ takes the widest target this CPU runs, as the exports do;
// target/ each compiled target that it runs, forced.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "../src/registry/gradient_list.h"
#include "evaluate.h"
#include "gradient_profiles.h"
#include "ormgradient23_batch.h"
#include "targets.h"

namespace {

constexpr std::size_t kSide = 4096;
constexpr double kPoints = double{kSide} * kSide;

struct Grid {
  std::vector<float> xs, ys;
  std::vector<double> out;
  Grid() : xs(kSide), ys(kSide), out(kSide * kSide) {
    for (std::size_t i = 0; i < kSide; ++i)
      xs[i] = ys[i] = (static_cast<float>(i) + 0.5f) / static_cast<float>(kSide);
  }
};

Grid& grid() {
  static Grid g;
  return g;
}

void perPoint(benchmark::State& state) {
  state.counters["ns_per_point"] = benchmark::Counter(
      kPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::wstring wide(const char* s) {
  return std::wstring(s, s + std::char_traits<char>::length(s));
}

void scalarGrid(benchmark::State& state, const char* gradient, int shifted) {
  GradientFunc plain, shiftedProfile;
  getGradientFuncDefs(wide(gradient).c_str(), plain, shiftedProfile);
  const GradientFunc f = shifted ? shiftedProfile : plain;
  Grid& g = grid();
  for (auto _ : state) {
    for (std::size_t j = 0; j < kSide; ++j) {
      const float y = g.ys[j];
      double* row = g.out.data() + j * kSide;
      for (std::size_t i = 0; i < kSide; ++i) row[i] = f(g.xs[i], y);
    }
    benchmark::DoNotOptimize(g.out.data());
    benchmark::ClobberMemory();
  }
  perPoint(state);
}

void batchGrid(benchmark::State& state, const char* gradient, int shifted) {
  Grid& g = grid();
  for (auto _ : state) {
    ormgradient23_evaluate_grid(gradient, shifted, g.xs.data(), kSide, g.ys.data(), kSide,
                                g.out.data());
    benchmark::DoNotOptimize(g.out.data());
    benchmark::ClobberMemory();
  }
  perPoint(state);
}

// The same points as arrays of x and y, a row at a time.
void batchPoints(benchmark::State& state, const char* gradient, int shifted,
                 const ormgradient23::batch::Target& target) {
  Grid& g = grid();
  std::vector<float> y(kSide);
  for (auto _ : state) {
    for (std::size_t j = 0; j < kSide; ++j) {
      y.assign(kSide, g.ys[j]);
      ormgradient23::batch::evaluate(target, gradient, shifted, g.xs.data(), y.data(),
                                     g.out.data() + j * kSide, kSide);
    }
    benchmark::DoNotOptimize(g.out.data());
    benchmark::ClobberMemory();
  }
  perPoint(state);
}

void targetGrid(benchmark::State& state, const char* gradient, int shifted,
                const ormgradient23::batch::Target& target) {
  Grid& g = grid();
  for (auto _ : state) {
    ormgradient23::batch::evaluateGrid(target, gradient, shifted, g.xs.data(), kSide, g.ys.data(),
                                       kSide, g.out.data());
    benchmark::DoNotOptimize(g.out.data());
    benchmark::ClobberMemory();
  }
  perPoint(state);
}

// The portable target's kernel called for one point at a time, as a scalar export would be if it
// ran on that code: what the scalar profiles would cost on Highway's one-lane target.
void onePointAtATime(benchmark::State& state, const char* gradient, int shifted,
                     const ormgradient23::batch::Target& target) {
  GradientFunc plain, shiftedProfile;
  getGradientFuncDefs(wide(gradient).c_str(), plain, shiftedProfile);
  const GradientFunc f = shifted ? shiftedProfile : plain;
  // The profile's number: the gradient's place in the list, twice, and one more if shifted.
  const std::size_t gradientNumber = [&] {
    const GradientFunc plains[] = {
#define ORMGRADIENT23_BENCH_PLAIN(NAME, KIND, INVERTED) NAME,
        ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BENCH_PLAIN)
#undef ORMGRADIENT23_BENCH_PLAIN
    };
    std::size_t k = 0;
    while (plains[k] != plain) ++k;
    return k;
  }();
  const auto profile = static_cast<ormgradient23::batch::Profile>(2 * gradientNumber + shifted);
  Grid& g = grid();
  for (auto _ : state) {
    for (std::size_t j = 0; j < kSide; ++j) {
      const float y = g.ys[j];
      double* row = g.out.data() + j * kSide;
      for (std::size_t i = 0; i < kSide; ++i)
        target.kernels.points(profile, f, &g.xs[i], &y, &row[i], 1);
    }
    benchmark::DoNotOptimize(g.out.data());
    benchmark::ClobberMemory();
  }
  perPoint(state);
}

struct Profile {
  const char* gradient;
  int shifted;
  std::string name;
};

const std::vector<Profile>& profiles() {
  static const std::vector<Profile> list = {
#define ORMGRADIENT23_BENCH_PROFILES(NAME, KIND, INVERTED) \
  {#NAME, 0, #NAME}, {#NAME, 1, #NAME "SHIFTED"},
      ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BENCH_PROFILES)
#undef ORMGRADIENT23_BENCH_PROFILES
  };
  return list;
}

const int registered = [] {
  // One whole grid an iteration, so that the figures are per point of the same work.
  for (const Profile& p : profiles()) {
    benchmark::RegisterBenchmark(("scalar/grid/" + p.name).c_str(), scalarGrid, p.gradient,
                                 p.shifted)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("batch/grid/" + p.name).c_str(), batchGrid, p.gradient, p.shifted)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("batch/points/" + p.name).c_str(), batchPoints, p.gradient,
                                 p.shifted, ormgradient23::batch::widestTarget())
        ->Unit(benchmark::kMillisecond);
  }
  const auto targets = ormgradient23::batch::compiledTargets();
  for (std::size_t t = 0; t < targets.count; ++t) {
    const ormgradient23::batch::Target& target = targets.begin[t];
    if (!ormgradient23::batch::runsOnThisCpu(target)) continue;
    for (const Profile& p : profiles()) {
      const std::string name = std::string(target.name) + "/" + p.name;
      benchmark::RegisterBenchmark(("target/grid/" + name).c_str(), targetGrid, p.gradient,
                                   p.shifted, target)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("target/points/" + name).c_str(), batchPoints, p.gradient,
                                   p.shifted, target)
          ->Unit(benchmark::kMillisecond);
      if (target.lanes == 1)
        benchmark::RegisterBenchmark(("target/one-point/" + name).c_str(), onePointAtATime,
                                     p.gradient, p.shifted, target)
            ->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
