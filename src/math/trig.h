// The sine and cosine of the profiles. By default the library's own, correctly rounded for every
// argument (round to nearest), so that every platform gives the same bits; built with
// ORMGRADIENT23_SYSTEM_TRIG, the C library's, for a host that must match its platform's libm.
#ifndef ORMGRADIENT23_MATH_TRIG_H
#define ORMGRADIENT23_MATH_TRIG_H

#if ORMGRADIENT23_SYSTEM_TRIG
#include <cmath>
#else
#include "kernel.h"
#endif

namespace ormgradient23::math {

#if ORMGRADIENT23_SYSTEM_TRIG
inline double sine(double a) noexcept {
  return std::sin(a);
}
inline double cosine(double a) noexcept {
  return std::cos(a);
}
inline double cosineOfNonNegative(double a) noexcept {
  return std::cos(a);
}
// No argument takes an inline path: the C library's cosine has none.
inline constexpr double kCosineInlineLimit = 0.0;
#else
// sin(a) rounded to nearest: a itself for +-0 and tiny a, NaN for NaN and +-inf.
double sine(double a) noexcept;
// cos(a) rounded to nearest: NaN for NaN and +-inf.
double cosine(double a) noexcept;
// cosine(a) for a >= 0 or NaN, with the grid path inline for a below kCosineInlineLimit: no
// call, no sign to clear and no bit test before the table's index.
inline constexpr double kCosineInlineLimit = kCosineGridLimit;
inline double cosineOfNonNegative(double a) noexcept {
  return a < kCosineInlineLimit ? cosineNearGrid(a) : cosine(a);
}
#endif

}  // namespace ormgradient23::math

#endif
