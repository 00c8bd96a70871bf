// Double lanes for Highway's WASM target, which has none in Highway 1.0: the operations that the
// kernels take on them, each the one SIMD128 f64x2 instruction (or for a mask, the lanes' bits),
// in Highway's own namespace for the target, so that the kernels read the same on every target.
// Later versions of Highway have them, and this file is then empty. Compiled for each target
// (Highway's toggle).
#if defined(ORMGRADIENT23_BATCH_WASM_FLOAT64_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef ORMGRADIENT23_BATCH_WASM_FLOAT64_INL_H
#undef ORMGRADIENT23_BATCH_WASM_FLOAT64_INL_H
#else
#define ORMGRADIENT23_BATCH_WASM_FLOAT64_INL_H
#endif

#include <hwy/highway.h>

#if HWY_TARGET == HWY_WASM && !HWY_HAVE_FLOAT64 && HWY_MAJOR == 1 && HWY_MINOR == 0
#define ORMGRADIENT23_BATCH_WASM_FLOAT64 1

HWY_BEFORE_NAMESPACE();
namespace hwy::HWY_NAMESPACE {

template <size_t N>
HWY_API Vec128<double, N> Set(Simd<double, N, 0>, const double t) {
  return Vec128<double, N>{wasm_f64x2_splat(t)};
}

#define ORMGRADIENT23_BATCH_WASM_F64_BINARY(op, instruction)                        \
  template <size_t N>                                                               \
  HWY_API Vec128<double, N> operator op(Vec128<double, N> a, Vec128<double, N> b) { \
    return Vec128<double, N>{instruction(a.raw, b.raw)};                            \
  }
ORMGRADIENT23_BATCH_WASM_F64_BINARY(+, wasm_f64x2_add)
ORMGRADIENT23_BATCH_WASM_F64_BINARY(-, wasm_f64x2_sub)
ORMGRADIENT23_BATCH_WASM_F64_BINARY(*, wasm_f64x2_mul)
#undef ORMGRADIENT23_BATCH_WASM_F64_BINARY

#define ORMGRADIENT23_BATCH_WASM_F64_COMPARISON(op, instruction)                     \
  template <size_t N>                                                                \
  HWY_API Mask128<double, N> operator op(Vec128<double, N> a, Vec128<double, N> b) { \
    return Mask128<double, N>{instruction(a.raw, b.raw)};                            \
  }
ORMGRADIENT23_BATCH_WASM_F64_COMPARISON(>, wasm_f64x2_gt)
ORMGRADIENT23_BATCH_WASM_F64_COMPARISON(>=, wasm_f64x2_ge)
ORMGRADIENT23_BATCH_WASM_F64_COMPARISON(==, wasm_f64x2_eq)
#undef ORMGRADIENT23_BATCH_WASM_F64_COMPARISON

template <size_t N>
HWY_API Vec128<double, N> Abs(Vec128<double, N> v) {
  return Vec128<double, N>{wasm_f64x2_abs(v.raw)};
}

template <size_t N>
HWY_API Vec128<double, N> Sqrt(Vec128<double, N> v) {
  return Vec128<double, N>{wasm_f64x2_sqrt(v.raw)};
}

// Exact: every float is a double.
template <size_t N>
HWY_API Vec128<double, N> PromoteTo(Simd<double, N, 0>, Vec128<float, N> v) {
  return Vec128<double, N>{wasm_f64x2_promote_low_f32x4(v.raw)};
}

}  // namespace hwy::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
#endif
