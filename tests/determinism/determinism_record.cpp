// The determinism record: every profile on a fixed grid, 257 x 257 points over [-0.25, 1.25]^2,
// plus the special floats crossed for both coordinates, and, with the library's own trig, its sine
// and cosine on every published hard-to-round argument (tests/math/data).
//   determinism_record digests          one digest of each record's values
//   determinism_record check FILE       compares the digests with a committed record
//   determinism_record dump FILE        writes every value, to compare builds on two platforms
//   determinism_record compare FILE     counts the values that differ from a dump, and by how
//                                       many units in the last place
//   determinism_record nans             every bit pattern of the NaNs that each record gives
// With the library's own sine and cosine every record must match on every platform. Built with
// the C library's, only the records that take no sine or cosine must, except where the record
// was made with the same C library (glibc).
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bit_patterns.h"
#include "gradient_list.h"
#include "gradient_profiles.h"
#if !ORMGRADIENT23_SYSTEM_TRIG
#include "hard_cases.h"
#include "trig.h"
#endif

namespace {

struct Profile {
  const char* name;
  GradientFunc f;
  bool usesSineOrCosine;
};

#define ORMGRADIENT23_PROFILES(NAME, KIND, INVERTED)         \
  {#NAME, NAME, GradientKind::KIND != GradientKind::linear}, \
      {#NAME "SHIFTED", NAME##SHIFTED, GradientKind::KIND != GradientKind::linear},
const Profile kProfiles[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_PROFILES)};
#undef ORMGRADIENT23_PROFILES

std::vector<std::pair<float, float>> recordPoints() {
  std::vector<std::pair<float, float>> points;
  constexpr int n = 257;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      points.emplace_back(static_cast<float>(-0.25 + 1.5 * i / (n - 1)),
                          static_cast<float>(-0.25 + 1.5 * j / (n - 1)));
  const float inf = std::numeric_limits<float>::infinity();
  const float specials[] = {0.0f,
                            -0.0f,
                            FLT_TRUE_MIN,
                            -FLT_TRUE_MIN,
                            FLT_MIN,
                            -FLT_MIN,
                            FLT_MAX,
                            -FLT_MAX,
                            inf,
                            -inf,
                            std::numeric_limits<float>::quiet_NaN()};
  for (float x : specials)
    for (float y : specials) points.emplace_back(x, y);
  return points;
}

// NaNs count as one value, whatever their sign and payload: those are the hardware's (a NaN input's
// payload on x86 and ARM, the target's default NaN on RISC-V, the legacy encoding on MIPS).
std::uint64_t canonicalBits(double v) {
  return std::isnan(v) ? 0x7ff8000000000000u : bitsOf(v);
}

std::vector<std::uint64_t> evaluate(const Profile& p,
                                    const std::vector<std::pair<float, float>>& points) {
  std::vector<std::uint64_t> values;
  values.reserve(points.size());
  for (const auto& [x, y] : points) values.push_back(canonicalBits(p.f(x, y)));
  return values;
}

// One record: a name, whether it takes a sine or cosine, and its values.
struct Record {
  std::string name;
  bool takesTrig;
  std::vector<std::uint64_t> values;
};

#if !ORMGRADIENT23_SYSTEM_TRIG
// f on every argument of a hard-case list, each with both signs.
std::vector<std::uint64_t> onHardCases(double (*f)(double) noexcept, const char* file) {
  std::vector<std::uint64_t> values;
  const std::vector<double> arguments = hardCaseArguments(file);
  if (arguments.empty()) std::fprintf(stderr, "cannot read the hard cases %s\n", file);
  for (double a : arguments) {
    values.push_back(canonicalBits(f(a)));
    values.push_back(canonicalBits(f(-a)));
  }
  return values;
}
#endif

std::vector<Record> records() {
  const auto points = recordPoints();
  std::vector<Record> all;
  for (const Profile& p : kProfiles)
    all.push_back({p.name, p.usesSineOrCosine, evaluate(p, points)});
#if !ORMGRADIENT23_SYSTEM_TRIG
  all.push_back({"sine", true, onHardCases(ormgradient23::math::sine, "sin-hard-cases.txt")});
  all.push_back({"cosine", true, onHardCases(ormgradient23::math::cosine, "cos-hard-cases.txt")});
#endif
  return all;
}

// Whether a record must match one made on another platform.
bool required(const Record& r) {
#if ORMGRADIENT23_SYSTEM_TRIG
  return !r.takesTrig;
#else
  (void)r;
  return true;
#endif
}

std::uint64_t digest(const std::vector<std::uint64_t>& values) {
  std::uint64_t h = 0xcbf29ce484222325u;  // FNV-1a over the little-endian bytes
  for (std::uint64_t v : values) {
    for (int byte = 0; byte < 8; ++byte) {
      h ^= (v >> (8 * byte)) & 0xff;
      h *= 0x100000001b3u;
    }
  }
  return h;
}

// Distance in units in the last place between two doubles of the same sign; a sign change or a
// NaN against a number counts as "far".
std::uint64_t ulpsBetween(std::uint64_t a, std::uint64_t b) {
  if (a == b) return 0;
  const bool nanA = (a & 0x7fffffffffffffffu) > 0x7ff0000000000000u;
  const bool nanB = (b & 0x7fffffffffffffffu) > 0x7ff0000000000000u;
  if (nanA || nanB || (a >> 63) != (b >> 63)) return UINT64_MAX;
  return a > b ? a - b : b - a;
}

int digests() {
  for (const Record& r : records())
    std::printf("%s %016" PRIx64 "\n", r.name.c_str(), digest(r.values));
  return 0;
}

// Lines "NAME DIGEST", one for each record.
int check(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (f == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return 2;
  }
#if defined(__GLIBC__)
  const bool sameLibm = true;
#else
  const bool sameLibm = false;
#endif
  const std::vector<Record> all = records();
  char name[64];
  std::uint64_t expected;
  int failures = 0;
  std::size_t checked = 0;
  while (std::fscanf(f, "%63s %" SCNx64, name, &expected) == 2) {
    for (const Record& r : all) {
      if (r.name != name) continue;
      ++checked;
      const std::uint64_t actual = digest(r.values);
      const bool mustMatch = sameLibm || required(r);
      const char* verdict = actual == expected ? "same" : mustMatch ? "DIFFERENT" : "differs";
      if (actual != expected && mustMatch) ++failures;
      std::printf("%-24s %016" PRIx64 " %s\n", name, actual, verdict);
    }
  }
  std::fclose(f);
  if (checked != all.size()) {
    std::printf("the record lists %zu of the %zu records\n", checked, all.size());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

int dump(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return 2;
  for (const Record& r : records())
    std::fwrite(r.values.data(), sizeof r.values[0], r.values.size(), f);
  return std::fclose(f) == 0 ? 0 : 2;
}

int compare(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return 2;
  }
  std::printf("%-24s %9s %9s %9s\n", "record", "values", "differ", "max ulps");
  int failures = 0;
  for (const Record& r : records()) {
    std::vector<std::uint64_t> other(r.values.size());
    if (std::fread(other.data(), sizeof other[0], other.size(), f) != other.size()) {
      std::fprintf(stderr, "%s is too short\n", path);
      return 2;
    }
    std::size_t differ = 0;
    std::uint64_t worst = 0;
    for (std::size_t i = 0; i < r.values.size(); ++i) {
      const std::uint64_t d = ulpsBetween(r.values[i], other[i]);
      if (d != 0) ++differ;
      if (d > worst) worst = d;
    }
    if (differ != 0 && required(r)) ++failures;
    std::printf("%-24s %9zu %9zu %9s\n", r.name.c_str(), r.values.size(), differ,
                worst == UINT64_MAX ? "far" : std::to_string(worst).c_str());
  }
  std::fclose(f);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int nans() {
  auto points = recordPoints();
  // NaN inputs with a sign and a payload, each coordinate in turn.
  for (std::uint32_t bits : {0x7fc12345u, 0xffc12345u, 0x7f812345u}) {
    const float nan = floatFromBits(bits);
    points.emplace_back(nan, 0.5f);
    points.emplace_back(0.5f, nan);
  }
  for (const Profile& p : kProfiles) {
    std::set<std::uint64_t> patterns;
    for (const auto& [x, y] : points) {
      const double v = p.f(x, y);
      if (std::isnan(v)) patterns.insert(bitsOf(v));
    }
    std::printf("%-24s", p.name);
    for (std::uint64_t b : patterns) std::printf(" %016" PRIx64, b);
    std::printf("\n");
  }
  return 0;
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "digests";
  if (mode == "digests") return digests();
  if (mode == "check" && argc == 3) return check(argv[2]);
  if (mode == "dump" && argc == 3) return dump(argv[2]);
  if (mode == "compare" && argc == 3) return compare(argv[2]);
  if (mode == "nans") return nans();
  std::fprintf(
      stderr,
      "usage: determinism_record [digests | check FILE | dump FILE | compare FILE | nans]\n");
  return 2;
}
