// The fast path shared by the sine and the cosine: the reduction of moderate arguments, and the
// double-double evaluation of sin(k pi/1024 + y) with its error bound. docs/trig.md derives every
// bound used here.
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
// 0.00154 (so it has at most 27 bits), |lo| <= 2^-36.
struct Reduced {
  double hi;
  double lo;
  unsigned step;
};

// hi + lo, which is sin(step pi/1024 + hi + lo) to within bound, times the sign of sign.
struct Approximation {
  double hi;
  double lo;
  double bound;
  std::uint64_t sign;
};

// Magnitudes below 2^17 take the fast reduction; larger ones the 2/pi windows of reduction.cpp.
inline constexpr std::uint64_t kModerateLimitBits = 0x4100000000000000u;  // 2^17
static_assert(kModerateLimit == 0x1p17, "");

// 0 <= a < 2^17. Cody-Waite: k < 2^26 and a - k kStep1 - k kStep2 is exact, and so is the split
// of that into a head of 27 bits and the rest; only k kStep3 and the last subtraction round.
inline Reduced reduceModerate(double a) noexcept {
  constexpr double roundingShift = 0x1.8p52;  // adding it rounds a double below 2^51 to an integer
  const double shifted = a * kStepsPerRadian + roundingShift;
  const double k = shifted - roundingShift;
  const double exact = (a - k * kStep1) - k * kStep2;
  const double head = (exact + kHeadShift) - kHeadShift;
  const double rest = (exact - head) - k * kStep3;
  return {head, rest, static_cast<unsigned>(bitsOf(shifted))};
}

// For 2^17 <= a < 2^1024, in reduction.cpp. False when the reduced argument is too small for this
// path to convert accurately; the accurate path takes those.
bool reduceLarge(double a, Reduced& out) noexcept;

// Relative and absolute parts of the fast path's error bound, as docs/trig.md derives them.
inline constexpr double kRelativeError = 0x1.cp-69;
inline constexpr double kAbsoluteError = 0x1p-86;

// sin(step pi/1024 + y) = sign (A cos y + B' sin y), where A and B are sines of multiples of
// pi/1024 in [0, pi/2] and B' is B or -B, whichever the quadrant asks for.
inline constexpr double kSigns[2] = {1.0, -1.0};

inline Approximation approximate(const Reduced& r) noexcept {
  const unsigned quadrant = r.step / kStepsPerQuadrant % 4;
  const unsigned within = r.step % kStepsPerQuadrant;
  const unsigned odd = quadrant & 1;
  // within, or kStepsPerQuadrant - within in odd quadrants, without a branch: random arguments
  // would mispredict one.
  const unsigned indexA = within + odd * (kStepsPerQuadrant - 2 * within);
  const SineStep& A = kSineSteps[indexA];
  const SineStep& B = kSineSteps[kStepsPerQuadrant - indexA];
  const double bHead = B.head * kSigns[odd];
  const double bTail = B.tail * kSigns[odd];

  // The leading terms A + B hi exactly: B's head has 26 bits and hi 27.
  const double headProduct = bHead * r.hi;
  const double sum = A.head + headProduct;
  const double sumError = headProduct - (sum - A.head);  // |A.head| >= |headProduct| or A = 0

  // Everything else is a small correction, in double; the series take y = hi + lo rounded.
  const double y = r.hi + r.lo;
  const double z = y * y;
  const double sinMinusY = (y * z) * (kSin3 + z * (kSin5 + z * kSin7));
  const double cosMinusOne = z * -0.5 + (z * z) * (kCos4 + z * kCos6);
  const double a = A.head + A.tail;
  const double b = bHead + bTail;
  const double linear = sumError + A.tail + bTail * r.hi + b * r.lo;
  const double low = (linear + b * sinMinusY) + a * cosMinusOne;

  const double bound = absolute(sum) * kRelativeError + kAbsoluteError;
  return {sum, low, bound, static_cast<std::uint64_t>(quadrant >> 1) << 63};
}

// Ziv's test: every value within the bound of hi + lo rounds to the same double, which it
// returns in value.
inline bool roundsSafely(const Approximation& s, double& value) noexcept {
  value = s.hi + (s.lo - s.bound);
  return value == s.hi + (s.lo + s.bound);
}

// The accurate path, in accurate.cpp: sin(a + quadrants pi/2), correctly rounded, for
// 2^-27 <= a < 2^1024.
double accurateSine(double a, unsigned quadrants) noexcept;

}  // namespace ormgradient23::math

#endif
