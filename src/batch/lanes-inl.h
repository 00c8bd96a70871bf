// Vectors for the shared formulas (src/math/kernel_formulas.h, src/profiles/*_formulas.h): a
// Highway vector whose operators are Highway's lane-wise IEEE operations, each rounded once, with
// scalar operands broadcast, so that a formula reads the same for it as for one double or float.
// Only + - * and the comparisons: nothing here may fuse or reorder an operation. Compiled once for
// each target (Highway's toggle).
#if defined(ORMGRADIENT23_BATCH_LANES_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef ORMGRADIENT23_BATCH_LANES_INL_H
#undef ORMGRADIENT23_BATCH_LANES_INL_H
#else
#define ORMGRADIENT23_BATCH_LANES_INL_H
#endif

#include <hwy/highway.h>

#include "wasm_float64-inl.h"

// Wraps Highway's vectors and masks in two structs keyed by the tag type D, so that formulas can
// be written with infix operators. Comparisons turn Lanes into a LaneMask, the mask operators
// combine such masks, and select turns them back into values; the radial passes build their
// outside test this way. The functions share no state and each returns a new value.
HWY_BEFORE_NAMESPACE();
namespace ormgradient23::batch::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Naming D in the type lets the operators deduce it from an operand. The vector is a plain member,
// so D needs a target whose vector size is known at compile time.
template <class D>
struct Lanes {
  hn::Vec<D> v;
};

template <class D>
struct LaneMask {
  hn::Mask<D> m;
};

// D appears here only through TFromD, from which it cannot be deduced, so callers name it, as in
// broadcast<Dd>(dv2).
template <class D>
HWY_INLINE Lanes<D> broadcast(hn::TFromD<D> value) {
  return {hn::Set(D(), value)};
}

// D is deduced from the Lanes operand alone, so a scalar converts to the lane type first: a double
// beside float lanes is rounded to float before the operation. The scalar-first form keeps operand
// order, which matters for subtraction: with lanes {1, 3}, 2 - a gives {1, -1} and a - 2 gives
// {-1, 1}.
#define ORMGRADIENT23_BATCH_LANES_ARITHMETIC(op)                 \
  template <class D>                                             \
  HWY_INLINE Lanes<D> operator op(Lanes<D> a, Lanes<D> b) {      \
    return {a.v op b.v};                                         \
  }                                                              \
  template <class D>                                             \
  HWY_INLINE Lanes<D> operator op(Lanes<D> a, hn::TFromD<D> b) { \
    return {a.v op hn::Set(D(), b)};                             \
  }                                                              \
  template <class D>                                             \
  HWY_INLINE Lanes<D> operator op(hn::TFromD<D> a, Lanes<D> b) { \
    return {hn::Set(D(), a) op b.v};                             \
  }
ORMGRADIENT23_BATCH_LANES_ARITHMETIC(+)
ORMGRADIENT23_BATCH_LANES_ARITHMETIC(-)
ORMGRADIENT23_BATCH_LANES_ARITHMETIC(*)
#undef ORMGRADIENT23_BATCH_LANES_ARITHMETIC

#define ORMGRADIENT23_BATCH_LANES_COMPARISON(op)                    \
  template <class D>                                                \
  HWY_INLINE LaneMask<D> operator op(Lanes<D> a, Lanes<D> b) {      \
    return {a.v op b.v};                                            \
  }                                                                 \
  template <class D>                                                \
  HWY_INLINE LaneMask<D> operator op(Lanes<D> a, hn::TFromD<D> b) { \
    return {a.v op hn::Set(D(), b)};                                \
  }                                                                 \
  template <class D>                                                \
  HWY_INLINE LaneMask<D> operator op(hn::TFromD<D> a, Lanes<D> b) { \
    return {hn::Set(D(), a) op b.v};                                \
  }
ORMGRADIENT23_BATCH_LANES_COMPARISON(<)
ORMGRADIENT23_BATCH_LANES_COMPARISON(>)
ORMGRADIENT23_BATCH_LANES_COMPARISON(>=)
ORMGRADIENT23_BATCH_LANES_COMPARISON(==)
#undef ORMGRADIENT23_BATCH_LANES_COMPARISON

template <class D>
HWY_INLINE LaneMask<D> operator&(LaneMask<D> a, LaneMask<D> b) {
  // Both operands are evaluated in full; unlike &&, nothing is short-circuited.
  return {hn::And(a.m, b.m)};
}
template <class D>
HWY_INLINE LaneMask<D> operator|(LaneMask<D> a, LaneMask<D> b) {
  return {hn::Or(a.m, b.m)};
}
template <class D>
HWY_INLINE LaneMask<D> operator!(LaneMask<D> a) {
  // Negating a comparison differs from the opposite comparison on NaN: !(a < b) is true there, a
  // >= b false.
  return {hn::Not(a.m)};
}

// The formulas' choice of a value by a comparison, lane by lane.
template <class D>
HWY_INLINE Lanes<D> select(LaneMask<D> condition, Lanes<D> yes, Lanes<D> no) {
  return {hn::IfThenElse(condition.m, yes.v, no.v)};
}
template <class D>
HWY_INLINE Lanes<D> select(LaneMask<D> condition, hn::TFromD<D> yes, Lanes<D> no) {
  // Both choices are computed before the mask picks: {true, false} with yes 7 and no {3, 4} gives
  // {7, 4}.
  return {hn::IfThenElse(condition.m, hn::Set(D(), yes), no.v)};
}
template <class D>
HWY_INLINE Lanes<D> select(LaneMask<D> condition, Lanes<D> yes, hn::TFromD<D> no) {
  return {hn::IfThenElse(condition.m, yes.v, hn::Set(D(), no))};
}

template <class D>
HWY_INLINE Lanes<D> absolute(Lanes<D> a) {
  return {hn::Abs(a.v)};
}

template <class D>
HWY_INLINE Lanes<D> squareRoot(Lanes<D> a) {
  // Correctly rounded, which the radial cut-off relies on: 0.25 gives exactly 0.5. A negative lane
  // gives NaN.
  return {hn::Sqrt(a.v)};
}

}  // namespace ormgradient23::batch::HWY_NAMESPACE
// Ends the target attributes begun by HWY_BEFORE_NAMESPACE; the two must stay paired around the
// functions.
HWY_AFTER_NAMESPACE();

#endif
