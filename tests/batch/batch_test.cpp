// The batch path on every target this build compiled, each forced in turn, against the scalar
// exports bit for bit: the axial and radial profiles on their samples, through the call on points
// and through the grid; points where the cosine's rounding test fails; every length up to a few
// vectors, from unaligned arrays; the names; and the errors, after which nothing is written.

// How Highway's headers compile, before any of them: its target bits as the batch library has
// them.
#include "highway_config.h"
// Then the others.
#include <hwy/detect_targets.h>
#if ORMGRADIENT23_TEST_HIGHWAY_RUNTIME
#include <hwy/targets.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "batch_samples.h"
#include "evaluate.h"
#include "kernel.h"
#include "ormgradient23_batch.h"
#include "targets.h"
#if ORMGRADIENT23_REFERENCE_TRIG_MPFR
#include "mpfr_oracle.h"
#endif

namespace {

using ormgradient23::batch::compiledTargets;
using ormgradient23::batch::evaluate;
using ormgradient23::batch::evaluateGrid;
using ormgradient23::batch::Target;
using ormgradient23::batch::X86CpuWords;

std::vector<const Target*> allTargets() {
  std::vector<const Target*> targets;
  const auto list = compiledTargets();
  for (std::size_t i = 0; i < list.count; ++i) targets.push_back(&list.begin[i]);
  return targets;
}

// Values that no profile gives, to show what a call left alone.
constexpr std::uint64_t kUntouchedBits = 0x7ff4deadbeef0001u;

std::vector<double> untouched(std::size_t n) {
  return std::vector<double>(n, doubleFromBits(kUntouchedBits));
}

bool allUntouched(const std::vector<double>& out) {
  for (double v : out)
    if (bitsOf(v) != kUntouchedBits) return false;
  return true;
}

// A point of data/grid-fallback-points.txt and the cosine's argument there.
struct FallbackPoint {
  float x, y;
  double angle;
};

// The profile's points of data/grid-fallback-points.txt: where its cosine's argument is a
// published hard-to-round one, so that the grid path's rounding test fails with every correct
// bound and the value comes from the export's accurate path.
std::vector<FallbackPoint> gridFallbackPoints(const std::string& profile) {
  std::vector<FallbackPoint> points;
  std::FILE* f = std::fopen(ORMGRADIENT23_BATCH_DATA_DIR "/grid-fallback-points.txt", "r");
  if (f == nullptr) return points;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    char name[32];
    char x[40], y[40], angle[40];
    if (line[0] == '#' || std::sscanf(line, "%31s %39s %39s %39s", name, x, y, angle) != 4 ||
        profile != name)
      continue;
    points.push_back(
        {std::strtof(x, nullptr), std::strtof(y, nullptr), std::strtod(angle, nullptr)});
  }
  std::fclose(f);
  return points;
}

class BatchTarget : public testing::TestWithParam<const Target*> {
 protected:
  void SetUp() override {
    if (!ormgradient23::batch::runsOnThisCpu(target()))
      GTEST_SKIP() << target().name << " does not run on this CPU";
  }
  const Target& target() const { return *GetParam(); }

  // The profile at every point, through the call on points.
  void expectPoints(const BatchProfile& p, const std::vector<float>& x,
                    const std::vector<float>& y) {
    std::vector<double> out = untouched(x.size());
    ASSERT_EQ(evaluate(target(), p.gradient, p.shifted, x.data(), y.data(), out.data(), x.size()),
              ORMGRADIENT23_BATCH_OK);
    Mismatches m(target().name, p);
    for (std::size_t i = 0; i < x.size(); ++i) m.check(x[i], y[i], out[i]);
    EXPECT_EQ(m.count(), 0u) << m.report();
  }

