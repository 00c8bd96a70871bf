// The arithmetic of the sine's and the cosine's fast paths, written once for a value type T: one
// double for the library's own functions (kernel.h), a vector of doubles in the batch library
// (src/batch/), whose operators are the same IEEE operations lane by lane. So the scalar functions
// and every vector target evaluate one source, in one order; what depends on the value type, the
// tables' indices and loads and the choice of path, stays with each caller. docs/trig.md derives
// every bound used here.
//
// Included once for double, with an ordinary include guard; and within the batch library's
// per-target code once for each Highway target, in that target's namespace and under its compiler
// attributes (Highway's toggle, HWY_TARGET_TOGGLE), since a template defined outside a target's
// code cannot call that target's operations.
#include "bits.h"
#include "trig_constants.h"

#if defined(HWY_NAMESPACE)
#if defined(ORMGRADIENT23_MATH_KERNEL_FORMULAS_TARGET) == defined(HWY_TARGET_TOGGLE)
#ifdef ORMGRADIENT23_MATH_KERNEL_FORMULAS_TARGET
#undef ORMGRADIENT23_MATH_KERNEL_FORMULAS_TARGET
#else
#define ORMGRADIENT23_MATH_KERNEL_FORMULAS_TARGET
#endif
#define ORMGRADIENT23_MATH_KERNEL_FORMULAS_BODY
#endif
#elif !defined(ORMGRADIENT23_MATH_KERNEL_FORMULAS_H)
#define ORMGRADIENT23_MATH_KERNEL_FORMULAS_H
#define ORMGRADIENT23_MATH_KERNEL_FORMULAS_BODY
#endif

#ifdef ORMGRADIENT23_MATH_KERNEL_FORMULAS_BODY
#undef ORMGRADIENT23_MATH_KERNEL_FORMULAS_BODY

