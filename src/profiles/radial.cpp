#include <algorithm>
#include <cmath>

#include "gradient_profiles.h"
#include "strict_float.h"
#include "trig.h"

namespace {

constexpr double centre = 0.5;
constexpr double cutOffRadius = 0.5;
// The angle is (r * 2) * 1.570795. 2 * 1.570795 is the same double as 3.14159 and r * 2 is exact,
// so r * 3.14159 is the same angle in one multiplication: one step fewer between the square root
// and the cosine. 3.14159 is deliberately not pi: just inside the rim the plain value is about
// 1.3e-6 rather than 0.
constexpr double angleFactor = 3.14159;
static_assert(2.0 * 1.570795 == angleFactor, "");
// A distance of at least cutOffRadius gives an angle of at least rimAngle, so every smaller angle
// lies inside. Where the cosine has an inline path, the profile tests the angle against its limit
// first: the cosine makes that test anyway, so the common case takes one test, not two. The C
// library's cosine has none, and there the distance alone is tested.
constexpr double rimAngle = 1.570795;
static_assert(cutOffRadius * angleFactor == rimAngle, "");
constexpr double surelyInsideAngle = std::min(rimAngle, ormgradient23::math::kCosineInlineLimit);
constexpr bool angleTestedFirst = surelyInsideAngle > 0.0;
constexpr double inversionOffset = 1.0;
constexpr double outsideValue = 0.0;

struct Point {
  float u;
  float v;
};

double radialValue(Point p, bool inverted) {
  const double du = double{p.u} - centre;
  const double dv = double{p.v} - centre;
  const double r = std::sqrt(dv * dv + du * du);
  const double a = r * angleFactor;
  // The rim counts as outside. A NaN distance fails both tests and yields NaN below.
  if (!(angleTestedFirst && a < surelyInsideAngle) && r >= cutOffRadius)
    return inverted ? inversionOffset : outsideValue;
  const double c = ormgradient23::math::cosineOfNonNegative(a);
  return inverted ? inversionOffset - c : c;
}

// The limits compare so that a NaN passes through unchanged.
float atMost(float value, float limit) {
  return limit < value ? limit : value;
}
float atLeast(float value, float limit) {
  return limit > value ? limit : value;
}

constexpr float sphericalShift = 0.25f;
constexpr float upperLimit = 1.0f;
constexpr float lowerLimit = 0.0f;
constexpr float halfScale = 0.5f;
constexpr float hemisphericalOffset = 0.25f;
constexpr float curvedScale = 0.33f;
constexpr float shiftedCurvedScale = 0.4f;
constexpr float shiftedCurvedLowCut = 0.2f;

Point spherical(float x, float y) {
  return {x, y};
}

Point sphericalShifted(float x, float y) {
  return {atMost(x + sphericalShift, upperLimit), atLeast(y - sphericalShift, lowerLimit)};
}

Point hemispherical(float x, float y) {
  return {x * halfScale + hemisphericalOffset, y * halfScale + halfScale};
}

Point hemisphericalShifted(float x, float y) {
  return {x * halfScale + halfScale, y * halfScale + halfScale};
}

Point curved(float x, float y) {
  return {x * curvedScale + curvedScale, y * halfScale + halfScale};
}

// Only this variant cuts off the bottom, and a NaN passes. Near the cut v is a multiple of 2^-25
// and 0.2f an odd multiple of 2^-26, so v never equals the cut.
Point curvedShifted(float x, float y) {
  float v = y * halfScale + halfScale;
  if (shiftedCurvedLowCut > v) v = 0.0f;
  return {x * shiftedCurvedScale + shiftedCurvedScale, v};
}

enum Form : bool { plain = false, inverted = true };

template <Point (*transform)(float, float), Form form>
double profile(float x, float y) {
  return radialValue(transform(x, y), form);
}

}  // namespace

double SPHERICAL(float x, float y) noexcept {
  return profile<spherical, plain>(x, y);
}
double SPHERICALSHIFTED(float x, float y) noexcept {
  return profile<sphericalShifted, plain>(x, y);
}
double INVSPHERICAL(float x, float y) noexcept {
  return profile<spherical, inverted>(x, y);
}
double INVSPHERICALSHIFTED(float x, float y) noexcept {
  return profile<sphericalShifted, inverted>(x, y);
}
double HEMISPHERICAL(float x, float y) noexcept {
  return profile<hemispherical, plain>(x, y);
}
double HEMISPHERICALSHIFTED(float x, float y) noexcept {
  return profile<hemisphericalShifted, plain>(x, y);
}
double INVHEMISPHERICAL(float x, float y) noexcept {
  return profile<hemispherical, inverted>(x, y);
}
double INVHEMISPHERICALSHIFTED(float x, float y) noexcept {
  return profile<hemisphericalShifted, inverted>(x, y);
}
double CURVED(float x, float y) noexcept {
  return profile<curved, plain>(x, y);
}
double CURVEDSHIFTED(float x, float y) noexcept {
  return profile<curvedShifted, plain>(x, y);
}
double INVCURVED(float x, float y) noexcept {
  return profile<curved, inverted>(x, y);
}
double INVCURVEDSHIFTED(float x, float y) noexcept {
  return profile<curvedShifted, inverted>(x, y);
}
