// An independent reference for the eighteen profiles, written from the formulas rather than from
// the library's code. Every single-precision step is carried out exactly in double and rounded
// once to float (53 >= 2*24 + 2 bits makes that one correct rounding for +, - and *); every
// double step is carried out in binary128, or in MPFR at its 113 bits where the target has no
// binary128 type, and rounded once to double (113 >= 2*53 + 2). The constants are spelled as hex
// floats, the nearest binary32 or binary64 to each decimal, so they do not rest on the compiler's
// decimal conversion. Sine and cosine are correctly rounded: MPFR's (tests/reference.cmake says
// which is built in), or where MPFR is missing, the binary128 sine and cosine (libquadmath's, or
// the C library's long double ones) rounded once to double, which decide every rounding except
// for arguments within about 2^-59 ulp of a midpoint, which a point of the tests' grids or random
// draws is not. A library built to use the C library's sine and cosine is held to the C library's.
#ifndef ORMGRADIENT23_TESTS_REFERENCE_H
#define ORMGRADIENT23_TESTS_REFERENCE_H

#include <cfloat>
#include <cmath>

#if ORMGRADIENT23_REFERENCE_TRIG_MPFR
#include "mpfr_oracle.h"
#endif
#if ORMGRADIENT23_REFERENCE_STEPS_MPFR
#include <mpfr.h>
#endif

#if ORMGRADIENT23_REFERENCE_STEPS_QUADMATH
// libquadmath's functions, declared here because clang does not ship <quadmath.h>.
extern "C" __float128 sqrtq(__float128);
extern "C" __float128 sinq(__float128);
extern "C" __float128 cosq(__float128);
#endif

namespace reference {

// Each exact intermediate passes through memory that the compiler may not see through, so that
// whatever flags the tests are built with it can neither narrow a step back into a float
// operation nor fuse a product with the sum that follows.
template <typename T>
T settled(T value) {
  volatile T stored = value;
  return stored;
}

inline float mulF(float a, float b) {
  return static_cast<float>(settled(static_cast<double>(a) * b));
}
inline float addF(float a, float b) {
  return static_cast<float>(settled(static_cast<double>(a) + b));
}
inline float subF(float a, float b) {
  return static_cast<float>(settled(static_cast<double>(a) - b));
}

#if ORMGRADIENT23_REFERENCE_STEPS_QUADMATH || ORMGRADIENT23_REFERENCE_STEPS_LONG_DOUBLE
#if ORMGRADIENT23_REFERENCE_STEPS_QUADMATH
using Quad = __float128;
inline Quad quadSqrt(Quad a) {
  return sqrtq(a);
}
inline Quad quadSin(Quad a) {
  return sinq(a);
}
inline Quad quadCos(Quad a) {
  return cosq(a);
}
#else
// long double is binary128 here (tests/reference.cmake checks it).
static_assert(LDBL_MANT_DIG == 113, "long double is not binary128");
using Quad = long double;
inline Quad quadSqrt(Quad a) {
  return std::sqrt(a);
}
inline Quad quadSin(Quad a) {
  return std::sin(a);
}
inline Quad quadCos(Quad a) {
  return std::cos(a);
}
#endif

inline double mulD(double a, double b) {
  return static_cast<double>(settled(Quad{a} * Quad{b}));
}
inline double addD(double a, double b) {
  return static_cast<double>(settled(Quad{a} + Quad{b}));
}
inline double subD(double a, double b) {
  return static_cast<double>(settled(Quad{a} - Quad{b}));
}
inline double sqrtD(double a) {
  return static_cast<double>(quadSqrt(Quad{a}));
}
#elif ORMGRADIENT23_REFERENCE_STEPS_MPFR
// No binary128 type: MPFR carries the step in binary128's 113 bits and rounds it once to double.
// Each thread keeps its two operands, which the tests' million points would otherwise allocate
// anew at every step.
struct MpfrOperands {
  mpfr_t x, y;
  MpfrOperands() { mpfr_inits2(113, x, y, static_cast<mpfr_ptr>(nullptr)); }
  ~MpfrOperands() { mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr)); }
};
inline MpfrOperands& mpfrOperands() {
  thread_local MpfrOperands operands;
  return operands;
}
inline double mpfrStep(int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), double a,
                       double b) {
  MpfrOperands& o = mpfrOperands();
  mpfr_set_d(o.x, a, MPFR_RNDN);
  mpfr_set_d(o.y, b, MPFR_RNDN);
  op(o.x, o.x, o.y, MPFR_RNDN);
  return mpfr_get_d(o.x, MPFR_RNDN);
}
inline double mulD(double a, double b) {
  return mpfrStep(mpfr_mul, a, b);
}
inline double addD(double a, double b) {
  return mpfrStep(mpfr_add, a, b);
}
inline double subD(double a, double b) {
  return mpfrStep(mpfr_sub, a, b);
}
inline double sqrtD(double a) {
  MpfrOperands& o = mpfrOperands();
  mpfr_set_d(o.x, a, MPFR_RNDN);
  mpfr_sqrt(o.x, o.x, MPFR_RNDN);
  return mpfr_get_d(o.x, MPFR_RNDN);
}
#endif