namespace ormgradient23::math {
#if defined(HWY_NAMESPACE)
namespace HWY_NAMESPACE {
#endif

// hi + lo, within bound of the exact value it approximates.
template <class T>
struct ApproximationOf {
  T hi;
  T lo;
  T bound;
};

// The moderate reduction's hi, lo and y (see Reduced in kernel.h), with the step still in the low
// bits of shifted, the double 1.5 * 2^52 + step.
template <class T>
struct ReducedOf {
  T hi;
  T lo;
  T y;
  T shifted;
};

// 0 <= a < 2^17. Cody-Waite: k < 2^26 and a - k kStep1 - k kStep2 is exact, and so is the split
// of that into a head of 27 bits and the rest; only k kStep3 and the last subtraction round. The
// series' argument comes straight from a - k kStep1, so that it waits for no more than that.
template <class T>
inline ReducedOf<T> reduceModerateOf(T a) noexcept {
  constexpr double roundingShift = 0x1.8p52;  // adding it rounds a double below 2^51 to an integer
  const T shifted = a * kStepsPerRadian + roundingShift;
  const T k = shifted - roundingShift;
  const T partial = a - k * kStep1;
  const T exact = partial - k * kStep2;
  const T head = (exact + kHeadShift) - kHeadShift;
  const T rest = (exact - head) - k * kStep3;
  const T y = partial - k * kStepRest;
  return {head, rest, y, shifted};
}

// Relative and absolute parts of the fast path's error bound, as docs/trig.md derives them.
inline constexpr double kRelativeError = 0x1p-68;
inline constexpr double kAbsoluteError = 0x1p-86;

// The table's sines at the two steps that the evaluation takes, A and B, each head and tail, with
// the signs that the quadrant gives them.
template <class T>
struct StepValuesOf {
  T aHead;
  T aTail;
  T bHead;
  T bTail;
};

// sin(step pi/1024 + y) = A cos y + B sin y for the reduced argument (hi, lo, y). The work is
// ordered for short dependency chains: the series wait on y and the table alone.
template <class T>
inline ApproximationOf<T> evaluateSteps(const StepValuesOf<T>& t, T hi, T lo, T y) noexcept {
  const T a = t.aHead + t.aTail;
  const T b = t.bHead + t.bTail;

  // B (sin y - y) = (B y z)(kSin3 + z kSin5 + z^2 kSin7) and
  // A (cos y - 1) = (A z)(-1/2) + (A z^2)(kCos4 + z kCos6), with z = y^2.
  const T z = y * y;
  const T zz = z * z;
  const T bSinMinusY = ((b * y) * z) * ((kSin3 + z * kSin5) + zz * kSin7);
  const T aCosMinusOne = (a * z) * -0.5 + (a * zz) * (kCos4 + z * kCos6);

  // The leading terms A + B hi exactly: B's head has 26 bits and hi 27.
  const T headProduct = t.bHead * hi;
  const T sum = t.aHead + headProduct;
  const T sumError = headProduct - (sum - t.aHead);  // |A.head| >= |headProduct| or A = 0
  const T tails = (t.aTail + t.bTail * hi) + b * lo;
  const T low = (sumError + tails) + (aCosMinusOne + bSinMinusY);

  const T bound = absolute(sum) * kRelativeError + kAbsoluteError;
  return {sum, low, bound};
}

// The grid point nearest x, k/256 with k in the low bits of shifted, and y = x - k/256, exact
// (|y| <= 2^-9).
template <class T>
struct NearestGridPointOf {
  T shifted;
  T y;
};

template <class T>
inline NearestGridPointOf<T> nearestGridPoint(T x) noexcept {
  const T shifted = x + kCosineGridShift;
  const T y = x - (shifted - kCosineGridShift);
  return {shifted, y};
}

// cos(g + y) = C cos y - S sin y at the grid point g whose row of kCosineGrid is p: a
// CosineGridPoint, or for a vector of arguments a struct of vectors with the same members.
template <class T, class GridPoint>
inline ApproximationOf<T> evaluateNearGrid(T y, const GridPoint& p) noexcept {
  const T c = p.cos;  // the table's RN(C.head + C.tail), and likewise for S
  const T s = p.sin;

  // S (sin y - y) = (S y z)(kSin3 + z kSin5) and C (cos y - 1) = z (-C/2) + (C z^2)(kCos4 +
  // z kCos6), with z = y^2; -C/2 from the table is exact, so z (-C/2) is (C z)(-1/2) with one
  // rounding fewer to wait for. The sine's y^7 term, at most 2^-75.3, goes into the bound instead:
  // what it costs there is less than what two more operations cost every call.
  const T z = y * y;
  const T zz = z * z;
  const T sSinMinusY = ((s * y) * z) * (kSin3 + z * kSin5);
  const T cCosMinusOne = z * p.minusHalfCos + (c * zz) * (kCos4 + z * kCos6);

  // The leading terms C - S yHead exactly: S's head has 26 bits and yHead 27.
  const T yHead = (y + kHeadShift) - kHeadShift;
  const T yTail = y - yHead;
  const T headProduct = p.sinHead * yHead;
  const T sum = p.cosHead - headProduct;
  const T sumError = (p.cosHead - sum) - headProduct;  // C.head >= 0.0043 > |headProduct|
  const T tails = (p.cosTail - p.sinTail * yHead) - s * yTail;
  const T low = (sumError + tails) + (cCosMinusOne - sSinMinusY);
  return {sum, low, p.bound};
}

// Ziv's test: the two ends of the bound around hi + lo, each rounded; where they are equal, every
// value within the bound rounds to that double.
template <class T>
struct RoundedEndsOf {
  T below;
  T above;
};

template <class T>
inline RoundedEndsOf<T> roundedEnds(const ApproximationOf<T>& s) noexcept {
  return {s.hi + (s.lo - s.bound), s.hi + (s.lo + s.bound)};
}

#if defined(HWY_NAMESPACE)
}  // namespace HWY_NAMESPACE
#endif
}  // namespace ormgradient23::math

#endif
