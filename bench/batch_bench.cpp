// The batch library against the scalar exports, per point of a 4096 x 4096 grid of pixel centres
// over the unit square. The contenders are timed in turn within each iteration, so that the
// ratios compare work done under the same load: a host's loop that calls the export through the
// pointer that getGradientFuncDefs gives, ormgradient23_evaluate_grid, and ormgradient23_evaluate
// on the same points a row at a time.
//
// batch/PROFILE takes the widest target this CPU runs, as the exports do; target/TARGET/PROFILE
// forces each compiled target that it runs, on the call on points, and for the one-lane portable
// target also its kernel called for one point at a time, as a scalar export would run on it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "evaluate.h"
#include "gradient_list.h"
#include "gradient_profiles.h"
#include "ormgradient23_batch.h"
#include "targets.h"

namespace {

using ormgradient23::batch::Target;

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

struct Profile {
  const char* gradient;
  int shifted;
  std::string name;
  GradientFunc scalar;
  ormgradient23::batch::Profile number;
};

const std::vector<Profile>& profiles() {
  static const std::vector<Profile> list = [] {
    std::vector<Profile> l;
    int k = 0;
#define ORMGRADIENT23_BENCH_PROFILES(NAME, KIND, INVERTED)                               \
  l.push_back({#NAME, 0, #NAME, NAME, static_cast<ormgradient23::batch::Profile>(k++)}); \
  l.push_back({#NAME, 1, #NAME "SHIFTED", NAME##SHIFTED,                                 \
               static_cast<ormgradient23::batch::Profile>(k++)});
    ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BENCH_PROFILES)
#undef ORMGRADIENT23_BENCH_PROFILES
    return l;
  }();
  return list;
}

// Nanoseconds per point of one run of work over the whole grid.
template <class Work>
double nsPerPoint(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  benchmark::DoNotOptimize(grid().out.data());
  benchmark::ClobberMemory();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / kPoints;
}

// The host's loop: the export at every point, through the lookup's pointer.
void exportGrid(const Profile& p) {
  GradientFunc plain, shifted;
  std::wstring name(p.gradient, p.gradient + std::char_traits<char>::length(p.gradient));
  getGradientFuncDefs(name.c_str(), plain, shifted);
  const GradientFunc f = p.shifted ? shifted : plain;
  Grid& g = grid();
  for (std::size_t j = 0; j < kSide; ++j) {
    const float y = g.ys[j];
    double* row = g.out.data() + j * kSide;
    for (std::size_t i = 0; i < kSide; ++i) row[i] = f(g.xs[i], y);
  }
}

// The same points as arrays of x and y, a row at a time.
void pointsGrid(const Profile& p, const Target& target) {
  Grid& g = grid();
  static std::vector<float> y(kSide);
  for (std::size_t j = 0; j < kSide; ++j) {
    y.assign(kSide, g.ys[j]);
    ormgradient23::batch::evaluate(target, p.gradient, p.shifted, g.xs.data(), y.data(),
                                   g.out.data() + j * kSide, kSide);
  }
}

// The kernel for one point at a time.
void onePointGrid(const Profile& p, const Target& target) {
  Grid& g = grid();
  for (std::size_t j = 0; j < kSide; ++j) {
    const float y = g.ys[j];
    double* row = g.out.data() + j * kSide;
    for (std::size_t i = 0; i < kSide; ++i)
      target.kernels.points(p.number, p.scalar, &g.xs[i], &y, &row[i], 1);
  }
}

struct Sums {
  double exported = 0;
  std::vector<double> contenders;
};

void report(benchmark::State& state, const Sums& sums, const std::vector<const char*>& names) {
  const double n = static_cast<double>(state.iterations());
  state.counters["export_ns"] = sums.exported / n;
  for (std::size_t c = 0; c < names.size(); ++c) {
    state.counters[std::string(names[c]) + "_ns"] = sums.contenders[c] / n;
    state.counters[std::string(names[c]) + "_ratio"] = sums.contenders[c] / sums.exported;
  }
}

void batchAgainstExport(benchmark::State& state, const Profile& p) {
  const Target& widest = ormgradient23::batch::widestTarget();
  Grid& g = grid();
  Sums sums;
  sums.contenders.assign(2, 0.0);
  for (auto _ : state) {
    sums.exported += nsPerPoint([&] { exportGrid(p); });
    sums.contenders[0] += nsPerPoint([&] {
      ormgradient23_evaluate_grid(p.gradient, p.shifted, g.xs.data(), kSide, g.ys.data(), kSide,
                                  g.out.data());
    });
    sums.contenders[1] += nsPerPoint([&] { pointsGrid(p, widest); });
  }
  report(state, sums, {"grid", "points"});
}

void targetAgainstExport(benchmark::State& state, const Profile& p, const Target& target) {
  Sums sums;
  const bool onePoint = target.lanes == 1;
  sums.contenders.assign(onePoint ? 2 : 1, 0.0);
  for (auto _ : state) {
    sums.exported += nsPerPoint([&] { exportGrid(p); });
    sums.contenders[0] += nsPerPoint([&] { pointsGrid(p, target); });
    if (onePoint) sums.contenders[1] += nsPerPoint([&] { onePointGrid(p, target); });
  }
  if (onePoint)
    report(state, sums, {"points", "one_point"});
  else
    report(state, sums, {"points"});
}

const int registered = [] {
  for (const Profile& p : profiles())
    benchmark::RegisterBenchmark(("batch/" + p.name).c_str(), batchAgainstExport, p)
        ->Unit(benchmark::kMillisecond);
  const auto targets = ormgradient23::batch::compiledTargets();
  for (std::size_t t = 0; t < targets.count; ++t) {
    const Target& target = targets.begin[t];
    if (!ormgradient23::batch::runsOnThisCpu(target)) continue;
    for (const Profile& p : profiles())
      benchmark::RegisterBenchmark(("target/" + std::string(target.name) + "/" + p.name).c_str(),
                                   targetAgainstExport, p, target)
          ->Unit(benchmark::kMillisecond);
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
