// The batch library against the scalar exports, per point: on a 4096 x 4096 grid of pixel centres
// over the unit square, and on 2^20 random points of [-0.25, 1.25]^2. The contenders are timed in
// turn within each iteration, so that the ratios compare work done under the same load: a host's
// loop that calls the export through the pointer that getGradientFuncDefs gives, over the grid and
// over the random points; ormgradient23_evaluate_grid; ormgradient23_evaluate on the grid's points
// a row at a time; and ormgradient23_evaluate on the random points.
//
// batch/PROFILE takes the widest target this CPU runs, as the exports do; target/TARGET/PROFILE
// forces each compiled target that it runs, and for the one-lane portable target also times its
// kernel called for one point at a time, as a scalar export would run on it. peers/TARGET/PROFILE
// times, beside the library's kernel, the same radial kernel with other cosines (peer_kernels.h),
// and counts the values each gets wrong against MPFR's correctly rounded cosine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "evaluate.h"
#include "gradient_list.h"
#include "gradient_profiles.h"
#include "mpfr_oracle.h"
#include "ormgradient23_batch.h"
#include "peer_kernels.h"
#include "targets.h"

namespace {

using ormgradient23::batch::Target;
using ormgradient23::bench::PeerCosine;
using ormgradient23::bench::PeerTarget;

constexpr std::size_t kSide = 4096;
constexpr double kGridPoints = double{kSide} * kSide;
constexpr std::size_t kRandomPoints = std::size_t{1} << 20;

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

struct RandomPoints {
  std::vector<float> x, y;
  std::vector<double> out;
  RandomPoints() : x(kRandomPoints), y(kRandomPoints), out(kRandomPoints) {
    std::mt19937_64 random(20260101);
    std::uniform_real_distribution<float> square(-0.25f, 1.25f);
    for (std::size_t i = 0; i < kRandomPoints; ++i) {
      x[i] = square(random);
      y[i] = square(random);
    }
  }
};

RandomPoints& randomPoints() {
  static RandomPoints p;
  return p;
}

struct Profile {
  const char* gradient;
  int shifted;
  std::string name;
  GradientFunc scalar;
  ormgradient23::batch::Profile number;
  GradientKind kind;
  bool inverted;
};

const std::vector<Profile>& profiles() {
  static const std::vector<Profile> list = [] {
    std::vector<Profile> l;
    int k = 0;
#define ORMGRADIENT23_BENCH_PROFILES(NAME, KIND, INVERTED)                             \
  l.push_back({#NAME, 0, #NAME, NAME, static_cast<ormgradient23::batch::Profile>(k++), \
               GradientKind::KIND, INVERTED});                                         \
  l.push_back({#NAME, 1, #NAME "SHIFTED", NAME##SHIFTED,                               \
               static_cast<ormgradient23::batch::Profile>(k++), GradientKind::KIND, INVERTED});
    ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BENCH_PROFILES)
#undef ORMGRADIENT23_BENCH_PROFILES
    return l;
  }();
  return list;
}

// Nanoseconds per point of one run of work over count points, whose values land in out.
template <class Work>
double nsPerPoint(double count, std::vector<double>& out, const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  benchmark::DoNotOptimize(out.data());
  benchmark::ClobberMemory();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / count;
}

template <class Work>
double gridNs(const Work& work) {
  return nsPerPoint(kGridPoints, grid().out, work);
}

template <class Work>
double randomNs(const Work& work) {
  return nsPerPoint(double{kRandomPoints}, randomPoints().out, work);
}

GradientFunc lookedUp(const Profile& p) {
  GradientFunc plain, shifted;
  std::wstring name(p.gradient, p.gradient + std::char_traits<char>::length(p.gradient));
  getGradientFuncDefs(name.c_str(), plain, shifted);
  return p.shifted ? shifted : plain;
}

// The host's loop: the export at every point of the grid, through the lookup's pointer.
void exportGrid(const Profile& p) {
  const GradientFunc f = lookedUp(p);
  Grid& g = grid();
  for (std::size_t j = 0; j < kSide; ++j) {
    const float y = g.ys[j];
    double* row = g.out.data() + j * kSide;
    for (std::size_t i = 0; i < kSide; ++i) row[i] = f(g.xs[i], y);
  }
}

