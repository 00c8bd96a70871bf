#include "kernel.h"
#include "strict_float.h"
#include "trig.h"

namespace ormgradient23::math {

namespace {

// The grid path takes magnitudes below kCosineGridLimit; NaN and the infinities compare above it.
constexpr std::uint64_t kGridLimitBits = 0x3ff9180000000000u;
static_assert(kCosineGridLimit == 0x1.918p+0, "");

// Arguments from kCosineGridLimit on, and NaN and the infinities, out of the way of the common
// case: the sine's path, one quadrant on.
ORMGRADIENT23_NOINLINE double cosineOfUnusual(double a) noexcept {
  const std::uint64_t magnitude = bitsOf(a) & ~kSignBit;
  if (magnitude >= kInfinityBits) return a - a;
  const double x = absolute(a);
  Reduced r;
  double value;
  if (magnitude < kModerateLimitBits) {
    r = reduceModerate(x);
  } else if (!reduceLarge(x, r)) {
    return accurateSine(x, 1);
  }
  r.step += kStepsPerQuadrant;
  return roundsSafely(approximate(r, 0), value) ? value : accurateSine(x, 1);
}

}  // namespace

// cos(a) = cos(|a|). Near a grid point where the radial profiles take it; elsewhere as
// sin(|a| + pi/2). For |a| below 2^-27 the rounding test always passes (the value rounds to 1),
// so the accurate path sees no smaller argument.
double cosine(double a) noexcept {
  if ((bitsOf(a) & ~kSignBit) >= kGridLimitBits) return cosineOfUnusual(a);
  return cosineNearGrid(absolute(a));
}

}  // namespace ormgradient23::math
