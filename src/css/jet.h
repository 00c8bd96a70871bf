// A function of one parameter over an interval of it, as enclosures of its value and of its first
// and second derivatives there (a second-order jet of intervals), and the chain rule on such jets:
// what the bounds need of the colour conversions, which are compositions of a few elementary steps.
//
// Interval arithmetic overestimates a sum of terms that move together (a matrix's rows cancel
// much of what its columns add), so each jet also carries its value at the middle of the
// parameter's interval and half that interval's width: the mean value theorem then encloses the
// value by the centre plus the first derivative's enclosure times the offset, which is as narrow
// as the interval is short, and each step keeps the narrower of the two.
//
// A step with a kink (a piecewise function whose pieces meet with different slopes, as the sRGB
// transfer function's do, or a clip) inside the interval leaves the first derivative enclosed but
// no second derivative: the jet is then not smooth, and only a first-order bound may use it.
#ifndef ORMGRADIENT_CSS_JET_H
#define ORMGRADIENT_CSS_JET_H

#include <cmath>

#include "interval.h"

namespace ormgradient::css {

struct Jet {
  Interval value, first, second;
  bool smooth = true;
  // The value at the middle of the parameter's interval and half its width; not centred where
  // the jet stands for a box of values that do not all follow the parameter.
  double centre = 0, radius = 0;
  bool centred = true;
};

// The narrower of the value's two enclosures.
inline Jet tightened(Jet j) {
  if (!j.centred) return j;
  const Interval offset{-j.radius, j.radius};
  Interval around = point(j.centre) + j.first * offset;
  // Room for the roundings of the centre's own arithmetic.
  const double slack = 1e-14 * (1 + std::fabs(j.centre));
  around = {around.lo - slack, around.hi + slack};
  const Interval both{std::max(j.value.lo, around.lo), std::min(j.value.hi, around.hi)};
  if (both.lo <= both.hi) j.value = both;
  return j;
}

inline Jet constant(double c) {
  return {point(c), point(0.0), point(0.0), true, c, 0.0, true};
}

// The affine function of the parameter s in [0, length] that is atStart at 0 and has the slope.
inline Jet along(double atStart, double slope, double length) {
  return {between(atStart, atStart + slope * length),
          point(slope),
          point(0.0),
          true,
          atStart + slope * length / 2,
          length / 2,
          true};
}

// Values that a box spans, not as a function of the parameter, with the derivative given.
inline Jet spanning(Interval values, double slope) {
  return {values, point(slope), point(0.0), true, 0.0, 0.0, false};
}

inline Jet joint(const Jet& a, const Jet& b, Interval value, Interval first, Interval second,
                 bool smooth, double centre) {
  return tightened({value, first, second, a.smooth && b.smooth && smooth, centre,
                    std::max(a.radius, b.radius), a.centred && b.centred});
}

inline Jet operator+(const Jet& a, const Jet& b) {
  return joint(a, b, a.value + b.value, a.first + b.first, a.second + b.second, true,
               a.centre + b.centre);
}

inline Jet operator-(const Jet& a, const Jet& b) {
  return joint(a, b, a.value - b.value, a.first - b.first, a.second - b.second, true,
               a.centre - b.centre);
}

inline Jet operator*(double k, const Jet& a) {
  return {k * a.value, k * a.first, k * a.second, a.smooth, k * a.centre, a.radius, a.centred};
}

inline Jet operator+(const Jet& a, double c) {
  return {a.value + point(c), a.first, a.second, a.smooth, a.centre + c, a.radius, a.centred};
}

inline Jet operator*(const Jet& a, const Jet& b) {
  return joint(a, b, a.value * b.value, a.first * b.value + a.value * b.first,
               a.second * b.value + 2.0 * (a.first * b.first) + a.value * b.second, true,
               a.centre * b.centre);
}

// f(g) for a step f whose value, first and second derivative over g's values are enclosed by
// value, first and second, and whose value at g's centre is centre; smooth says whether f has a
// second derivative all over them.
inline Jet compose(const Jet& g, Interval value, Interval first, Interval second, bool smooth,
                   double centre) {
  return tightened({value, first * g.first, second * square(g.first) + first * g.second,
                    g.smooth && smooth, centre, g.radius, g.centred});
}

inline Jet cube(const Jet& g) {
  const Interval x = g.value;
  return compose(g, {x.lo * x.lo * x.lo, x.hi * x.hi * x.hi}, 3.0 * square(x), 6.0 * x, true,
                 g.centre * g.centre * g.centre);
}

// 1 / g for a jet whose values do not hold 0.
inline Jet reciprocal(const Jet& g) {
  const Interval r = reciprocal(g.value);
  return compose(g, r, -square(r), 2.0 * (square(r) * r), true, 1 / g.centre);
}

// The smaller or the larger of two jets: where their values overlap, either may be taken, so the
// derivatives are those of both, and a kink may lie where they cross.
inline Jet lesser(const Jet& a, const Jet& b) {
  if (a.value.hi <= b.value.lo) return a;
  if (b.value.hi <= a.value.lo) return b;
  return joint(a, b, {std::min(a.value.lo, b.value.lo), std::min(a.value.hi, b.value.hi)},
               hull(a.first, b.first), hull(a.second, b.second), false,
               std::min(a.centre, b.centre));
}

inline Jet greater(const Jet& a, const Jet& b) {
  return -1.0 * lesser(-1.0 * a, -1.0 * b);
}

// g limited to [low, high]: the limit's derivatives are 0.
inline Jet clamped(const Jet& g, double low, double high) {
  return lesser(greater(g, constant(low)), constant(high));
}

}  // namespace ormgradient::css

#endif