// The same at every random point.
void exportRandom(const Profile& p) {
  const GradientFunc f = lookedUp(p);
  RandomPoints& r = randomPoints();
  for (std::size_t i = 0; i < kRandomPoints; ++i) r.out[i] = f(r.x[i], r.y[i]);
}

// The grid's points as arrays of x and y, a row at a time.
void pointsGrid(const Profile& p, const Target& target) {
  Grid& g = grid();
  static std::vector<float> y(kSide);
  for (std::size_t j = 0; j < kSide; ++j) {
    y.assign(kSide, g.ys[j]);
    ormgradient23::batch::evaluate(target, p.gradient, p.shifted, g.xs.data(), y.data(),
                                   g.out.data() + j * kSide, kSide);
  }
}

void gridCall(const Profile& p, const Target& target) {
  Grid& g = grid();
  ormgradient23::batch::evaluateGrid(target, p.gradient, p.shifted, g.xs.data(), kSide, g.ys.data(),
                                     kSide, g.out.data());
}

void randomCall(const Profile& p, const Target& target) {
  RandomPoints& r = randomPoints();
  ormgradient23::batch::evaluate(target, p.gradient, p.shifted, r.x.data(), r.y.data(),
                                 r.out.data(), kRandomPoints);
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

// Sums of nanoseconds per point over the iterations: the export's over the grid and over the
// random points, and each contender's, with the export it is compared with.
class Sums {
 public:
  void exportGrid(double ns) { exportGrid_ += ns; }
  void exportRandom(double ns) { exportRandom_ += ns; }
  void onGrid(const std::string& name, double ns) { add(name, ns, false); }
  void onRandom(const std::string& name, double ns) { add(name, ns, true); }

  void report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["export_ns"] = exportGrid_ / n;
    if (exportRandom_ > 0) state.counters["random_export_ns"] = exportRandom_ / n;
    for (const Contender& c : contenders_) {
      state.counters[c.name + "_ns"] = c.ns / n;
      state.counters[c.name + "_ratio"] = c.ns / (c.random ? exportRandom_ : exportGrid_);
    }
  }

 private:
  struct Contender {
    std::string name;
    bool random;
    double ns;
  };
  void add(const std::string& name, double ns, bool random) {
    for (Contender& c : contenders_) {
      if (c.name == name) {
        c.ns += ns;
        return;
      }
    }
    contenders_.push_back({name, random, ns});
  }
  double exportGrid_ = 0;
  double exportRandom_ = 0;
  std::vector<Contender> contenders_;
};

void batchAgainstExport(benchmark::State& state, const Profile& p) {
  const Target& widest = ormgradient23::batch::widestTarget();
  Grid& g = grid();
  RandomPoints& r = randomPoints();
  Sums sums;
  for (auto _ : state) {
    sums.exportGrid(gridNs([&] { exportGrid(p); }));
    sums.onGrid("grid", gridNs([&] {
                  ormgradient23_evaluate_grid(p.gradient, p.shifted, g.xs.data(), kSide,
                                              g.ys.data(), kSide, g.out.data());
                }));
    sums.onGrid("points", gridNs([&] { pointsGrid(p, widest); }));
    sums.exportRandom(randomNs([&] { exportRandom(p); }));
    sums.onRandom("random", randomNs([&] {
                    ormgradient23_evaluate(p.gradient, p.shifted, r.x.data(), r.y.data(),
                                           r.out.data(), kRandomPoints);
                  }));
  }
  sums.report(state);
}

void targetAgainstExport(benchmark::State& state, const Profile& p, const Target& target) {
  Sums sums;
  for (auto _ : state) {
    sums.exportGrid(gridNs([&] { exportGrid(p); }));
    sums.onGrid("grid", gridNs([&] { gridCall(p, target); }));
    sums.onGrid("points", gridNs([&] { pointsGrid(p, target); }));
    if (target.lanes == 1) sums.onGrid("one_point", gridNs([&] { onePointGrid(p, target); }));
    sums.exportRandom(randomNs([&] { exportRandom(p); }));
    sums.onRandom("random", randomNs([&] { randomCall(p, target); }));
  }
  sums.report(state);
}

