// Writes trig_constants.h, the tables and constants of the library's sine and cosine, computed
// with MPFR. A development tool only: the library never links MPFR.
//
//   generate_trig_constants src/math/trig_constants.h
//
// The build offers the same as `cmake --build build --target trig-constants`, and the test
// regenerate_trig_constants checks that the committed file is what this program writes.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWorkingPrecision = 2048;

// Steps of the fast path's table: 1024 per half turn, 512 per quadrant. A step pi/1024 lies in
// [2^-9, 2^-8).
constexpr int kStepsPerHalfTurn = 1024;
constexpr int kStepsPerQuadrant = kStepsPerHalfTurn / 2;
constexpr int kStepExponent = -9;

// Bits of 2/pi, in 32-bit limbs, most significant first. The reduction reads a window of
// kAccurateWindowLimbs limbs that starts one bit above the unit of the argument's last bit, so the
// table must reach past the window of the largest double; kZeroLimbs zero limbs in front stand
// for the bits above the binary point, which the windows of small arguments start in.
constexpr int kZeroLimbs = 3;
constexpr int kAccurateWindowLimbs = 10;
constexpr int kLargestUnitExponent = 2046 - 1075;  // the unit of the last bit of DBL_MAX

// The cosine's own grid: k/256 below (401 + 1/2)/256 = 1.568359375, where the grid point's cosine
// is at least 0.0043, more than 2^-9 times its sine, and the cosine itself at least 0.0024. The
// table has one point more, which only a rounding mode other than to nearest reaches.
constexpr int kCosineGridPerUnit = 256;
constexpr int kCosineGridLast = 401;
constexpr int kCosineGridPoints = kCosineGridLast + 2;

// The bound of the grid path, in parts proportional to the grid point's cosine and absolute, as
// docs/trig.md derives it: each point's bound is in the table, so that no call waits to form it.
constexpr double kGridRelativeError = 0x1p-69;
constexpr double kGridAbsoluteError = 0x1p-75;

// The accurate path's fixed-point numbers: fractions of kFractionLimbs 32-bit limbs.
constexpr int kFractionLimbs = 7;
constexpr int kSinTerms = 24;  // 1/3!, 1/5!, ..., 1/49!
constexpr int kCosTerms = 25;  // 1/2!, 1/4!, ..., 1/50!

