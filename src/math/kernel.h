// The fast paths of the sine and the cosine: the reduction of moderate arguments, the
// double-double evaluation of sin(k pi/1024 + y), and the cosine's own evaluation near a grid
// point, each with its error bound, and the rounding test. docs/trig.md derives every bound used
// here, and the scripts of src/math/proofs prove them, quoting the functions they model.
#ifndef ORMGRADIENT23_MATH_KERNEL_H
#define ORMGRADIENT23_MATH_KERNEL_H

#include <cstdint>

#include "bits.h"
#include "trig_constants.h"

// The rare paths stay out of line, so that the common one keeps its registers.
#if defined(__GNUC__)
#define ORMGRADIENT23_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define ORMGRADIENT23_NOINLINE __declspec(noinline)
#else
#define ORMGRADIENT23_NOINLINE
#endif

namespace ormgradient23::math {

// An argument as step * pi/1024 + hi + lo modulo 2 pi. hi is a multiple of 2^-36 of at most
// 0.0015340 (so it has at most 27 bits), |lo| <= 2^-36.23, and y is hi + lo to within
// 2^-53 |y| + 2^-65.6, for the series.
struct Reduced {
  double hi;
  double lo;
  double y;
  unsigned step;
};

// hi + lo, within bound of the exact value it approximates.
struct Approximation {
  double hi;
  double lo;
  double bound;
};

// Magnitudes below 2^17 take the fast reduction; larger ones the 2/pi windows of reduction.cpp.
inline constexpr std::uint64_t kModerateLimitBits = 0x4100000000000000u;  // 2^17
static_assert(kModerateLimit == 0x1p17, "");

// 0 <= a < 2^17. Cody-Waite: k < 2^26 and a - k kStep1 - k kStep2 is exact, and so is the split
// of that into a head of 27 bits and the rest; only k kStep3 and the last subtraction round. The
// series' argument comes straight from a - k kStep1, so that it waits for no more than that.
inline Reduced reduceModerate(double a) noexcept {
  constexpr double roundingShift = 0x1.8p52;  // adding it rounds a double below 2^51 to an integer
  const double shifted = a * kStepsPerRadian + roundingShift;
  const double k = shifted - roundingShift;
  const double partial = a - k * kStep1;
  const double exact = partial - k * kStep2;
  const double head = (exact + kHeadShift) - kHeadShift;
  const double rest = (exact - head) - k * kStep3;
  const double y = partial - k * kStepRest;
  return {head, rest, y, static_cast<unsigned>(bitsOf(shifted))};
}

// For 2^17 <= a < 2^1024, in reduction.cpp. False when the reduced argument is too small for this
// path to convert accurately; the accurate path takes those.
bool reduceLarge(double a, Reduced& out) noexcept;

// Relative and absolute parts of the fast path's error bound, as docs/trig.md derives them.
inline constexpr double kRelativeError = 0x1p-68;
inline constexpr double kAbsoluteError = 0x1p-86;

// sin(step pi/1024 + y), negated if negate is 1: A cos y + B sin y, where A and B are sines of
// multiples of pi/1024 in [0, pi/2] with the signs that the quadrant and negate give them, taken
// from the table's positive or negated half. The work is ordered for short dependency chains: the
// series wait on y and the table alone, and the integer path to the table stays beside the
// reduction.
inline Approximation approximate(const Reduced& r, unsigned negate) noexcept {
  const unsigned quadrant = r.step / kStepsPerQuadrant % 4;
  const unsigned within = r.step % kStepsPerQuadrant;
  const unsigned odd = quadrant & 1;
  // A is the sine at within steps, or at kStepsPerQuadrant - within in odd quadrants, chosen
  // without a branch, which random arguments would mispredict. Quadrants 2 and 3 negate the
  // value, odd ones y.
  const unsigned flip = 0u - odd;
  const unsigned indexA = (within ^ flip) + (flip & (kStepsPerQuadrant + 1));
  const unsigned negative = (quadrant >> 1) ^ negate;
  const SineStep& tableA = kSineSteps[negative][indexA];
  const SineStep& tableB = kSineSteps[negative ^ odd][kStepsPerQuadrant - indexA];
  const double aHead = tableA.head;
  const double aTail = tableA.tail;
  const double bHead = tableB.head;
  const double bTail = tableB.tail;
  const double a = aHead + aTail;
  const double b = bHead + bTail;

  // B (sin y - y) = (B y z)(kSin3 + z kSin5 + z^2 kSin7) and
  // A (cos y - 1) = (A z)(-1/2) + (A z^2)(kCos4 + z kCos6), with z = y^2.
  const double z = r.y * r.y;
  const double zz = z * z;
  const double bSinMinusY = ((b * r.y) * z) * ((kSin3 + z * kSin5) + zz * kSin7);
  const double aCosMinusOne = (a * z) * -0.5 + (a * zz) * (kCos4 + z * kCos6);

  // The leading terms A + B hi exactly: B's head has 26 bits and hi 27.
  const double headProduct = bHead * r.hi;
  const double sum = aHead + headProduct;
  const double sumError = headProduct - (sum - aHead);  // |A.head| >= |headProduct| or A = 0
  const double tails = (aTail + bTail * r.hi) + b * r.lo;
  const double low = (sumError + tails) + (aCosMinusOne + bSinMinusY);

  const double bound = absolute(sum) * kRelativeError + kAbsoluteError;
  return {sum, low, bound};
}

// Rounded to nearest, an argument below the limit takes a point of the grid; the one beyond it is
// for other rounding modes.
static_assert(kCosineGridLimit * kCosineGridPerUnit + 1 <
                  static_cast<double>(sizeof kCosineGrid / sizeof kCosineGrid[0]),
              "the grid ends before the limit of its path");

// cos(x) for 0 <= x < kCosineGridLimit, from the nearest grid point g = k/256: y = x - g is exact
// (|y| <= 2^-9) and cos(g + y) = C cos y - S sin y, with C and S the grid point's cosine and sine
// from the table. No reduction, no quadrant and no sign: the path the radial profiles take.
inline Approximation approximateNearGrid(double x) noexcept {
  const double shifted = x + kCosineGridShift;
  const double y = x - (shifted - kCosineGridShift);
  const CosineGridPoint& p = kCosineGrid[static_cast<std::uint32_t>(bitsOf(shifted))];
  const double c = p.cos;  // the table's RN(C.head + C.tail), and likewise for S
  const double s = p.sin;

  // S (sin y - y) = (S y z)(kSin3 + z kSin5) and C (cos y - 1) = z (-C/2) + (C z^2)(kCos4 +
  // z kCos6), with z = y^2; -C/2 from the table is exact, so z (-C/2) is (C z)(-1/2) with one
  // rounding fewer to wait for. The sine's y^7 term, at most 2^-75.3, goes into the bound instead:
  // what it costs there is less than what two more operations cost every call.
  const double z = y * y;
  const double zz = z * z;
  const double sSinMinusY = ((s * y) * z) * (kSin3 + z * kSin5);
  const double cCosMinusOne = z * p.minusHalfCos + (c * zz) * (kCos4 + z * kCos6);

  // The leading terms C - S yHead exactly: S's head has 26 bits and yHead 27.
  const double yHead = (y + kHeadShift) - kHeadShift;
  const double yTail = y - yHead;
  const double headProduct = p.sinHead * yHead;
  const double sum = p.cosHead - headProduct;
  const double sumError = (p.cosHead - sum) - headProduct;  // C.head >= 0.0043 > |headProduct|
  const double tails = (p.cosTail - p.sinTail * yHead) - s * yTail;
  const double low = (sumError + tails) + (cCosMinusOne - sSinMinusY);
  return {sum, low, p.bound};
}

// Ziv's test: every value within the bound of hi + lo rounds to the same double, which it
// returns in value.
inline bool roundsSafely(const Approximation& s, double& value) noexcept {
  value = s.hi + (s.lo - s.bound);
  return value == s.hi + (s.lo + s.bound);
}

// The accurate path, in accurate.cpp: sin(a + quadrants pi/2), correctly rounded, for
// 2^-42 <= a < 2^1024.
double accurateSine(double a, unsigned quadrants) noexcept;

// cos(x) rounded to nearest for 0 <= x < kCosineGridLimit. Inline, so that the radial profiles
// take it without a call: there the argument arrives last, after a square root, and every step
// between it and the table's first load adds to each profile's time.
inline double cosineNearGrid(double x) noexcept {
  double value;
  return roundsSafely(approximateNearGrid(x), value) ? value : accurateSine(x, 1);
}

}  // namespace ormgradient23::math

#endif
