#include "gradient_profiles.h"
#include "strict_float.h"
#include "trig.h"

namespace {

constexpr float shiftKnee = 0.3f;
constexpr float firstSegmentSlope = 1.6666666f;  // the float nearest 5/3
constexpr float secondSegmentSlope = 0.7f;
constexpr float secondSegmentOffset = 0.5f;
// Not pi: the profiles are defined with this rounded factor, which is why CYLINDER(1, y) is a
// few millionths above zero and INVCYLINDER(0, y) slightly above one.
constexpr double angleFactor = 3.14159;
constexpr double inversionOffset = 1.0;

// Two straight segments meeting at (0.3, 0.5): x * 1.6666666 up to the knee, (x - 0.3) * 0.7 + 0.5
// beyond it. The second slope is 0.7, not 5/7, so 1 maps to the float nearest 0.99; neither input
// nor output is clamped.
//
// The first segment is the steeper one, so left of the knee it lies below the second and right
// of it above: the curve is the smaller of the two. Taking the minimum compiles to one
// instruction, where choosing by x <= 0.3 is a branch that scattered points mispredict. The
// rounded segments keep that order on every float (the exhaustive test checks all 2^32), and a
// NaN falls through to the second segment, which is NaN too.
float axialShift(float x) {
  const float first = x * firstSegmentSlope;
  const float second = (x - shiftKnee) * secondSegmentSlope + secondSegmentOffset;
  return first < second ? first : second;
}

double cylinder(float x) {
  return ormgradient23::math::sine(double{x} * angleFactor);
}

// Through the phase-shifted sine, not 1 - cylinder(x): the two differ in the last bits.
double invCylinder(float x) {
  return ormgradient23::math::sine(double{x} * angleFactor + angleFactor) + inversionOffset;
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
double CYLINDERSHIFTED(float x, float) noexcept {
  return cylinder(axialShift(x));
}
double INVCYLINDER(float x, float) noexcept {
  return invCylinder(x);
}
double INVCYLINDERSHIFTED(float x, float) noexcept {
  return invCylinder(axialShift(x));
}