  // The profile on the grid of xs by ys.
  void expectGrid(const BatchProfile& p, const std::vector<float>& xs,
                  const std::vector<float>& ys) {
    std::vector<double> out = untouched(xs.size() * ys.size());
    ASSERT_EQ(evaluateGrid(target(), p.gradient, p.shifted, xs.data(), xs.size(), ys.data(),
                           ys.size(), out.data()),
              ORMGRADIENT23_BATCH_OK);
    Mismatches m(std::string(target().name) + ", grid", p);
    for (std::size_t j = 0; j < ys.size(); ++j)
      for (std::size_t i = 0; i < xs.size(); ++i) m.check(xs[i], ys[j], out[j * xs.size() + i]);
    EXPECT_EQ(m.count(), 0u) << m.report();
  }
};

TEST_P(BatchTarget, AxialProfilesMatchTheExports) {
  const std::vector<float> x = axialSample(1 << 20, 1);
  const std::vector<float> y = axialSample(x.size(), 2);
  for (const BatchProfile& p : kBatchProfiles)
    if (p.kind != GradientKind::radial) expectPoints(p, x, y);
}

TEST_P(BatchTarget, RadialProfilesMatchTheExports) {
  const Points points = radialSample(1 << 18, 3);
  for (const BatchProfile& p : kBatchProfiles)
    if (p.kind == GradientKind::radial) expectPoints(p, points.x, points.y);
}

// Each point where the grid path's rounding test must fail, in every lane of a vector (after none
// to lanes - 1 points of the centre), through both calls: a bound too small for the path's error
// shows as a value that differs from the export's.
TEST_P(BatchTarget, HardCosineArgumentsMatchTheExports) {
  for (const BatchProfile& p : kBatchProfiles) {
    if (p.kind != GradientKind::radial) continue;
    const std::vector<FallbackPoint> points = gridFallbackPoints(p.name);
    ASSERT_FALSE(points.empty()) << p.name << ": no points in grid-fallback-points.txt";
    for (std::size_t lane = 0; lane < target().lanes; ++lane) {
      std::vector<float> x(lane, 0.5f), y(lane, 0.5f);
      for (const FallbackPoint& point : points) {
        x.push_back(point.x);
        y.push_back(point.y);
      }
      expectPoints(p, x, y);
      expectGrid(p, x, y);
    }
  }
}

// Rows that share a v and columns that share a u, each row's tail after whole vectors, and
// coordinates of every kind along both axes.
TEST_P(BatchTarget, GridsMatchTheExports) {
  std::vector<float> xs;
  for (int i = 0; i < 301; ++i) xs.push_back(-0.3f + 1.6f * static_cast<float>(i) / 300);
  std::vector<float> ys = xs;
  xs.insert(xs.end(), kSampleFloats.begin(), kSampleFloats.end());
  ys.insert(ys.begin(), kSampleFloats.begin(), kSampleFloats.end());
  ys.resize(211);
  for (const BatchProfile& p : kBatchProfiles) expectGrid(p, xs, ys);
}

// Every length from none to a few vectors, every array starting one element off where the others
// start, and nothing written before or after the n values.
TEST_P(BatchTarget, EveryLengthAndAlignment) {
  const Points points = radialSample(1024, 4);
  const std::size_t most = 4 * target().lanes + 3;
  for (const BatchProfile& p : kBatchProfiles) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
      for (std::size_t n = 0; n <= most; ++n) {
        const float* x = points.x.data() + offset;
        const float* y = points.y.data() + 3 - offset;
        std::vector<double> out = untouched(n + 8);
        ASSERT_EQ(evaluate(target(), p.gradient, p.shifted, x, y, out.data() + offset + 1, n),
                  ORMGRADIENT23_BATCH_OK);
        Mismatches m(target().name, p);
        for (std::size_t i = 0; i < n; ++i) m.check(x[i], y[i], out[offset + 1 + i]);
        EXPECT_EQ(m.count(), 0u) << "n = " << n << ", offset " << offset << "\n" << m.report();
        for (std::size_t i = 0; i < out.size(); ++i) {
          if (i < offset + 1 || i >= offset + 1 + n) {
            ASSERT_EQ(bitsOf(out[i]), kUntouchedBits) << p.name << " n = " << n << " wrote " << i;
          }
        }
      }
      const std::size_t width = target().lanes + 1 + offset;
      const std::vector<float> xs(points.x.begin() + 700, points.x.begin() + 700 + width);
      const std::vector<float> ys(points.y.begin() + 400, points.y.begin() + 403 + offset);
      expectGrid(p, xs, ys);
    }
  }
}