struct Real {
  mpfr_t v;
  Real() { mpfr_init2(v, kWorkingPrecision); }
  ~Real() { mpfr_clear(v); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
};

std::string hexDouble(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", d);
  return buf;
}

// v truncated towards zero to a multiple of 2^exponent.
double truncatedToMultiple(const mpfr_t v, int exponent) {
  Real t;
  mpfr_mul_2si(t.v, v, -exponent, MPFR_RNDN);
  mpfr_trunc(t.v, t.v);
  mpfr_mul_2si(t.v, t.v, exponent, MPFR_RNDN);
  return mpfr_get_d(t.v, MPFR_RNDN);  // exact: fewer than 53 bits
}

double rounded(const mpfr_t v, int bits, mpfr_rnd_t mode) {
  mpfr_t r;
  mpfr_init2(r, bits);
  mpfr_set(r, v, mode);
  const double d = mpfr_get_d(r, MPFR_RNDN);  // exact: r has at most 53 bits
  mpfr_clear(r);
  return d;
}

// RN(RN(x * scale) + y) in binary64, as the library's double arithmetic forms it.
double multiplyAdd(double x, double scale, double y) {
  mpfr_t r;
  mpfr_init2(r, 53);
  mpfr_set_d(r, x, MPFR_RNDN);
  mpfr_mul_d(r, r, scale, MPFR_RNDN);
  mpfr_add_d(r, r, y, MPFR_RNDN);
  const double d = mpfr_get_d(r, MPFR_RNDN);  // exact: r has 53 bits
  mpfr_clear(r);
  return d;
}

// The limbs of floor(v * 2^(32 * count)) mod 2^(32 * count), or the nearest integer.
std::vector<std::uint32_t> limbs(const mpfr_t v, int count, mpfr_rnd_t mode) {
  Real scaled;
  mpfr_mul_2si(scaled.v, v, 32 * count, MPFR_RNDN);  // exact
  mpz_t z, limb;
  mpz_init(z);
  mpz_init(limb);
  mpfr_get_z(z, scaled.v, mode);
  std::vector<std::uint32_t> out(count);
  for (int i = count - 1; i >= 0; --i) {
    mpz_fdiv_r_2exp(limb, z, 32);
    out[i] = static_cast<std::uint32_t>(mpz_get_ui(limb));
    mpz_fdiv_q_2exp(z, z, 32);
  }
  mpz_clear(z);
  mpz_clear(limb);
  return out;
}

void printLimbs(const char* name, const std::vector<std::uint32_t>& values, const char* comment) {
  std::printf("\n// %s\n", comment);
  std::printf("inline constexpr std::uint32_t %s[%zu] = {", name, values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    std::printf("%s0x%08x,", i % 6 == 0 ? "\n    " : " ", static_cast<unsigned>(values[i]));
  std::printf("\n};\n");
}

void printFixedTable(const char* name, const std::vector<std::vector<std::uint32_t>>& rows,
                     const char* comment) {
  std::printf("\n// %s\n", comment);
  std::printf("inline constexpr Fraction %s[%zu] = {\n", name, rows.size());
  for (const auto& row : rows) {
    std::printf("    {{");
    for (std::size_t i = 0; i < row.size(); ++i)
      std::printf("%s0x%08x", i == 0 ? "" : ", ", static_cast<unsigned>(row[i]));
    std::printf("}},\n");
  }
  std::printf("};\n");
}

void printDouble(const char* name, double d, const char* comment) {
  std::printf("inline constexpr double %s = %s;  // %s\n", name, hexDouble(d).c_str(), comment);
}

// The largest |v - head - tail| / |head| over the nonzero entries of a table, rounded up to
// 8 bits: the accuracy that the proofs in src/math/proofs assume of the table, and check.
class LargestEntryError {
 public:
  LargestEntryError() { mpfr_set_zero(largest_.v, 1); }
  void add(const mpfr_t v, double head, double tail) {
    if (head == 0) return;
    Real e;
    mpfr_sub_d(e.v, v, head, MPFR_RNDN);
    mpfr_sub_d(e.v, e.v, tail, MPFR_RNDN);
    mpfr_abs(e.v, e.v, MPFR_RNDN);
    mpfr_div_d(e.v, e.v, std::fabs(head), MPFR_RNDU);
    mpfr_max(largest_.v, largest_.v, e.v, MPFR_RNDU);
  }
  double value() const { return rounded(largest_.v, 8, MPFR_RNDU); }

 private:
  Real largest_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_trig_constants OUTPUT\n");
    return 2;
  }
  if (std::freopen(argv[1], "w", stdout) == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  Real pi, t, u;
  mpfr_const_pi(pi.v, MPFR_RNDN);

  std::printf(
      "// Generated by src/math/generate_trig_constants.cpp with MPFR; do not edit. Regenerate "
      "with\n"
      "//   cmake --build build --target trig-constants\n"
      "// The tables and constants of the library's sine and cosine. docs/trig.md derives the\n"
      "// error bounds that rest on them.\n"
      "// clang-format off\n"
      "#ifndef ORMGRADIENT23_MATH_TRIG_CONSTANTS_H\n"
      "#define ORMGRADIENT23_MATH_TRIG_CONSTANTS_H\n\n"
      "#include <cstdint>\n\n"
      "#include \"fraction.h\"\n\n"
      "namespace ormgradient23::math {\n");

  // The fast path's reduction: a = k * step + y.
  std::printf("\n// The fast path's steps of pi/%d: k = round(a * %d/pi), y = a - k * pi/%d.\n",
              kStepsPerHalfTurn, kStepsPerHalfTurn, kStepsPerHalfTurn);
  std::printf("inline constexpr int kStepsPerQuadrant = %d;\n", kStepsPerQuadrant);
  mpfr_ui_div(t.v, kStepsPerHalfTurn, pi.v, MPFR_RNDN);
  std::string comment = std::to_string(kStepsPerHalfTurn) + "/pi, rounded to nearest";
  printDouble("kStepsPerRadian", mpfr_get_d(t.v, MPFR_RNDN), comment.c_str());
  // Cody-Waite: the step truncated to 27 bits, what remains truncated to a multiple of
  // 2^(kStepExponent - 53), and the rest rounded to nearest. With k < 2^26, k * kStep1 and
  // k * kStep2 are exact, and both are multiples of 2^(kStepExponent - 53); docs/trig.md shows
  // why the subtractions are exact.
  Real step, rest;
  mpfr_div_ui(step.v, pi.v, kStepsPerHalfTurn, MPFR_RNDN);
  const double step1 = truncatedToMultiple(step.v, kStepExponent - 26);
  mpfr_sub_d(rest.v, step.v, step1, MPFR_RNDN);
  const double stepRest = mpfr_get_d(rest.v, MPFR_RNDN);
  const double step2 = truncatedToMultiple(rest.v, kStepExponent - 53);
  mpfr_sub_d(rest.v, rest.v, step2, MPFR_RNDN);
  const double step3 = mpfr_get_d(rest.v, MPFR_RNDN);
  printDouble("kStep1", step1, "the step truncated to 27 bits");
  printDouble("kStep2", step2, "the rest truncated to a multiple of 2^-62");
  printDouble("kStep3", step3, "the rest, rounded to nearest");
  printDouble("kStepRest", stepRest, "the step - kStep1, rounded to nearest");
  // The reduced argument's head: a multiple of 2^(kStepExponent - 27), so 27 bits.
  std::printf(
      "inline constexpr double kHeadShift = %s;  // adding it rounds to a multiple of 2^%d\n",
      hexDouble(0x1.8p52 * std::ldexp(1.0, kStepExponent - 27)).c_str(), kStepExponent - 27);
  // k = round(a * kStepsPerRadian) stays below 2^26 under this limit.
  std::printf("inline constexpr double kModerateLimit = 0x1p17;\n");
  // The huge arguments' step: a double and the rest.
  const double stepHigh = mpfr_get_d(step.v, MPFR_RNDN);
  mpfr_sub_d(rest.v, step.v, stepHigh, MPFR_RNDN);
  printDouble("kStep", stepHigh, "the step, rounded to nearest");
  printDouble("kStepLow", mpfr_get_d(rest.v, MPFR_RNDN), "the step - kStep, rounded to nearest");
  // kStep in two halves of 26 bits, for Dekker's exact product.
  mpfr_set_d(t.v, stepHigh, MPFR_RNDN);
  const double stepHead = rounded(t.v, 26, MPFR_RNDN);
  printDouble("kStepHead", stepHead, "kStep rounded to 26 bits");
  printDouble("kStepTail", stepHigh - stepHead, "kStep - kStepHead, exact");

  // sin(i * step) for i = 0 .. kStepsPerQuadrant as a 26-bit head and a tail, and their
  // negations, so that a sign costs an index rather than two multiplications.
  std::printf(
      "\n// sin(i * pi/%d) for i = 0 .. %d: a head rounded to 26 bits, so that its product with "
      "the\n// 27-bit head of y is exact, and the rest rounded to nearest; [1] holds their "
      "negations.\n",
      kStepsPerHalfTurn, kStepsPerQuadrant);
  std::printf("struct SineStep {\n  double head;\n  double tail;\n};\n");
  std::printf("inline constexpr SineStep kSineSteps[2][%d] = {\n", kStepsPerQuadrant + 1);
  LargestEntryError stepsError;
  for (int sign = 0; sign < 2; ++sign) {
    std::printf("    {\n");
    for (int i = 0; i <= kStepsPerQuadrant; ++i) {
      mpfr_mul_ui(t.v, step.v, i, MPFR_RNDN);
      mpfr_sin(t.v, t.v, MPFR_RNDN);
      if (sign == 1) mpfr_neg(t.v, t.v, MPFR_RNDN);
      const double head = rounded(t.v, 26, MPFR_RNDN);
      mpfr_sub_d(u.v, t.v, head, MPFR_RNDN);
      const double tail = mpfr_get_d(u.v, MPFR_RNDN);
      stepsError.add(t.v, head, tail);
      std::printf("        {%s, %s},\n", hexDouble(head).c_str(), hexDouble(tail).c_str());
    }
    std::printf("    },\n");
  }
  std::printf("};\n");
  printDouble("kSineStepsError", stepsError.value(),
              "the largest |sin(i pi/1024) - head - tail| / |head|");

  // cos and sin of the grid points k/256 for the cosine's own path.
  std::printf(
      "\n// The cosine's own path below kCosineGridLimit: cos and sin of the grid points k/%d, k = "
      "0 .. %d,\n// each as a head rounded to 26 bits and the rest rounded to nearest, the two "
      "summed as the\n// evaluation would sum them, the path's error bound there and -cos/2. One "
      "point fills one cache\n// line.\n",
      kCosineGridPerUnit, kCosineGridPoints - 1);
  std::printf("inline constexpr int kCosineGridPerUnit = %d;\n", kCosineGridPerUnit);
  std::printf("inline constexpr double kCosineGridShift = %s;  // adding it rounds to k/%d\n",
              hexDouble(0x1.8p52 / kCosineGridPerUnit).c_str(), kCosineGridPerUnit);
  std::printf("inline constexpr double kCosineGridLimit = %s;  // (%d + 1/2)/%d\n",
              hexDouble((kCosineGridLast + 0.5) / kCosineGridPerUnit).c_str(), kCosineGridLast,
              kCosineGridPerUnit);
  std::printf("inline constexpr double kGridRelativeError = %s;\n",
              hexDouble(kGridRelativeError).c_str());
  std::printf("inline constexpr double kGridAbsoluteError = %s;\n",
              hexDouble(kGridAbsoluteError).c_str());
  std::printf(
      "struct alignas(64) CosineGridPoint {\n  double cosHead;\n  double cosTail;\n"
      "  double sinHead;\n  double sinTail;\n"
      "  double cos;    // RN(cosHead + cosTail)\n"
      "  double sin;    // RN(sinHead + sinTail)\n"
      "  double bound;  // RN(cosHead * kGridRelativeError + kGridAbsoluteError)\n"
      "  double minusHalfCos;  // -cos / 2, exact\n};\n");
  std::printf("inline constexpr CosineGridPoint kCosineGrid[%d] = {\n", kCosineGridPoints);
  LargestEntryError gridError;
  for (int k = 0; k < kCosineGridPoints; ++k) {
    double parts[4];
    for (int f = 0; f < 2; ++f) {
      mpfr_set_ui(t.v, k, MPFR_RNDN);
      mpfr_div_ui(t.v, t.v, kCosineGridPerUnit, MPFR_RNDN);
      if (f == 0)
        mpfr_cos(t.v, t.v, MPFR_RNDN);
      else
        mpfr_sin(t.v, t.v, MPFR_RNDN);
      parts[2 * f] = rounded(t.v, 26, MPFR_RNDN);
      mpfr_sub_d(u.v, t.v, parts[2 * f], MPFR_RNDN);
      parts[2 * f + 1] = mpfr_get_d(u.v, MPFR_RNDN);
      gridError.add(t.v, parts[2 * f], parts[2 * f + 1]);
    }
    const double sums[] = {multiplyAdd(parts[0], 1.0, parts[1]),
                           multiplyAdd(parts[2], 1.0, parts[3]),
                           multiplyAdd(parts[0], kGridRelativeError, kGridAbsoluteError)};
    const double minusHalfCos = -0.5 * sums[0];  // exact: the cosine is a normal double
    std::printf("    {%s, %s, %s, %s,\n     %s, %s, %s, %s},\n", hexDouble(parts[0]).c_str(),
                hexDouble(parts[1]).c_str(), hexDouble(parts[2]).c_str(),
                hexDouble(parts[3]).c_str(), hexDouble(sums[0]).c_str(), hexDouble(sums[1]).c_str(),
                hexDouble(sums[2]).c_str(), hexDouble(minusHalfCos).c_str());
  }
  std::printf("};\n");
  printDouble("kCosineGridError", gridError.value(), "likewise over the points' cosines and sines");

  // Taylor coefficients of sin(y) - y and cos(y) - 1, rounded to nearest.
  std::printf(
      "\n// sin(y) - y = y^3 (kSin3 + y^2 (kSin5 + y^2 kSin7)) and\n"
      "// cos(y) - 1 = -y^2/2 + y^4 (kCos4 + y^2 kCos6), each coefficient the double nearest to "
      "its\n// Taylor coefficient.\n");
  const struct {
    const char* name;
    long denominator;
  } taylor[] = {{"kSin3", -6}, {"kSin5", 120}, {"kSin7", -5040}, {"kCos4", 24}, {"kCos6", -720}};
  for (const auto& c : taylor) {
    mpfr_set_si(t.v, 1, MPFR_RNDN);
    mpfr_div_si(t.v, t.v, c.denominator, MPFR_RNDN);
    comment = "1/" + std::to_string(c.denominator);
    printDouble(c.name, mpfr_get_d(t.v, MPFR_RNDN), comment.c_str());
  }

  // 2/pi in limbs, zeros in front.
  const int windowReach = (kLargestUnitExponent - 2 + 32 * kZeroLimbs) / 32 + kAccurateWindowLimbs;
  const int bitLimbs = windowReach + 1 - kZeroLimbs;
  mpfr_ui_div(t.v, 2, pi.v, MPFR_RNDN);
  std::vector<std::uint32_t> twoOverPi(kZeroLimbs, 0);
  for (std::uint32_t limb : limbs(t.v, bitLimbs, MPFR_RNDZ)) twoOverPi.push_back(limb);
  std::printf(
      "\n// The accurate reduction reads windows of kAccurateTurnLimbs limbs of these bits: the\n"
      "// table reaches past the window of the largest double, and no further.\n");
  std::printf("inline constexpr int kAccurateTurnLimbs = %d;\n", kAccurateWindowLimbs);
  std::printf("inline constexpr int kTwoOverPiZeroLimbs = %d;\n", kZeroLimbs);
  printLimbs("kTwoOverPiBits", twoOverPi,
             "The bits of 2/pi, truncated, 32 to a limb, most significant first, after zero limbs "
             "for the\n// bits above the binary point.");

  // pi/4 and the Taylor coefficients as fractions.
  mpfr_div_ui(t.v, pi.v, 4, MPFR_RNDN);
  std::printf("\nstatic_assert(kFractionLimbs == %d, \"the fractions below have %d limbs\");\n",
              kFractionLimbs, kFractionLimbs);
  std::printf("\n// pi/4, rounded to the nearest multiple of 2^-%d.\n", 32 * kFractionLimbs);
  std::printf("inline constexpr Fraction kQuarterPi = {{");
  const std::vector<std::uint32_t> quarterPi = limbs(t.v, kFractionLimbs, MPFR_RNDN);
  for (int i = 0; i < kFractionLimbs; ++i)
    std::printf("%s0x%08x", i == 0 ? "" : ", ", static_cast<unsigned>(quarterPi[i]));
  std::printf("}};\n");

  std::vector<std::vector<std::uint32_t>> sinRows, cosRows;
  mpfr_set_ui(u.v, 1, MPFR_RNDN);  // u = 1/n!
  for (int n = 1; n <= std::max(2 * kSinTerms + 1, 2 * kCosTerms); ++n) {
    mpfr_div_ui(u.v, u.v, n, MPFR_RNDN);
    if (n % 2 == 0 && n <= 2 * kCosTerms)
      cosRows.push_back(limbs(u.v, kFractionLimbs, MPFR_RNDN));
    else if (n % 2 == 1 && n >= 3 && n <= 2 * kSinTerms + 1)
      sinRows.push_back(limbs(u.v, kFractionLimbs, MPFR_RNDN));
  }
  printFixedTable("kSinTaylor", sinRows,
                  "1/3!, 1/5!, ..., each rounded to the nearest multiple of 2^-224.");
  printFixedTable("kCosTaylor", cosRows,
                  "1/2!, 1/4!, ..., each rounded to the nearest multiple of 2^-224.");

  std::printf("\n}  // namespace ormgradient23::math\n\n#endif\n// clang-format on\n");
  return std::fclose(stdout) == 0 ? 0 : 1;
}
