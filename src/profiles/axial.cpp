/*
 * Evaluates the profiles that depend on x alone, ignoring the second coordinate; shifted variants
 * bend x in float first, and only then is it widened to double for the sine.
 */
#include "axial_formulas.h"
#include "gradient_profiles.h"
#include "strict_float.h"
#include "trig.h"

namespace {

using namespace ormgradient23::profiles::axial;

double cylinder(float x) {
  return ormgradient23::math::sine(cylinderAngle(double{x}));
}

double invCylinder(float x) {
  return invCylinderValue(ormgradient23::math::sine(invCylinderAngle(double{x})));
}

}  // namespace

double LINEAR(float x, float) noexcept {
  return x;
}
double LINEARSHIFTED(float x, float) noexcept {
  return axialShift(x);
}
double CYLINDER(float x, float) noexcept {
  return cylinder(x);
}
// The knee at x = 0.3f shifts to 0.5, so the sine peaks there.
double CYLINDERSHIFTED(float x, float) noexcept {
  return cylinder(axialShift(x));
}
double INVCYLINDER(float x, float) noexcept {
  return invCylinder(x);
}
double INVCYLINDERSHIFTED(float x, float) noexcept {
  return invCylinder(axialShift(x));
}
