// The fast paths of the sine and the cosine for one argument: the reduction of moderate
// arguments, the double-double evaluation of sin(k pi/1024 + y), and the cosine's own evaluation
// near a grid point, each with its error bound, and the rounding test. Their arithmetic is in
// kernel_formulas.h, which the batch library's vector kernels share; docs/trig.md derives every
// bound used here, and the scripts of src/math/proofs prove them, quoting the code they model.
#ifndef ORMGRADIENT23_MATH_KERNEL_H
#define ORMGRADIENT23_MATH_KERNEL_H

#include <cstdint>

#include "bits.h"
#include "kernel_formulas.h"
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

using Approximation = ApproximationOf<double>;

// Magnitudes below 2^17 take the fast reduction; larger ones the 2/pi windows of reduction.cpp.
inline constexpr std::uint64_t kModerateLimitBits = 0x4100000000000000u;  // 2^17
static_assert(kModerateLimit == 0x1p17, "");

// Up to this magnitude sin(a) rounds to a: a - sin(a) < a^3/6 is less than half an ulp of a.
inline constexpr std::uint64_t kSineTinyBits = 0x3e57137449123ef6u;  // 0x1.7137449123ef6p-26

// Whether the sine of the double with these bits takes the moderate reduction: a magnitude above
// the tiny ones and below 2^17, in one unsigned comparison. NaN and the infinities lie above.
inline bool takesModerateReduction(std::uint64_t bits) noexcept {
  const std::uint64_t magnitude = bits & ~kSignBit;
  return magnitude - kSineTinyBits - 1 < kModerateLimitBits - kSineTinyBits - 1;
}

// 0 <= a < 2^17, in kernel_formulas.h; the step from the low bits of the rounding shift.
inline Reduced reduceModerate(double a) noexcept {
  const ReducedOf<double> r = reduceModerateOf(a);
  return {r.hi, r.lo, r.y, static_cast<unsigned>(bitsOf(r.shifted))};
}

// For 2^17 <= a < 2^1024, in reduction.cpp. False when the reduced argument is too small for this
// path to convert accurately; the accurate path takes those.
bool reduceLarge(double a, Reduced& out) noexcept;

// The table's entries for A and B at a step, negated if negate is 1: A and B are sines of multiples
// of pi/1024 in [0, pi/2] with the signs that the quadrant and negate give them, taken from the
// table's positive or negated half.
struct StepEntries {
  const SineStep* a;
  const SineStep* b;
};

constexpr StepEntries stepEntries(unsigned step, unsigned negate) noexcept {
  const unsigned quadrant = step / kStepsPerQuadrant % 4;
  const unsigned within = step % kStepsPerQuadrant;
  const unsigned odd = quadrant & 1;
  // A is the sine at within steps, or at kStepsPerQuadrant - within in odd quadrants, chosen
  // without a branch, which random arguments would mispredict. Quadrants 2 and 3 negate the
  // value, odd ones y.
  const unsigned flip = 0u - odd;
  const unsigned indexA = (within ^ flip) + (flip & (kStepsPerQuadrant + 1));
  const unsigned negative = (quadrant >> 1) ^ negate;
  return {&kSineSteps[negative][indexA], &kSineSteps[negative ^ odd][kStepsPerQuadrant - indexA]};
}

// sin(step pi/1024 + y), negated if negate is 1: A cos y + B sin y. The integer path to the table
// stays beside the reduction.
inline Approximation approximate(const Reduced& r, unsigned negate) noexcept {
  const StepEntries t = stepEntries(r.step, negate);
  return evaluateSteps<double>({t.a->head, t.a->tail, t.b->head, t.b->tail}, r.hi, r.lo, r.y);
}

// Rounded to nearest, an argument below the limit takes a point of the grid; the one beyond it is
// for other rounding modes.
static_assert(kCosineGridLimit * kCosineGridPerUnit + 1 <
                  static_cast<double>(sizeof kCosineGrid / sizeof kCosineGrid[0]),
              "the grid ends before the limit of its path");

// cos(x) for 0 <= x < kCosineGridLimit, from the nearest grid point g = k/256: y = x - g is exact
// and cos(g + y) = C cos y - S sin y, with C and S the grid point's cosine and sine from the
// table. No reduction, no quadrant and no sign: the path the radial profiles take.
inline Approximation approximateNearGrid(double x) noexcept {
  const NearestGridPointOf<double> g = nearestGridPoint(x);
  const CosineGridPoint& p = kCosineGrid[static_cast<std::uint32_t>(bitsOf(g.shifted))];
  return evaluateNearGrid(g.y, p);
}

// Ziv's test: every value within the bound of hi + lo rounds to the same double, which it
// returns in value.
inline bool roundsSafely(const Approximation& s, double& value) noexcept {
  const RoundedEndsOf<double> ends = roundedEnds(s);
  value = ends.below;
  return value == ends.above;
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