// MPFR's cosine at the angle of each random point inside the profile's shape, and 0 outside; the
// angles are the floor kernel's values, which are the angle itself inside a plain profile. Taken
// once for each shape, which a profile shares with its inverted form.
const std::vector<double>& correctCosines(const Profile& p, const PeerCosine& floor) {
  static std::map<std::string, std::vector<double>> byShape;
  const std::string shape = p.inverted ? p.name.substr(3) : p.name;
  auto [entry, added] = byShape.try_emplace(shape);
  if (!added) return entry->second;
  const Profile* plain = nullptr;
  for (const Profile& q : profiles())
    if (q.name == shape) plain = &q;
  RandomPoints& r = randomPoints();
  std::vector<double> angles(kRandomPoints);
  floor.points(plain->number, plain->scalar, r.x.data(), r.y.data(), angles.data(), kRandomPoints);
  std::vector<double>& cosines = entry->second;
  cosines.resize(kRandomPoints);
  for (std::size_t i = 0; i < kRandomPoints; ++i) {
    const bool outside = plain->scalar(r.x[i], r.y[i]) == 0.0;
    cosines[i] = outside ? 0.0 : oracle::cosine(angles[i]);
  }
  return cosines;
}

// The values on the random points that differ from the correctly rounded ones.
double misrounded(const Profile& p, const std::vector<double>& cosines) {
  const RandomPoints& r = randomPoints();
  double count = 0;
  for (std::size_t i = 0; i < kRandomPoints; ++i) {
    const double correct = p.inverted ? 1.0 - cosines[i] : cosines[i];
    if (std::memcmp(&correct, &r.out[i], sizeof correct) != 0) ++count;
  }
  return count;
}

// The library's kernel and each peer's, in turn after the export's loop, in an order that turns
// from one iteration to the next: so that none always comes first after the export, on data that
// another has just brought into the caches, or not.
void peersAgainstExport(benchmark::State& state, const Profile& p, const Target& target,
                        const PeerTarget& peers) {
  Sums sums;
  RandomPoints& r = randomPoints();
  Grid& g = grid();
  std::vector<std::string> names{"own"};
  for (std::size_t c = 0; c < peers.count; ++c) names.push_back(peers.cosines[c].name);
  std::size_t first = 0;
  for (auto _ : state) {
    sums.exportGrid(gridNs([&] { exportGrid(p); }));
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::size_t c = (first + k) % names.size();
      sums.onGrid(names[c] + "_grid", gridNs([&] {
                    if (c == 0) return gridCall(p, target);
                    peers.cosines[c - 1].grid(p.number, p.scalar, g.xs.data(), kSide, g.ys.data(),
                                              kSide, g.out.data());
                  }));
    }
    sums.exportRandom(randomNs([&] { exportRandom(p); }));
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::size_t c = (first + k) % names.size();
      sums.onRandom(names[c] + "_random", randomNs([&] {
                      if (c == 0) return randomCall(p, target);
                      peers.cosines[c - 1].points(p.number, p.scalar, r.x.data(), r.y.data(),
                                                  r.out.data(), kRandomPoints);
                    }));
    }
    first = (first + 1) % names.size();
  }
  sums.report(state);
  const std::vector<double>& cosines = correctCosines(p, peers.cosines[0]);
  randomCall(p, target);
  state.counters["own_misrounded"] = misrounded(p, cosines);
  for (std::size_t c = 1; c < peers.count; ++c) {
    const PeerCosine& peer = peers.cosines[c];
    peer.points(p.number, p.scalar, r.x.data(), r.y.data(), r.out.data(), kRandomPoints);
    state.counters[std::string(peer.name) + "_misrounded"] = misrounded(p, cosines);
  }
}

const Target* compiledTarget(const char* name) {
  const auto targets = ormgradient23::batch::compiledTargets();
  for (std::size_t t = 0; t < targets.count; ++t)
    if (std::strcmp(targets.begin[t].name, name) == 0) return &targets.begin[t];
  return nullptr;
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
  const auto peerTargets = ormgradient23::bench::peerTargets();
  for (std::size_t t = 0; t < peerTargets.count; ++t) {
    const PeerTarget& peers = peerTargets.begin[t];
    const Target* target = compiledTarget(peers.target);
    if (target == nullptr || !ormgradient23::batch::runsOnThisCpu(*target)) continue;
    for (const Profile& p : profiles()) {
      if (p.kind != GradientKind::radial) continue;
      benchmark::RegisterBenchmark(("peers/" + std::string(peers.target) + "/" + p.name).c_str(),
                                   peersAgainstExport, p, *target, peers)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
