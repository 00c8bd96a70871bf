#include "kernel.h"
#include "strict_float.h"
#include "trig.h"

namespace ormgradient23::math {

namespace {

// Up to this magnitude sin(a) rounds to a: a - sin(a) < a^3/6 is less than half an ulp of a.
constexpr std::uint64_t kTinyBits = 0x3e57137449123ef6u;  // 0x1.7137449123ef6p-26

// Tiny, large and non-finite arguments, out of the way of the common case.
ORMGRADIENT23_NOINLINE double sineOfUnusual(double a) noexcept {
  const std::uint64_t bits = bitsOf(a);
  const std::uint64_t magnitude = bits & ~kSignBit;
  if (magnitude <= kTinyBits) return a;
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
  const std::uint64_t magnitude = bits & ~kSignBit;
  if (magnitude - kTinyBits - 1 >= kModerateLimitBits - kTinyBits - 1) return sineOfUnusual(a);
  const double x = absolute(a);
  double value;
  if (roundsSafely(approximate(reduceModerate(x), bits >> 63), value)) return value;
  return withSignOf(accurateSine(x, 0), bits & kSignBit);
}

}  // namespace ormgradient23::math
