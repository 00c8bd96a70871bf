// The axial profiles' arithmetic: the shift curve and the sine's arguments, for one x (F = float,
// D = double) or, in the batch library, a vector of them.
//
// Included once for single values, with an ordinary include guard; and within the batch library's
// per-target code once for each Highway target, in that target's namespace (Highway's toggle, as
// in src/math/kernel_formulas.h).

#include "value_types.h"

#if defined(HWY_NAMESPACE)
#if defined(ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_TARGET) == defined(HWY_TARGET_TOGGLE)
#ifdef ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_TARGET
#undef ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_TARGET
#else
#define ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_TARGET
#endif
#define ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_BODY
#endif
#elif !defined(ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_H)
#define ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_H
#define ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_BODY
#endif

#ifdef ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_BODY
#undef ORMGRADIENT23_PROFILES_AXIAL_FORMULAS_BODY

namespace ormgradient23::profiles::axial {
#if defined(HWY_NAMESPACE)
namespace HWY_NAMESPACE {
#endif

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
template <class F>
F axialShift(F x) {
  const F first = x * firstSegmentSlope;
  const F second = (x - shiftKnee) * secondSegmentSlope + secondSegmentOffset;
  return select(first < second, first, second);
}

// The sine's argument for CYLINDER, from x widened to double.
template <class D>
D cylinderAngle(D x) {
  return x * angleFactor;
}

// INVCYLINDER's: the phase-shifted sine, not 1 - CYLINDER; the two differ in the last bits.
template <class D>
D invCylinderAngle(D x) {
  return x * angleFactor + angleFactor;
}

template <class D>
D invCylinderValue(D sine) {
  return sine + inversionOffset;
}

#if defined(HWY_NAMESPACE)
}  // namespace HWY_NAMESPACE
#endif
}  // namespace ormgradient23::profiles::axial

#endif
