// Closed intervals of doubles and the arithmetic that encloses a function's values over them: the
// bounds of the export (bound.h) are suprema over a stretch of a gradient, taken on intervals.
// Each operation rounds to nearest, not outwards; the bounds are inflated once at the end by far
// more than the roundings of the few hundred operations behind each (bound.cpp).
#ifndef ORMGRADIENT_CSS_INTERVAL_H
#define ORMGRADIENT_CSS_INTERVAL_H

#include <algorithm>
#include <cmath>

namespace ormgradient::css {

struct Interval {
  double lo, hi;
};

inline Interval point(double x) {
  return {x, x};
}

// The interval between two values in either order.
inline Interval between(double a, double b) {
  return {std::min(a, b), std::max(a, b)};
}

inline Interval hull(Interval a, Interval b) {
  return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

// The largest magnitude in the interval.
inline double magnitude(Interval a) {
  return std::max(std::fabs(a.lo), std::fabs(a.hi));
}

// Whether x lies inside the interval, not on its ends.
inline bool straddles(Interval a, double x) {
  return a.lo < x && x < a.hi;
}

inline Interval operator+(Interval a, Interval b) {
  return {a.lo + b.lo, a.hi + b.hi};
}

inline Interval operator-(Interval a) {
  return {-a.hi, -a.lo};
}

inline Interval operator-(Interval a, Interval b) {
  return {a.lo - b.hi, a.hi - b.lo};
}

inline Interval operator*(double k, Interval a) {
  return k >= 0 ? Interval{k * a.lo, k * a.hi} : Interval{k * a.hi, k * a.lo};
}

inline Interval operator*(Interval a, Interval b) {
  const double p[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
  return {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
}

inline Interval square(Interval a) {
  const double low = a.lo > 0 ? a.lo : (a.hi < 0 ? -a.hi : 0.0);
  const double high = magnitude(a);
  return {low * low, high * high};
}

// 1 / a for an interval that does not hold 0.
inline Interval reciprocal(Interval a) {
  return {1.0 / a.hi, 1.0 / a.lo};
}

// The values of sin and cos over [a.lo, a.hi], radians: the ends, and 1 or -1 where a crest or a
// trough lies between them.
inline Interval periodicRange(double atLo, double atHi, Interval a, double crestPhase) {
  constexpr double turn = 2 * 3.14159265358979323846;
  if (a.hi - a.lo >= turn) return {-1.0, 1.0};
  Interval range = between(atLo, atHi);
  // Crests at crestPhase + k turns, troughs half a turn after them.
  if (std::ceil((a.lo - crestPhase) / turn) * turn + crestPhase <= a.hi) range.hi = 1.0;
  if (std::ceil((a.lo - crestPhase - turn / 2) / turn) * turn + crestPhase + turn / 2 <= a.hi)
    range.lo = -1.0;
  return range;
}

inline Interval sineRange(Interval a) {
  return periodicRange(std::sin(a.lo), std::sin(a.hi), a, 3.14159265358979323846 / 2);
}

inline Interval cosineRange(Interval a) {
  return periodicRange(std::cos(a.lo), std::cos(a.hi), a, 0.0);
}

// A bound in levels computed from such intervals, made safe: each of the few hundred operations
// behind it rounds within 2^-53 of its result, far less than the part of the bound added here;
// and the pieces of CSS's transfer curves, which the colour library takes as CSS states them,
// miss each other at their knees (sRGB's encoding by 2.9e-8, its decoding by 2.3e-9), which no
// derivative sees: together they move a shown channel by less than a tenth of kKneeSlack.
inline constexpr double kKneeSlack = 1e-4;
inline double inflated(double bound) {
  return bound * (1 + 1e-9) + kKneeSlack;
}

}  // namespace ormgradient::css

#endif
