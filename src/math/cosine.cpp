#include "kernel.h"
#include "strict_float.h"
#include "trig.h"

namespace ormgradient23::math {

namespace {

// Up to this magnitude cos(a) rounds to 1: 1 - cos(a) < a^2/2 is at most a quarter of an ulp
// of 1, the spacing of the doubles just below it.
constexpr std::uint64_t kTinyBits = 0x3e46a09e667f3bccu;  // 0x1.6a09e667f3bccp-27
constexpr std::uint64_t kInfinityBits = 0x7ff0000000000000u;

// Tiny, large and non-finite arguments, out of the way of the common case.
ORMGRADIENT23_NOINLINE double cosineOfUnusual(double a) noexcept {
  const std::uint64_t magnitude = bitsOf(a) & ~kSignBit;
  if (magnitude <= kTinyBits) return 1.0;
  if (magnitude >= kInfinityBits) return a - a;
  const double x = fromBits(magnitude);
  Reduced r;
  if (reduceLarge(x, r)) {
    r.step += kStepsPerQuadrant;
    const Approximation c = approximate(r);
    double value;
    if (roundsSafely(c, value)) return withSignOf(value, c.sign);
  }
  return accurateSine(x, 1);
}

}  // namespace

// cos(a) = sin(|a| + pi/2): the sine's path, one quadrant on.
double cosine(double a) noexcept {
  const std::uint64_t magnitude = bitsOf(a) & ~kSignBit;
  if (magnitude - kTinyBits - 1 >= kModerateLimitBits - kTinyBits - 1) return cosineOfUnusual(a);
  const double x = fromBits(magnitude);
  Reduced r = reduceModerate(x);
  r.step += kStepsPerQuadrant;
  const Approximation c = approximate(r);
  double value;
  return roundsSafely(c, value) ? withSignOf(value, c.sign) : accurateSine(x, 1);
}

}  // namespace ormgradient23::math
