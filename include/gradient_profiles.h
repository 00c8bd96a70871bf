// OrmGradient23: gradient profile functions.
//
// Each profile maps a point (x, y) to a value. Over the unit square the values lie in [0, 1]
// (the INVCYLINDER pair exceeds 1 by about 2.7e-6 at x = 0, because the angle factor is 3.14159
// rather than pi). Every function is pure, never throws and may be called from any number of
// threads at once; a NaN coordinate that a profile reads gives NaN.
//
// Every step of a profile is one correctly rounded operation in the precision it names, its sine
// or cosine included (rounded to nearest), so every platform gives the same bits; a library built
// with ORMGRADIENT23_SYSTEM_TRIG takes the C library's sine and cosine instead. That holds in
// the default floating-point environment: round to nearest, no flush-to-zero, no
// denormals-are-zero. A host that changes the rounding mode gets results that may be off in the
// last bits and differ between platforms; one that flushes subnormals to zero gets different
// results wherever a coordinate or an intermediate value is subnormal.
#ifndef ORMGRADIENT23_GRADIENT_PROFILES_H
#define ORMGRADIENT23_GRADIENT_PROFILES_H

#include "ormgradient23_export.h"

typedef double (*GradientFunc)(float x, float y);

// Axial profiles: the value depends on x alone; y is accepted so that all profiles share one type.
ORMGRADIENT23_EXPORT double LINEAR(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double LINEARSHIFTED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double CYLINDER(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double CYLINDERSHIFTED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double INVCYLINDER(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double INVCYLINDERSHIFTED(float x, float y) noexcept;

// Radial profiles: a cosine fall-off with the distance from a centre that each shape places.
ORMGRADIENT23_EXPORT double SPHERICAL(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double SPHERICALSHIFTED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double INVSPHERICAL(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double INVSPHERICALSHIFTED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double HEMISPHERICAL(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double HEMISPHERICALSHIFTED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double INVHEMISPHERICAL(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double INVHEMISPHERICALSHIFTED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double CURVED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double CURVEDSHIFTED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double INVCURVED(float x, float y) noexcept;
ORMGRADIENT23_EXPORT double INVCURVEDSHIFTED(float x, float y) noexcept;

// Resolves a gradient name, or a leading part of one, into its plain and shifted profiles. The
// names are LINEAR, CYLINDER, INVCYLINDER, SPHERICAL, HEMISPHERICAL, CURVED, INVSPHERICAL,
// INVHEMISPHERICAL and INVCURVED, searched in that order, so that a leading part shared by several
// names (C, INV) resolves to the first of them. The comparison is case-sensitive. Returns false
// and sets both outputs to null when name is null, empty or matches no gradient. The returned
// functions stay valid until the library is unloaded.
ORMGRADIENT23_EXPORT bool getGradientFuncDefs(const wchar_t* name, GradientFunc& plain,
                                              GradientFunc& shifted) noexcept;

#endif
