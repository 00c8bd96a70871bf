// The radial profiles' arithmetic: the coordinate transforms of the six shapes, one coordinate at a
// time (u from x alone, v from y alone), and the steps of the radial core around its cosine, for
// one point (F = float, D = double) or, in the batch library, a vector of them.
//
// Included once for single values, with an ordinary include guard; and within the batch library's
// per-target code once for each Highway target, in that target's namespace (Highway's toggle, as
// in src/math/kernel_formulas.h).

#include <algorithm>

#include "trig.h"
#include "value_types.h"

#if defined(HWY_NAMESPACE)
#if defined(ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_TARGET) == defined(HWY_TARGET_TOGGLE)
#ifdef ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_TARGET
#undef ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_TARGET
#else
#define ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_TARGET
#endif
#define ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_BODY
#endif
#elif !defined(ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_H)
#define ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_H
#define ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_BODY
#endif

#ifdef ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_BODY
#undef ORMGRADIENT23_PROFILES_RADIAL_FORMULAS_BODY

namespace ormgradient23::profiles::radial {
#if defined(HWY_NAMESPACE)
namespace HWY_NAMESPACE {
#endif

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

// One coordinate's part of the squared distance from the centre, (u - 0.5)^2, for u widened to
// double.
template <class D>
D squaredOffset(D u) {
  const D d = u - centre;
  return d * d;
}

// The cosine's angle at distance r.
template <class D>
D angleOf(D r) {
  return r * angleFactor;
}

// An INV profile's value inside its shape, from the cosine.
template <class D>
D invertedValue(D cosine) {
  return inversionOffset - cosine;
}

// The limits compare so that a NaN passes through unchanged.
template <class F>
F atMost(F value, float limit) {
  return select(limit < value, limit, value);
}
template <class F>
F atLeast(F value, float limit) {
  return select(limit > value, limit, value);
}

constexpr float sphericalShift = 0.25f;
constexpr float upperLimit = 1.0f;
constexpr float lowerLimit = 0.0f;
constexpr float halfScale = 0.5f;
constexpr float hemisphericalOffset = 0.25f;
constexpr float curvedScale = 0.33f;
constexpr float shiftedCurvedScale = 0.4f;
constexpr float shiftedCurvedLowCut = 0.2f;

// The transforms, (x, y) to (u(x), v(y)).
struct Spherical {
  template <class F>
  static F u(F x) {
    return x;
  }
  template <class F>
  static F v(F y) {
    return y;
  }
};

struct SphericalShifted {
  template <class F>
  static F u(F x) {
    return atMost(x + sphericalShift, upperLimit);
  }
  template <class F>
  static F v(F y) {
    return atLeast(y - sphericalShift, lowerLimit);
  }
};

struct Hemispherical {
  template <class F>
  static F u(F x) {
    return x * halfScale + hemisphericalOffset;
  }
  template <class F>
  static F v(F y) {
    return y * halfScale + halfScale;
  }
};

struct HemisphericalShifted {
  template <class F>
  static F u(F x) {
    return x * halfScale + halfScale;
  }
  template <class F>
  static F v(F y) {
    return y * halfScale + halfScale;
  }
};

struct Curved {
  template <class F>
  static F u(F x) {
    return x * curvedScale + curvedScale;
  }
  template <class F>
  static F v(F y) {
    return y * halfScale + halfScale;
  }
};

// Only this variant cuts off the bottom, and a NaN passes. Near the cut v is a multiple of 2^-25
// and 0.2f an odd multiple of 2^-26, so v never equals the cut.
struct CurvedShifted {
  template <class F>
  static F u(F x) {
    return x * shiftedCurvedScale + shiftedCurvedScale;
  }
  template <class F>
  static F v(F y) {
    const F v = y * halfScale + halfScale;
    return select(shiftedCurvedLowCut > v, 0.0f, v);
  }
};

#if defined(HWY_NAMESPACE)
}  // namespace HWY_NAMESPACE
#endif
}  // namespace ormgradient23::profiles::radial

#endif