struct NameCase {
  const char* name;
  GradientFunc plain;  // null where the name is a miss
  GradientFunc shifted;
};

const NameCase kNames[] = {
    // Whole names and leading parts, resolved in list order as getGradientFuncDefs resolves them.
    {"LINEAR", LINEAR, LINEARSHIFTED},
    {"CYLINDER", CYLINDER, CYLINDERSHIFTED},
    {"INVCYLINDER", INVCYLINDER, INVCYLINDERSHIFTED},
    {"SPHERICAL", SPHERICAL, SPHERICALSHIFTED},
    {"HEMISPHERICAL", HEMISPHERICAL, HEMISPHERICALSHIFTED},
    {"CURVED", CURVED, CURVEDSHIFTED},
    {"INVSPHERICAL", INVSPHERICAL, INVSPHERICALSHIFTED},
    {"INVHEMISPHERICAL", INVHEMISPHERICAL, INVHEMISPHERICALSHIFTED},
    {"INVCURVED", INVCURVED, INVCURVEDSHIFTED},
    {"C", CYLINDER, CYLINDERSHIFTED},
    {"CU", CURVED, CURVEDSHIFTED},
    {"INV", INVCYLINDER, INVCYLINDERSHIFTED},
    {"INVH", INVHEMISPHERICAL, INVHEMISPHERICALSHIFTED},
    {"INVCU", INVCURVED, INVCURVEDSHIFTED},
    {"H", HEMISPHERICAL, HEMISPHERICALSHIFTED},
    // Misses: other case, more than a name, a profile's own name, characters beyond ASCII, bytes
    // that are no UTF-8, a name longer than any.
    {"linear", nullptr, nullptr},
    {"LINEARX", nullptr, nullptr},
    {"LINEARSHIFTED", nullptr, nullptr},
    {"X", nullptr, nullptr},
    {" LINEAR", nullptr, nullptr},
    {"LIN\xc3\x89"
     "AR",
     nullptr, nullptr},
    {"\xe2\x84\x92INEAR", nullptr, nullptr},
    {"LINEAR\xff", nullptr, nullptr},
    {"\xc0\xcc", nullptr, nullptr},
    {"INVHEMISPHERICALX", nullptr, nullptr},
    {"INVHEMISPHERICALINVHEMISPHERICAL", nullptr, nullptr},
};

TEST_P(BatchTarget, NamesResolveAsTheLookupResolvesThem) {
  const float x[] = {0.3f, 0.6f, -0.1f};
  const float y[] = {0.4f, 0.9f, 0.5f};
  for (const NameCase& c : kNames) {
    for (int shifted : {0, 1, -7}) {
      std::vector<double> out = untouched(3);
      const int result = evaluate(target(), c.name, shifted, x, y, out.data(), 3);
      if (c.plain == nullptr) {
        EXPECT_EQ(result, ORMGRADIENT23_BATCH_UNKNOWN_NAME) << c.name;
        EXPECT_TRUE(allUntouched(out)) << c.name;
        continue;
      }
      ASSERT_EQ(result, ORMGRADIENT23_BATCH_OK) << c.name;
      const GradientFunc f = shifted != 0 ? c.shifted : c.plain;
      for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sameBits(out[i], f(x[i], y[i])))
            << c.name << " shifted " << shifted << " at " << hex(x[i]) << ", " << hex(y[i]);
    }
  }
}

