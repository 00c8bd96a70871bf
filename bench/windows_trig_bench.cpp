// The Windows DLL's sine and cosine profiles beside the same profiles built with the C library's
// trig (MinGW-w64's, the x87 fsin and fcos), and the library's sine and cosine beside MinGW's,
// throughput and latency. Google Benchmark is not built for MinGW here, so this harness times
// the contenders in turn with the steady clock and reports the median of its rounds.
//   windows_trig_bench [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gradient_list.h"
#include "gradient_profiles.h"
#include "trig.h"

namespace {

// Points in one pass; report divides the time of a pass by it, so each loop must make exactly this
// many calls.
constexpr int kPoints = 4096;

using Lookup = bool (*)(const wchar_t*, GradientFunc&, GradientFunc&);

// Loads the DLL whose profiles use the C library's trig and returns its lookup function. The
// library is never freed, since the profile functions it hands out are called until the program
// ends.
Lookup systemTrigLookup() {
  HMODULE library = LoadLibraryW(L"OrmGradient23SystemTrig.dll");
  if (library == nullptr) {
    std::fprintf(stderr, "cannot load OrmGradient23SystemTrig.dll\n");
    std::exit(1);
  }
  // The export is found by its mangled C++ name, which encodes the parameter types, so a change to
  // the signature of getGradientFuncDefs changes this string too. The step through void* keeps the
  // compiler from warning about the function pointer cast.
  return reinterpret_cast<Lookup>(
      reinterpret_cast<void*>(GetProcAddress(library, "_Z19getGradientFuncDefsPKwRPFdffES3_")));
}

struct Contender {
  std::string name;
  std::function<double()> loop;  // one pass over kPoints calls
};

// Runs the contenders in turn, rounds times, and prints the median nanoseconds per call of each.
void report(const std::string& what, const std::vector<Contender>& contenders, int rounds) {
  std::vector<std::vector<double>> ns(contenders.size());
  // Each pass adds its sum to a volatile, so the compiler cannot drop the calls as unused.
  volatile double sink = 0;
  for (int r = 0; r < rounds; ++r) {
    // The contenders alternate within a round, so a slow spell of the machine falls on them alike.
    for (std::size_t i = 0; i < contenders.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      sink = sink + contenders[i].loop();
      const auto stop = std::chrono::steady_clock::now();
      // A pass of 40960 ns over 4096 points counts as 10 ns a call.
      ns[i].push_back(std::chrono::duration<double, std::nano>(stop - start).count() / kPoints);
    }
  }
  std::printf("%-36s", what.c_str());
  for (std::size_t i = 0; i < contenders.size(); ++i) {
    std::sort(ns[i].begin(), ns[i].end());
    // With the default 51 rounds this is element 25 of the sorted times, the middle one.
    std::printf(" %s=%.2f", contenders[i].name.c_str(), ns[i][ns[i].size() / 2]);
  }
  std::printf("\n");
}

struct Point {
  float x, y;
};

// Draws the points a profile is timed on. The fixed seed gives the same points on every run, and
// both contenders get the same vector.
std::vector<Point> pointsFor(GradientFunc f, bool radial, int range) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> square(-0.25f, 1.25f), unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> moderate(1.0f, 40000.0f), exponent(17.0f, 127.9f);
  std::vector<Point> points;
  while (points.size() < kPoints) {
    if (radial) {
      const Point p{square(rng), square(rng)};
      const double v = f(p.x, p.y);
      // Points where the radial profile is exactly 0 or 1 are drawn again, so that flat parts of
      // the profile do not fill the sample.
      if (v != 0.0 && v != 1.0) points.push_back(p);
    } else {
      // Other profiles vary x alone. The largest exponent, 127.9, keeps 2^x below the float limit
      // of just under 2^128.
      const float x = range == 0   ? unit(rng)
                      : range == 1 ? moderate(rng)
                                   : std::exp2(exponent(rng));
      points.push_back({x, 0.5f});
    }
  }
  return points;
}

Contender callsOf(const std::string& name, GradientFunc f, const std::vector<Point>& points) {
  // The closure holds its own copy of the points, so the contender does not depend on the caller's
  // vector.
  return {name, [f, points] {
            double sum = 0;
            for (const Point& p : points) sum += f(p.x, p.y);
            return sum;
          }};
}

double ownSine(double a) {
  return ormgradient23::math::sine(a);
}
double ownCosine(double a) {
  return ormgradient23::math::cosine(a);
}
double mingwSine(double a) {
  return std::sin(a);
}
double mingwCosine(double a) {
  return std::cos(a);
}

Contender throughputOf(const std::string& name, double (*f)(double), const std::vector<double>& a) {
  return {name, [f, a] {
            double sum = 0;
            for (double v : a) sum += f(v);
            return sum;
          }};
}

// Feeds each result into the next argument, so the calls cannot overlap as they may in
// throughputOf. A finite r times 0.0 is a zero, so the argument keeps its value, yet the processor
// must wait for r.
Contender latencyOf(const std::string& name, double (*f)(double), const std::vector<double>& a) {
  return {name, [f, a] {
            double r = 0;
            for (double v : a) r = f(v + r * 0.0);
            return r;
          }};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 51;
  const Lookup system = systemTrigLookup();
  const struct {
    const char* name;
    GradientKind kind;
  } gradients[] = {
#define ORMGRADIENT23_GRADIENT(NAME, KIND, INVERTED) {#NAME, GradientKind::KIND},
      ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_GRADIENT)
#undef ORMGRADIENT23_GRADIENT
  };
  const char* const ranges[] = {"unit", "moderate", "huge"};
  for (const auto& [name, kind] : gradients) {
    if (kind == GradientKind::linear) continue;
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    for (int shifted = 0; shifted < 2; ++shifted) {
      GradientFunc own[2], mingw[2];
      getGradientFuncDefs(wide.c_str(), own[0], own[1]);
      system(wide.c_str(), mingw[0], mingw[1]);
      const bool radial = kind == GradientKind::radial;
      // pointsFor ignores range for radial profiles, so they are timed once, under the label
      // "unit".
      for (int range = 0; range < (radial ? 1 : 3); ++range) {
        const std::vector<Point> points = pointsFor(own[shifted], radial, range);
        report(std::string("profile/") + name + (shifted ? "SHIFTED/" : "/") + ranges[range],
               {callsOf("own", own[shifted], points), callsOf("mingw", mingw[shifted], points)},
               rounds);
      }
    }
  }
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> unit(0.0, 1.0), moderate(3.14159, 0x1p17),
      exponent(17.0, 130.0);
  for (int range = 0; range < 3; ++range) {
    for (int cosine = 0; cosine < 2; ++cosine) {
      std::vector<double> a(kPoints);
      for (double& v : a)
        v = range == 0   ? unit(rng) * (cosine ? 1.570795 : 3.14159)
            : range == 1 ? moderate(rng)
                         : std::exp2(exponent(rng));
      double (*const own)(double) = cosine ? ownCosine : ownSine;
      double (*const mingw)(double) = cosine ? mingwCosine : mingwSine;
      report(std::string("trig/") + (cosine ? "cos/" : "sin/") + ranges[range],
             {throughputOf("own", own, a), throughputOf("mingw", mingw, a),
              latencyOf("own_latency", own, a), latencyOf("mingw_latency", mingw, a)},
             rounds);
    }
  }
  return 0;
}
