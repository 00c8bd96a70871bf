#include "kernel.h"
#include "strict_float.h"
#include "trig.h"

namespace ormgradient23::math {

namespace {

// Tiny, large and non-finite arguments, out of the way of the common case.
ORMGRADIENT23_NOINLINE double sineOfUnusual(double a) noexcept {
  const std::uint64_t bits = bitsOf(a);
  const std::uint64_t magnitude = bits & ~kSignBit;
  if (magnitude <= kSineTinyBits) return a;
  if (magnitude >= kInfinityBits) return a - a;
  const double x = absolute(a);
  Reduced r;
  double value;
  if (reduceLarge(x, r) && roundsSafely(approximate(r, bits >> 63), value)) return value;
  return withSignOf(accurateSine(x, 0), bits & kSignBit);
}

}  // namespace

// sin(-a) = -sin(a): the magnitude's sine, with the argument's sign.
double sine(double a) noexcept {
  const std::uint64_t bits = bitsOf(a);
  if (!takesModerateReduction(bits)) return sineOfUnusual(a);
  const double x = absolute(a);
  double value;
  if (roundsSafely(approximate(reduceModerate(x), bits >> 63), value)) return value;
  return withSignOf(accurateSine(x, 0), bits & kSignBit);
}

}  // namespace ormgradient23::math