#if ORMGRADIENT23_REFERENCE_TRIG_MPFR
inline double sinD(double a) {
  return oracle::sine(a);
}
inline double cosD(double a) {
  return oracle::cosine(a);
}
#elif ORMGRADIENT23_REFERENCE_TRIG_QUAD
inline double sinD(double a) {
  return static_cast<double>(settled(quadSin(Quad{a})));
}
inline double cosD(double a) {
  return static_cast<double>(settled(quadCos(Quad{a})));
}
#else
inline double sinD(double a) {
  return std::sin(a);
}
inline double cosD(double a) {
  return std::cos(a);
}
#endif

constexpr float kKnee = 0x1.333334p-2f;                 // 0.3
constexpr float kFirstSlope = 0x1.aaaaaap+0f;           // 1.6666666
constexpr float kSecondSlope = 0x1.666666p-1f;          // 0.7
constexpr double kPiApprox = 0x1.921f9f01b866ep+1;      // 3.14159
constexpr double kHalfPiApprox = 0x1.921f9f01b866ep+0;  // 1.570795

inline float axialShift(float x) {
  const bool firstSegment = !std::isnan(x) && !(x > kKnee);
  if (firstSegment) return mulF(x, kFirstSlope);
  return addF(mulF(subF(x, kKnee), kSecondSlope), 0.5f);
}

inline double sinOf(float x) {
  return sinD(mulD(x, kPiApprox));
}
inline double invSinOf(float x) {
  return addD(sinD(addD(mulD(x, kPiApprox), kPiApprox)), 1.0);
}

inline double radial(float u, float v, bool inverted) {
  const double du = subD(u, 0.5);
  const double dv = subD(v, 0.5);
  const double r = sqrtD(addD(mulD(dv, dv), mulD(du, du)));
  const bool inside = std::isnan(r) || r < 0.5;
  if (!inside) return inverted ? 1.0 : 0.0;
  const double c = cosD(mulD(mulD(r, 2.0), kHalfPiApprox));
  return inverted ? subD(1.0, c) : c;
}

struct UV {
  float u, v;
};

inline UV sphericalUV(float x, float y) {
  return {x, y};
}
inline UV sphericalShiftedUV(float x, float y) {
  float u = addF(x, 0.25f);
  float v = subF(y, 0.25f);
  if (u > 1.0f) u = 1.0f;
  if (v < 0.0f) v = 0.0f;
  return {u, v};
}
inline UV hemisphericalUV(float x, float y) {
  return {addF(mulF(x, 0.5f), 0.25f), addF(mulF(y, 0.5f), 0.5f)};
}
inline UV hemisphericalShiftedUV(float x, float y) {
  return {addF(mulF(x, 0.5f), 0.5f), addF(mulF(y, 0.5f), 0.5f)};
}
inline UV curvedUV(float x, float y) {
  constexpr float k = 0x1.51eb86p-2f;  // 0.33
  return {addF(mulF(x, k), k), addF(mulF(y, 0.5f), 0.5f)};
}
inline UV curvedShiftedUV(float x, float y) {
  constexpr float k = 0x1.99999ap-2f;    // 0.4
  constexpr float cut = 0x1.99999ap-3f;  // 0.2
  float v = addF(mulF(y, 0.5f), 0.5f);
  if (v < cut) v = 0.0f;
  return {addF(mulF(x, k), k), v};
}

template <UV (*transform)(float, float), bool inverted>
double radialProfile(float x, float y) {
  const UV p = transform(x, y);
  return radial(p.u, p.v, inverted);
}

// The eighteen under the library's names, so that a table pairs each profile with its reference
// by name.
inline double LINEAR(float x, float) {
  return x;
}
inline double LINEARSHIFTED(float x, float) {
  return axialShift(x);
}
inline double CYLINDER(float x, float) {
  return sinOf(x);
}
inline double CYLINDERSHIFTED(float x, float) {
  return sinOf(axialShift(x));
}
inline double INVCYLINDER(float x, float) {
  return invSinOf(x);
}
inline double INVCYLINDERSHIFTED(float x, float) {
  return invSinOf(axialShift(x));
}
inline double SPHERICAL(float x, float y) {
  return radialProfile<sphericalUV, false>(x, y);
}
inline double SPHERICALSHIFTED(float x, float y) {
  return radialProfile<sphericalShiftedUV, false>(x, y);
}
inline double INVSPHERICAL(float x, float y) {
  return radialProfile<sphericalUV, true>(x, y);
}
inline double INVSPHERICALSHIFTED(float x, float y) {
  return radialProfile<sphericalShiftedUV, true>(x, y);
}
inline double HEMISPHERICAL(float x, float y) {
  return radialProfile<hemisphericalUV, false>(x, y);
}
inline double HEMISPHERICALSHIFTED(float x, float y) {
  return radialProfile<hemisphericalShiftedUV, false>(x, y);
}
inline double INVHEMISPHERICAL(float x, float y) {
  return radialProfile<hemisphericalUV, true>(x, y);
}
inline double INVHEMISPHERICALSHIFTED(float x, float y) {
  return radialProfile<hemisphericalShiftedUV, true>(x, y);
}
inline double CURVED(float x, float y) {
  return radialProfile<curvedUV, false>(x, y);
}
inline double CURVEDSHIFTED(float x, float y) {
  return radialProfile<curvedShiftedUV, false>(x, y);
}
inline double INVCURVED(float x, float y) {
  return radialProfile<curvedUV, true>(x, y);
}
inline double INVCURVEDSHIFTED(float x, float y) {
  return radialProfile<curvedShiftedUV, true>(x, y);
}

}  // namespace reference

#endif
