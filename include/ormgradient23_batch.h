/* OrmGradient23Batch: the gradient profiles of OrmGradient23 over whole arrays of points and whole
 * grids, with vector instructions where the CPU has them.
 *
 * Every value is the one that the profile's own export in OrmGradient23 (gradient_profiles.h)
 * gives at the same point, bit for bit, on every platform and every CPU; where the export gives a
 * NaN, so does this library. The same holds as for the exports in the default floating-point
 * environment only: round to nearest, no flush-to-zero, no denormals-are-zero.
 *
 * A gradient is named as getGradientFuncDefs takes it: a NUL-terminated name, here in UTF-8, or a
 * leading part of one, case-sensitive, the first match in the order LINEAR, CYLINDER,
 * INVCYLINDER, SPHERICAL, HEMISPHERICAL, CURVED, INVSPHERICAL, INVHEMISPHERICAL, INVCURVED. A
 * non-zero shifted takes the gradient's shifted profile, zero its plain one.
 *
 * Both functions return ORMGRADIENT23_BATCH_OK or one of the negative codes below, the first that
 * applies in the order listed; a call that fails writes nothing. They may be called from any
 * number of threads at once and allocate nothing; the only state they keep between calls is the
 * vector target chosen, once, for this CPU on the first call. out must not
 * overlap any input array; the inputs may overlap each other. A null array is allowed only where
 * nothing is to be computed (n, width or height zero).
 */
#ifndef ORMGRADIENT23_BATCH_H
#define ORMGRADIENT23_BATCH_H

#include <stddef.h>

#include "ormgradient23_batch_export.h"

/* name is null, or the empty string. */
#define ORMGRADIENT23_BATCH_NO_NAME (-1)
/* name is no gradient's name nor a leading part of one: also any name that is not ASCII (no
 * gradient's is) or not UTF-8. */
#define ORMGRADIENT23_BATCH_UNKNOWN_NAME (-2)
/* More values than an array of doubles can hold: n, or width * height, above
 * SIZE_MAX / sizeof(double), which includes every width * height that overflows size_t. */
#define ORMGRADIENT23_BATCH_TOO_LARGE (-3)
/* An array is null, and there are values to compute. */
#define ORMGRADIENT23_BATCH_NULL_ARRAY (-4)
#define ORMGRADIENT23_BATCH_OK 0

#if defined(_WIN32)
#define ORMGRADIENT23_BATCH_CALL __cdecl
#else
#define ORMGRADIENT23_BATCH_CALL
#endif

#if defined(__cplusplus) && __cplusplus >= 201103L
#define ORMGRADIENT23_BATCH_NOEXCEPT noexcept
#else
#define ORMGRADIENT23_BATCH_NOEXCEPT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* out[i] = the profile at (x[i], y[i]), for i = 0 .. n - 1. */
ORMGRADIENT23_BATCH_EXPORT int ORMGRADIENT23_BATCH_CALL
ormgradient23_evaluate(const char* name, int shifted, const float* x, const float* y, double* out,
                       size_t n) ORMGRADIENT23_BATCH_NOEXCEPT;

/* out[j * width + i] = the profile at (xs[i], ys[j]), for i = 0 .. width - 1 and
 * j = 0 .. height - 1: a grid, row by row. */
ORMGRADIENT23_BATCH_EXPORT int ORMGRADIENT23_BATCH_CALL ormgradient23_evaluate_grid(
    const char* name, int shifted, const float* xs, size_t width, const float* ys, size_t height,
    double* out) ORMGRADIENT23_BATCH_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
