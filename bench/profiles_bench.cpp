// The cost of each profile against its floor, the library's own sine on the same arguments or
// its own cosine on the same arguments after their square root; each sine and cosine profile
// beside the same profile built with the C library's trig; the library's sine and cosine beside the
// C library's; the lookup; a grid on one and on all cores; the tool's render against ImageMagick,
// and in colour against greyscale.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gradient_list.h"
#include "gradient_profiles.h"
#include "trig.h"

// Counts every allocation the process makes, to show that lookups and profiles make none.
static std::atomic<long> allocations{0};
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

struct Point {
  float x, y;
};

enum class Floor { none, sine, cosine };

struct Profile {
  const char* name;
  bool shifted;
  bool inverted;
  Floor floor;
};

// What the C library computes for a profile of each kind: nothing, a sine, a cosine.
constexpr Floor floorOf(GradientKind kind) {
  return kind == GradientKind::linear ? Floor::none
         : kind == GradientKind::sine ? Floor::sine
                                      : Floor::cosine;
}

#define ORMGRADIENT23_PROFILES(NAME, KIND, INVERTED)     \
  {#NAME, false, INVERTED, floorOf(GradientKind::KIND)}, \
      {#NAME, true, INVERTED, floorOf(GradientKind::KIND)},
const Profile kProfiles[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_PROFILES)};
#undef ORMGRADIENT23_PROFILES

GradientFunc resolve(const Profile& p) {
  std::wstring name(p.name, p.name + std::char_traits<char>::length(p.name));
  GradientFunc plain = nullptr, shifted = nullptr;
  if (!getGradientFuncDefs(name.c_str(), plain, shifted)) std::abort();
  return p.shifted ? shifted : plain;
}

constexpr int kPoints = 4096;

// Points where the profile takes its cosine (inside) or returns before it (outside).
std::vector<Point> points(const Profile& p, bool inside) {
  const GradientFunc f = resolve(p);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coordinate(-0.25f, 1.25f);
  std::vector<Point> result;
  while (result.size() < kPoints) {
    const Point q{coordinate(rng), coordinate(rng)};
    const double v = f(q.x, q.y);
    const bool outside = p.floor == Floor::cosine && v == (p.inverted ? 1.0 : 0.0);
    if (outside != inside) result.push_back(q);
  }
  return result;
}

constexpr double kAngleFactor = 3.14159;

// At those points, the arguments the profile passes to its sine; for a radial profile the squares
// of the distances whose square roots times kAngleFactor are the arguments of its cosine (to
// within the rounding of acos).
std::vector<double> floorArguments(const Profile& p, const std::vector<Point>& pts) {
  std::vector<double> args;
  const GradientFunc f = resolve(p);
  for (const Point& q : pts) {
    const double x = p.shifted ? LINEARSHIFTED(q.x, 0.0f) : q.x;
    if (p.floor == Floor::sine) {
      args.push_back(p.inverted ? x * kAngleFactor + kAngleFactor : x * kAngleFactor);
    } else {
      const double r = std::acos(p.inverted ? 1.0 - f(q.x, q.y) : f(q.x, q.y)) / kAngleFactor;
      args.push_back(r * r);
    }
  }
  return args;
}

using Clock = std::chrono::steady_clock;

// One of several loops timed in turn within every iteration of a benchmark.
struct Contender {
  std::string name;
  std::function<void()> loop;
  long calls;  // per run of the loop
};

// Runs the loops one after the other in every iteration and reports each one's time per call as
// a counter "NAME_ns", so that a profile and its floor are compared under the same conditions
// even on a machine whose speed drifts. "allocs" counts the allocations made meanwhile.
void runInTurn(benchmark::State& state, const std::vector<Contender>& contenders) {
  std::vector<double> seconds(contenders.size());
  const long before = allocations.load();
  for (auto _ : state) {
    for (std::size_t i = 0; i < contenders.size(); ++i) {
      const Clock::time_point start = Clock::now();
      contenders[i].loop();
      seconds[i] += std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  state.counters["allocs"] = static_cast<double>(allocations.load() - before);
  for (std::size_t i = 0; i < contenders.size(); ++i)
    state.counters[contenders[i].name + "_ns"] =
        seconds[i] * 1e9 / (static_cast<double>(state.iterations()) * contenders[i].calls);
}

double emptyProfile(float, float) {
  return 0.0;
}

Contender callsOf(const std::string& name, GradientFunc f, std::vector<Point> pts) {
  return {name,
          [f, pts] {
            for (const Point& q : pts) benchmark::DoNotOptimize(f(q.x, q.y));
          },
          kPoints};
}

double ownSine(double a) {
  return ormgradient23::math::sine(a);
}
double ownCosine(double a) {
  return ormgradient23::math::cosine(a);
}

// The profile on points inside its shape and, for the radial ones, outside it; its floor, the
// library's own sine on the arguments the profile passes it, or its own cosine after the square
// root that a radial profile's cosine waits for, each through a pointer as the profile is called
// (an empty function through a pointer of the profile's type for the linear ones); and for
// SPHERICAL and CYLINDER their whole formula written out here with the C library's trig, no
// library and no indirect call.
void runProfile(benchmark::State& state, const Profile& p) {
  const GradientFunc f = resolve(p);
  const std::vector<Point> inside = points(p, true);
  std::vector<Contender> contenders{callsOf("profile", f, inside)};
  if (p.floor == Floor::cosine) contenders.push_back(callsOf("outside", f, points(p, false)));
  if (p.floor == Floor::none) {
    GradientFunc empty = emptyProfile;
    benchmark::DoNotOptimize(empty);
    contenders.push_back(callsOf("floor", empty, inside));
  } else {
    const std::vector<double> args = floorArguments(p, inside);
    double (*trig)(double) = p.floor == Floor::sine ? ownSine : ownCosine;
    benchmark::DoNotOptimize(trig);
    if (p.floor == Floor::sine) {
      contenders.push_back({"floor",
                            [trig, args] {
                              for (double a : args) benchmark::DoNotOptimize(trig(a));
                            },
                            kPoints});
    } else {
      // __builtin_sqrt: the benchmark is built with -fno-builtin, which would make std::sqrt a
      // call, where the profiles have the instruction.
      contenders.push_back({"floor",
                            [trig, args] {
                              for (double s : args)
                                benchmark::DoNotOptimize(trig(__builtin_sqrt(s) * kAngleFactor));
                            },
                            kPoints});
    }
  }
  const std::string name = std::string(p.name) + (p.shifted ? "SHIFTED" : "");
  if (name == "SPHERICAL") {
    contenders.push_back({"inline",
                          [inside] {
                            for (const Point& q : inside) {
                              const double du = double{q.x} - 0.5, dv = double{q.y} - 0.5;
                              const double r = std::sqrt(dv * dv + du * du);
                              benchmark::DoNotOptimize(r < 0.5 ? std::cos((r * 2.0) * 1.570795)
                                                               : 0.0);
                            }
                          },
                          kPoints});
  }
  if (name == "CYLINDER") {
    contenders.push_back({"inline",
                          [inside] {
                            for (const Point& q : inside)
                              benchmark::DoNotOptimize(std::sin(double{q.x} * 3.14159));
                          },
                          kPoints});
  }
  runInTurn(state, contenders);
}

// The same profiles built with the C library's sine and cosine, loaded beside the library.
using Lookup = bool (*)(const wchar_t*, GradientFunc&, GradientFunc&);

Lookup systemTrigLookup() {
  static const Lookup lookup = [] {
    void* library = dlopen(ORMGRADIENT23_SYSTEM_TRIG_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) std::abort();
    return reinterpret_cast<Lookup>(dlsym(library, "_Z19getGradientFuncDefsPKwRPFdffES3_"));
  }();
  return lookup;
}

GradientFunc resolveSystemTrig(const Profile& p) {
  std::wstring name(p.name, p.name + std::char_traits<char>::length(p.name));
  GradientFunc plain = nullptr, shifted = nullptr;
  if (!systemTrigLookup()(name.c_str(), plain, shifted)) std::abort();
  GradientFunc f = p.shifted ? shifted : plain;
  if (f == resolve(p)) std::abort();  // the two libraries' functions must be distinct
  return f;
}

// Arguments of the sine profiles: x in the unit interval, in [1, 40000] (a sine argument below
// 2^17) and of every magnitude from 2^17 up to the largest float.
enum class Range { unit, moderate, huge };

std::vector<Point> rangePoints(const Profile& p, Range range) {
  if (p.floor == Floor::cosine) return points(p, true);
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), moderate(1.0f, 40000.0f);
  std::uniform_real_distribution<float> exponent(17.0f, 127.9f);
  std::vector<Point> result(kPoints);
  for (Point& q : result) {
    const float x = range == Range::unit       ? unit(rng)
                    : range == Range::moderate ? moderate(rng)
                                               : std::exp2(exponent(rng));
    q = {x, 0.5f};
  }
  return result;
}

// The profile from the library and from the build with the C library's trig, in turn.
void runTrigProfile(benchmark::State& state, const Profile& p, Range range) {
  const std::vector<Point> pts = rangePoints(p, range);
  runInTurn(state, {callsOf("own", resolve(p), pts), callsOf("system", resolveSystemTrig(p), pts)});
}

std::vector<double> trigArguments(bool cosine, Range range) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> unit(0.0, 1.0), moderate(3.14159, 0x1p17);
  std::uniform_real_distribution<double> exponent(17.0, 130.0);
  std::vector<double> args(kPoints);
  for (double& a : args)
    a = range == Range::unit       ? unit(rng) * (cosine ? 1.570795 : 3.14159)
        : range == Range::moderate ? moderate(rng)
                                   : std::exp2(exponent(rng));
  return args;
}

// Throughput (independent calls) and latency (each argument waits for the previous result) of
// a sine or cosine, against the C library's.
Contender throughputOf(const std::string& name, double (*f)(double), std::vector<double> args) {
  return {name,
          [f, args] {
            for (double a : args) benchmark::DoNotOptimize(f(a));
          },
          kPoints};
}

Contender latencyOf(const std::string& name, double (*f)(double), std::vector<double> args) {
  return {name,
          [f, args] {
            double r = 0.0;
            for (double a : args) r = f(a + r * 0.0);
            benchmark::DoNotOptimize(r);
          },
          kPoints};
}

double systemSine(double a) {
  return std::sin(a);
}
double systemCosine(double a) {
  return std::cos(a);
}

void runTrig(benchmark::State& state, bool cosine, Range range) {
  const std::vector<double> args = trigArguments(cosine, range);
  double (*const own)(double) = cosine ? ownCosine : ownSine;
  double (*const system)(double) = cosine ? systemCosine : systemSine;
  runInTurn(state,
            {throughputOf("own", own, args), throughputOf("system", system, args),
             latencyOf("own_latency", own, args), latencyOf("system_latency", system, args)});
}

Contender lookupsOf(const std::string& name, const wchar_t* text) {
  constexpr long kLookups = 1000;
  return {name,
          [text] {
            GradientFunc plain = nullptr, shifted = nullptr;
            for (long i = 0; i < kLookups; ++i) {
              const wchar_t* t = text;
              benchmark::DoNotOptimize(t);
              benchmark::DoNotOptimize(getGradientFuncDefs(t, plain, shifted));
            }
          },
          kLookups};
}

// The first entry, the last, a one-letter leading part and a miss.
void runLookups(benchmark::State& state) {
  runInTurn(state, {lookupsOf("first", L"LINEAR"), lookupsOf("last", L"INVCURVED"),
                    lookupsOf("one_letter", L"C"), lookupsOf("miss", L"linear")});
}

// Rows are dealt out in turn, so that every thread gets as many rows inside the shape as outside.
void evaluateRows(GradientFunc f, int firstRow, int step, int n, double& sink) {
  double sum = 0.0;
  for (int j = firstRow; j < n; j += step)
    for (int i = 0; i < n; ++i)
      sum += f(static_cast<float>((i + 0.5) / n), static_cast<float>(1.0 - (j + 0.5) / n));
  sink = sum;
}

void runGrid(benchmark::State& state) {
  constexpr int n = 1024;
  const int threads = static_cast<int>(state.range(0));
  GradientFunc plain = nullptr, shifted = nullptr;
  getGradientFuncDefs(L"HEMISPHERICAL", plain, shifted);
  std::vector<double> sinks(threads);
  for (auto _ : state) {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back(evaluateRows, plain, t, threads, n, std::ref(sinks[t]));
    for (std::thread& th : pool) th.join();
    benchmark::DoNotOptimize(sinks.data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

// The machine's own scaling: a loop of bare cosines, no library, split over the threads.
void cosineLoop(int first, int step, int n, double& sink) {
  double sum = 0.0;
  for (int i = first; i < n; i += step) sum += std::cos(i * 1e-6);
  sink = sum;
}

void runMachineScaling(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  std::vector<double> sinks(threads);
  for (auto _ : state) {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back(cosineLoop, t, threads, 1 << 20, std::ref(sinks[t]));
    for (std::thread& th : pool) th.join();
    benchmark::DoNotOptimize(sinks.data());
  }
  state.SetItemsProcessed(state.iterations() * (1 << 20));
}

void runCommand(benchmark::State& state, const std::string& command) {
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
}

// Two commands timed in turn within each iteration, each going first in every other one, so that
// both meet the same machine; the counters are the mean time of each and their ratio.
void runCommandPair(benchmark::State& state, const std::string& baseline,
                    const std::string& contender) {
  const auto timed = [&state](const std::string& command) {
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  double baselineSeconds = 0.0, contenderSeconds = 0.0;
  bool baselineFirst = true;
  for (auto _ : state) {
    const double first = timed(baselineFirst ? baseline : contender);
    const double second = timed(baselineFirst ? contender : baseline);
    baselineSeconds += baselineFirst ? first : second;
    contenderSeconds += baselineFirst ? second : first;
    state.SetIterationTime(first + second);
    baselineFirst = !baselineFirst;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["baseline_ms"] = 1e3 * baselineSeconds / n;
  state.counters["contender_ms"] = 1e3 * contenderSeconds / n;
  state.counters["ratio"] = contenderSeconds / baselineSeconds;
}

}  // namespace

int main(int argc, char** argv) {
  for (const Profile& p : kProfiles) {
    const std::string name = std::string(p.name) + (p.shifted ? "SHIFTED" : "");
    benchmark::RegisterBenchmark(("profile/" + name).c_str(), runProfile, p);
  }
  const struct {
    const char* name;
    Range range;
  } ranges[] = {{"unit", Range::unit}, {"moderate", Range::moderate}, {"huge", Range::huge}};
  for (const Profile& p : kProfiles) {
    if (p.floor == Floor::none) continue;
    const std::string name = std::string(p.name) + (p.shifted ? "SHIFTED" : "");
    for (const auto& r : ranges) {
      if (p.floor == Floor::cosine && r.range != Range::unit) continue;
      benchmark::RegisterBenchmark(("trig-profile/" + name + "/" + r.name).c_str(), runTrigProfile,
                                   p, r.range);
    }
  }
  for (const auto& r : ranges) {
    benchmark::RegisterBenchmark((std::string("trig/sin/") + r.name).c_str(), runTrig, false,
                                 r.range);
    benchmark::RegisterBenchmark((std::string("trig/cos/") + r.name).c_str(), runTrig, true,
                                 r.range);
  }
  benchmark::RegisterBenchmark("lookup", runLookups);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (auto* b : {benchmark::RegisterBenchmark("grid/1024x1024/HEMISPHERICAL", runGrid),
                  benchmark::RegisterBenchmark("machine/cos-loop", runMachineScaling)})
    b->Arg(1)
        ->Arg(2)
        ->Arg(std::max(1, cores / 2))
        ->Arg(cores)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
#ifdef ORMGRADIENT_TOOL
  const std::string out = " -o /tmp/ormgradient-bench.png";
  const std::string tool = ORMGRADIENT_TOOL;
  for (const char* depth : {"8", "16"})
    benchmark::RegisterBenchmark(
        (std::string("tool/render/HEMISPHERICAL/4096x4096/depth") + depth).c_str(), runCommand,
        tool + " render HEMISPHERICAL --size 4096x4096 --depth " + depth + out)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  benchmark::RegisterBenchmark("tool/sheet/cell128", runCommand, tool + " sheet" + out)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  // Colour against greyscale, 8 bits a channel: opaque stops in sRGB (RGB, the target), the same
  // in linear light, and with alpha (RGBA).
  const std::string grey = tool + " render HEMISPHERICAL --size 4096x4096" + out;
  const struct {
    const char* name;
    const char* options;
  } colourRenders[] = {
      {"rgb", " --colors navy,teal,gold"},
      {"rgb-linear", " --colors navy,teal,gold --interpolate linear"},
      {"rgba", " --colors transparent,teal,gold"},
  };
  for (const auto& c : colourRenders)
    benchmark::RegisterBenchmark(
        (std::string("colour/render/HEMISPHERICAL/4096x4096/depth8/") + c.name + "-vs-grey")
            .c_str(),
        runCommandPair, grey, grey + c.options)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6);
  // The spaces of CSS Color 4 against the sRGB mix of the same stops, 8 bits a channel.
  const std::string srgb = grey + " --colors navy,teal,gold --interpolate srgb";
  for (const char* space : {"oklab", "oklch", "lab", "srgb-linear"})
    benchmark::RegisterBenchmark(
        (std::string("colour/render/HEMISPHERICAL/4096x4096/depth8/") + space + "-vs-srgb").c_str(),
        runCommandPair, srgb, grey + " --colors navy,teal,gold --interpolate " + space)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(6);
#endif
#ifdef IMAGEMAGICK_CONVERT
  benchmark::RegisterBenchmark("peer/imagemagick/radial-gradient/4096x4096", runCommand,
                               std::string(IMAGEMAGICK_CONVERT) +
                                   " -size 4096x4096 radial-gradient: /tmp/ormgradient-peer.png")
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