// Each failure leaves out as it was.
TEST_P(BatchTarget, RefusesBadArgumentsAndWritesNothing) {
  const float x[] = {0.5f, 0.25f};
  std::vector<double> out = untouched(4);
  double* o = out.data();
  const Target& t = target();
  struct Case {
    int got;
    int expected;
    const char* what;
  };
  const std::size_t mostValues = SIZE_MAX / sizeof(double);
  const std::size_t tooMany = mostValues + 1;
  const Case cases[] = {
      {evaluate(t, nullptr, 0, x, x, o, 2), ORMGRADIENT23_BATCH_NO_NAME, "null name"},
      {evaluate(t, "", 0, x, x, o, 2), ORMGRADIENT23_BATCH_NO_NAME, "empty name"},
      {evaluate(t, nullptr, 0, nullptr, nullptr, nullptr, 0), ORMGRADIENT23_BATCH_NO_NAME,
       "null name, nothing to do"},
      {evaluate(t, "NONE", 0, nullptr, x, o, 2), ORMGRADIENT23_BATCH_UNKNOWN_NAME,
       "a miss before a null array"},
      {evaluate(t, "LINEAR", 0, nullptr, x, o, 2), ORMGRADIENT23_BATCH_NULL_ARRAY, "null x"},
      {evaluate(t, "LINEAR", 0, x, nullptr, o, 2), ORMGRADIENT23_BATCH_NULL_ARRAY, "null y"},
      {evaluate(t, "LINEAR", 0, x, x, nullptr, 2), ORMGRADIENT23_BATCH_NULL_ARRAY, "null out"},
      {evaluate(t, "LINEAR", 0, nullptr, nullptr, nullptr, 0), ORMGRADIENT23_BATCH_OK,
       "nothing to do"},
      {evaluate(t, "LINEAR", 0, x, x, o, tooMany), ORMGRADIENT23_BATCH_TOO_LARGE, "n too large"},
      {evaluate(t, "LINEAR", 0, nullptr, x, o, SIZE_MAX), ORMGRADIENT23_BATCH_TOO_LARGE,
       "too large before a null array"},
      // As many values as an array of doubles holds is not too many: the null arrays are the
      // fault.
      {evaluate(t, "LINEAR", 0, nullptr, nullptr, nullptr, mostValues),
       ORMGRADIENT23_BATCH_NULL_ARRAY, "the most values, null arrays"},
      {evaluateGrid(t, "SPHERICAL", 0, nullptr, mostValues, nullptr, 1, nullptr),
       ORMGRADIENT23_BATCH_NULL_ARRAY, "grid of the most values, null arrays"},
      {evaluateGrid(t, "SPHERICAL", 0, nullptr, 1, nullptr, mostValues, nullptr),
       ORMGRADIENT23_BATCH_NULL_ARRAY, "grid of the most values in one column, null arrays"},
      {evaluateGrid(t, nullptr, 0, x, 2, x, 2, o), ORMGRADIENT23_BATCH_NO_NAME, "grid, null name"},
      {evaluateGrid(t, "SPHERE", 0, x, 2, x, 2, o), ORMGRADIENT23_BATCH_UNKNOWN_NAME,
       "grid, a miss"},
      {evaluateGrid(t, "SPHERICAL", 0, nullptr, 2, x, 2, o), ORMGRADIENT23_BATCH_NULL_ARRAY,
       "grid, null xs"},
      {evaluateGrid(t, "SPHERICAL", 0, x, 2, nullptr, 2, o), ORMGRADIENT23_BATCH_NULL_ARRAY,
       "grid, null ys"},
      {evaluateGrid(t, "LINEAR", 0, x, 2, nullptr, 2, o), ORMGRADIENT23_BATCH_NULL_ARRAY,
       "grid of an axial profile, null ys"},
      {evaluateGrid(t, "SPHERICAL", 0, x, 2, x, 2, nullptr), ORMGRADIENT23_BATCH_NULL_ARRAY,
       "grid, null out"},
      {evaluateGrid(t, "SPHERICAL", 0, nullptr, 0, nullptr, 5, nullptr), ORMGRADIENT23_BATCH_OK,
       "grid, no columns"},
      {evaluateGrid(t, "SPHERICAL", 0, nullptr, 5, nullptr, 0, nullptr), ORMGRADIENT23_BATCH_OK,
       "grid, no rows"},
      // width * height overflows size_t, or is more doubles than memory holds.
      {evaluateGrid(t, "SPHERICAL", 0, x, SIZE_MAX / 2 + 1, x, 2, o), ORMGRADIENT23_BATCH_TOO_LARGE,
       "grid, product wraps to 0"},
      {evaluateGrid(t, "SPHERICAL", 0, x, SIZE_MAX / 3, x, 5, o), ORMGRADIENT23_BATCH_TOO_LARGE,
       "grid, product overflows"},
      {evaluateGrid(t, "SPHERICAL", 0, x, SIZE_MAX / sizeof(double) / 2 + 1, x, 2, o),
       ORMGRADIENT23_BATCH_TOO_LARGE, "grid, more doubles than memory"},
      {evaluateGrid(t, "SPHERICAL", 0, nullptr, SIZE_MAX, nullptr, SIZE_MAX, nullptr),
       ORMGRADIENT23_BATCH_TOO_LARGE, "grid, too large before null arrays"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_TRUE(allUntouched(out));
}

INSTANTIATE_TEST_SUITE_P(Targets, BatchTarget, testing::ValuesIn(allTargets()),
                         [](const testing::TestParamInfo<const Target*>& info) {
                           return std::string(info.param->name);
                         });

// The points are what their file says they are: at each, the grid path's rounding test fails on
// the cosine's argument, and the export's value is the correctly rounded cosine of that argument,
// so that the argument is the profile's there.
TEST(GridFallbackPoints, LieWhereTheRoundingTestFails) {
  for (const BatchProfile& p : kBatchProfiles) {
    if (p.kind != GradientKind::radial) continue;
    const bool inverted = std::string(p.name).rfind("INV", 0) == 0;
    for (const FallbackPoint& point : gridFallbackPoints(p.name)) {
      double fast;
      EXPECT_FALSE(ormgradient23::math::roundsSafely(
          ormgradient23::math::approximateNearGrid(point.angle), fast))
          << p.name << " at " << hex(point.x) << ", " << hex(point.y) << ": " << hex(point.angle);
#if ORMGRADIENT23_REFERENCE_TRIG_MPFR
      const double cosine = oracle::cosine(point.angle);
      const double expected = inverted ? 1.0 - cosine : cosine;
      EXPECT_TRUE(sameBits(p.scalar(point.x, point.y), expected))
          << p.name << " at " << hex(point.x) << ", " << hex(point.y) << " gave "
          << hex(p.scalar(point.x, point.y)) << ", the cosine of " << hex(point.angle) << " "
          << hex(expected);
#else
      (void)inverted;
#endif
    }
  }
}

// The exports take the first compiled target that the CPU runs, and the portable target, last,
// runs everywhere.
TEST(BatchDispatch, TakesTheWidestTargetThisCpuRuns) {
  const auto targets = compiledTargets();
  ASSERT_GT(targets.count, 0u);
  EXPECT_TRUE(ormgradient23::batch::runsOnThisCpu(targets.begin[targets.count - 1]));
  const Target* widest = nullptr;
  std::string list;
  for (std::size_t i = 0; i < targets.count; ++i) {
    const Target& t = targets.begin[i];
    const bool runs = ormgradient23::batch::runsOnThisCpu(t);
    list += std::string(" ") + t.name + (runs ? "" : " (not on this CPU)");
    if (runs && widest == nullptr) widest = &t;
    if (i > 0) {
      EXPECT_GE(targets.begin[i - 1].lanes, t.lanes) << "widest first";
    }
  }
  EXPECT_EQ(&ormgradient23::batch::widestTarget(), widest) << "compiled:" << list;
  std::printf("compiled targets:%s; the exports take %s\n", list.c_str(), widest->name);
}

// CPUID's leaf 1 ECX and leaf 7 EBX bits, and the state components of XCR0, that the choice reads.
namespace cpuid {
constexpr std::uint32_t kSse3 = 1u << 0, kPclmul = 1u << 1, kSsse3 = 1u << 9, kFma = 1u << 12,
                        kSse41 = 1u << 19, kSse42 = 1u << 20, kAes = 1u << 25, kOsxsave = 1u << 27,
                        kAvx = 1u << 28, kF16c = 1u << 29;
constexpr std::uint32_t kBmi1 = 1u << 3, kAvx2 = 1u << 5, kBmi2 = 1u << 8, kAvx512f = 1u << 16,
                        kAvx512dq = 1u << 17, kAvx512bw = 1u << 30, kAvx512vl = 1u << 31;
constexpr std::uint64_t kSseState = 0x3, kAvxState = 0x4, kAvx512State = 0xe0;

constexpr std::uint32_t kSse4Cpu = kSse3 | kSsse3 | kSse41 | kSse42 | kPclmul | kAes;
constexpr std::uint32_t kAvx2Leaf1 = kSse4Cpu | kOsxsave | kAvx | kFma | kF16c;
constexpr std::uint32_t kAvx2Leaf7 = kBmi1 | kAvx2 | kBmi2;
constexpr std::uint32_t kAvx512Leaf7 = kAvx2Leaf7 | kAvx512f | kAvx512dq | kAvx512bw | kAvx512vl;
constexpr std::uint64_t kAvxSaved = kSseState | kAvxState;
constexpr std::uint64_t kAvx512Saved = kAvxSaved | kAvx512State;
}  // namespace cpuid

struct CpuCase {
  const char* cpu;
  X86CpuWords words;  // highest leaf, leaf 1 ECX, leaf 7 EBX, XCR0
  std::int64_t targets;
};

constexpr std::int64_t kUpToSse4 = HWY_SSSE3 | HWY_SSE4;
constexpr std::int64_t kUpToAvx2 = kUpToSse4 | HWY_AVX2;
constexpr std::int64_t kUpToAvx3 = kUpToAvx2 | HWY_AVX3;

const CpuCase kCpus[] = {
    // CPUs as they report themselves, with an operating system that saves every register they
    // have.
    {"SSE2 alone", {5, 0, 0, 0}, 0},
    {"Core 2: SSSE3", {10, cpuid::kSse3 | cpuid::kSsse3, 0, 0}, HWY_SSSE3},
    {"Penryn: SSE4.1 without SSE4.2",
     {13, cpuid::kSse3 | cpuid::kSsse3 | cpuid::kSse41, 0, 0},
     HWY_SSSE3},
    {"Nehalem: SSE4.2", {11, cpuid::kSse4Cpu, 0, 0}, kUpToSse4},
    {"Sandy Bridge: AVX without AVX2",
     {13, cpuid::kSse4Cpu | cpuid::kOsxsave | cpuid::kAvx, 0, cpuid::kAvxSaved},
     kUpToSse4},
    {"Haswell: AVX2", {13, cpuid::kAvx2Leaf1, cpuid::kAvx2Leaf7, cpuid::kAvxSaved}, kUpToAvx2},
    {"Zen 2: AVX2", {16, cpuid::kAvx2Leaf1, cpuid::kAvx2Leaf7, cpuid::kAvxSaved}, kUpToAvx2},
    {"Skylake-SP: AVX-512",
     {22, cpuid::kAvx2Leaf1, cpuid::kAvx512Leaf7, cpuid::kAvx512Saved},
     kUpToAvx3},
    {"Zen 4: AVX-512",
     {16, cpuid::kAvx2Leaf1, cpuid::kAvx512Leaf7, cpuid::kAvx512Saved},
     kUpToAvx3},
    {"Knights Landing: AVX-512F without BW, DQ and VL",
     {13, cpuid::kAvx2Leaf1, cpuid::kAvx2Leaf7 | cpuid::kAvx512f, cpuid::kAvx512Saved},
     kUpToAvx2},
    {"AVX2 without FMA",
     {13, cpuid::kAvx2Leaf1 & ~cpuid::kFma, cpuid::kAvx2Leaf7, cpuid::kAvxSaved},
     kUpToSse4},
    {"AVX2 without BMI2",
     {13, cpuid::kAvx2Leaf1, cpuid::kAvx2Leaf7 & ~cpuid::kBmi2, cpuid::kAvxSaved},
     kUpToSse4},
    // What the operating system saves decides as much as what the CPU has.
    {"Haswell, an OS that saves XMM alone",
     {13, cpuid::kAvx2Leaf1, cpuid::kAvx2Leaf7, cpuid::kSseState},
     kUpToSse4},
    {"Haswell, an OS without XSAVE",
     {13, cpuid::kAvx2Leaf1 & ~cpuid::kOsxsave, cpuid::kAvx2Leaf7, cpuid::kAvxSaved},
     kUpToSse4},
    {"Zen 4, an OS that saves YMM but not ZMM",
     {16, cpuid::kAvx2Leaf1, cpuid::kAvx512Leaf7, cpuid::kAvxSaved},
     kUpToAvx2},
    {"Zen 4, an OS that saves ZMM but not the mask registers",
     {16, cpuid::kAvx2Leaf1, cpuid::kAvx512Leaf7, cpuid::kAvxSaved | 0xc0},
     kUpToAvx2},
    {"Zen 4, an OS that saves ZMM0-15 but not ZMM16-31",
     {16, cpuid::kAvx2Leaf1, cpuid::kAvx512Leaf7, cpuid::kAvxSaved | 0x60},
     kUpToAvx2},
    {"Haswell under a hypervisor that hides AVX-512 from an OS that saves its registers",
     {13, cpuid::kAvx2Leaf1, cpuid::kAvx2Leaf7, cpuid::kAvx512Saved},
     kUpToAvx2},
    // Words past the highest leaf are not the CPU's.
    {"Haswell's leaf 7 past a highest leaf of 6",
     {6, cpuid::kAvx2Leaf1, cpuid::kAvx2Leaf7, cpuid::kAvxSaved},
     kUpToSse4},
    {"no leaf 1", {0, cpuid::kAvx2Leaf1, cpuid::kAvx512Leaf7, cpuid::kAvx512Saved}, 0},
};

// The targets that a CPU and its operating system run, from CPUID and XCR0 alone.
TEST(X86Targets, FollowTheCpuAndWhatItsSystemSaves) {
  for (const CpuCase& c : kCpus)
    EXPECT_EQ(ormgradient23::batch::x86TargetsOf(c.words), c.targets) << c.cpu;
}

#if ORMGRADIENT23_TEST_HIGHWAY_RUNTIME
// On this CPU the targets that run are those that Highway's own detection finds, where it asks no
// more of a target than this build does: it asks SSE4 for AES and PCLMULQDQ and AVX2 for F16C,
// which highway_config.h leaves out.
TEST(BatchDispatch, RunsTheTargetsHighwayFinds) {
  const std::int64_t supported = hwy::SupportedTargets();
  const X86CpuWords words = ormgradient23::batch::thisCpuWords();
  const bool highwaysExtras = (words.leaf1Ecx & (cpuid::kAes | cpuid::kPclmul | cpuid::kF16c)) ==
                              (cpuid::kAes | cpuid::kPclmul | cpuid::kF16c);
  if (!highwaysExtras) GTEST_SKIP() << "this CPU lacks AES, PCLMULQDQ or F16C";
  const auto targets = compiledTargets();
  for (std::size_t i = 0; i < targets.count; ++i) {
    const Target& t = targets.begin[i];
    EXPECT_EQ(ormgradient23::batch::runsOnThisCpu(t), (supported & t.bit) != 0) << t.name;
  }
}
#endif

}  // namespace
