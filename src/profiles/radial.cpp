/*
 * Evaluates the twelve radial profiles at a single point. Each public function picks a shape and a
 * form as template arguments of profile, which maps x and y to u and v in float and passes them to
 * radialValue. That turns the distance from the centre into a constant from the rim outwards, or
 * into a cosine inside it.
 */
#include <cmath>

#include "gradient_profiles.h"
#include "radial_formulas.h"
#include "strict_float.h"
#include "trig.h"

namespace {

using namespace ormgradient23::profiles::radial;

struct Point {
  float u;
  float v;
};

// At u = v = 0.5, r and a are 0 and the cosine is 1, so plain gives 1 and inverted 0. At u = 1, v
// = 0.5, r is exactly 0.5 and the outside value applies.
double radialValue(Point p, bool inverted) {
  const double r = std::sqrt(squaredOffset(double{p.v}) + squaredOffset(double{p.u}));
  const double a = angleOf(r);
  // The rim counts as outside. A NaN distance fails both tests and yields NaN below.
  if (!(angleTestedFirst && a < surelyInsideAngle) && r >= cutOffRadius)
    return inverted ? inversionOffset : outsideValue;
  const double c = ormgradient23::math::cosineOfNonNegative(a);
  return inverted ? invertedValue(c) : c;
}

// Unscoped, so that form converts to radialValue's bool without a cast.
enum Form : bool { plain = false, inverted = true };

template <class Shape, Form form>
double profile(float x, float y) {
  return radialValue({Shape::u(x), Shape::v(y)}, form);
}

}  // namespace

double SPHERICAL(float x, float y) noexcept {
  return profile<Spherical, plain>(x, y);
}
double SPHERICALSHIFTED(float x, float y) noexcept {
  return profile<SphericalShifted, plain>(x, y);
}
double INVSPHERICAL(float x, float y) noexcept {
  return profile<Spherical, inverted>(x, y);
}
double INVSPHERICALSHIFTED(float x, float y) noexcept {
  return profile<SphericalShifted, inverted>(x, y);
}
double HEMISPHERICAL(float x, float y) noexcept {
  return profile<Hemispherical, plain>(x, y);
}
double HEMISPHERICALSHIFTED(float x, float y) noexcept {
  return profile<HemisphericalShifted, plain>(x, y);
}
double INVHEMISPHERICAL(float x, float y) noexcept {
  return profile<Hemispherical, inverted>(x, y);
}
double INVHEMISPHERICALSHIFTED(float x, float y) noexcept {
  return profile<HemisphericalShifted, inverted>(x, y);
}
double CURVED(float x, float y) noexcept {
  return profile<Curved, plain>(x, y);
}
double CURVEDSHIFTED(float x, float y) noexcept {
  return profile<CurvedShifted, plain>(x, y);
}
double INVCURVED(float x, float y) noexcept {
  return profile<Curved, inverted>(x, y);
}
double INVCURVEDSHIFTED(float x, float y) noexcept {
  return profile<CurvedShifted, inverted>(x, y);
}
