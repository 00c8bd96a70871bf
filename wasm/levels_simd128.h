// ormgradient::level over blocks of values in WebAssembly's SIMD128, two doubles a vector: the
// same clamp and product, and the same whole part and fraction, each exact, so that every level
// is the scalar rule's. The whole part stays a double: converting to integers with saturation
// takes V8 some six x86 instructions a vector, where a floor takes one.
#ifndef ORMGRADIENT23_WASM_LEVELS_SIMD128_H
#define ORMGRADIENT23_WASM_LEVELS_SIMD128_H

#include <wasm_simd128.h>

#include <cstdint>

namespace ormgradient23_wasm {

// The levels of values[0] and values[1] at the largest level `top` (255 or 65535), in the two
// low 32-bit lanes; the two high lanes are 0.
inline v128_t levelPair(const double* values, v128_t top) {
  const v128_t value = wasm_v128_load(values);
  const v128_t one = wasm_f64x2_splat(1.0);
  // value > 0 ? (value < 1 ? value : 1) : 0; a NaN fails the first comparison. The mask of the
  // first comparison clears the lane to +0.0, whose bits are all zero.
  const v128_t clamped = wasm_v128_and(wasm_v128_bitselect(value, one, wasm_f64x2_lt(value, one)),
                                       wasm_f64x2_gt(value, wasm_f64x2_splat(0.0)));
  const v128_t scaled = wasm_f64x2_mul(clamped, top);
  // scaled lies in [0, 65535], where floor is the scalar rule's truncation and scaled - whole is
  // exact.
  const v128_t whole = wasm_f64x2_floor(scaled);
  const v128_t fraction = wasm_f64x2_sub(scaled, whole);
  const v128_t roundsUp = wasm_v128_and(wasm_f64x2_ge(fraction, wasm_f64x2_splat(0.5)), one);
  // The level, a whole number below 2^52, is exact, and so is its sum with 2^52, whose low 32 bits
  // hold the level itself.
  const v128_t level = wasm_f64x2_add(wasm_f64x2_add(whole, roundsUp), wasm_f64x2_splat(0x1p52));
  return wasm_i32x4_shuffle(level, wasm_i32x4_splat(0), 0, 2, 4, 4);
}

// The levels of four values as four 32-bit lanes.
inline v128_t levelQuad(const double* values, v128_t top) {
  return wasm_i32x4_shuffle(levelPair(values, top), levelPair(values + 2, top), 0, 1, 4, 5);
}

// The 16-bit levels of values[0..7].
inline v128_t levels16Of8(const double* values) {
  const v128_t top = wasm_f64x2_splat(65535.0);
  return wasm_u16x8_narrow_i32x4(levelQuad(values, top), levelQuad(values + 4, top));
}

// The 8-bit levels of values[0..15].
inline v128_t levels8Of16(const double* values) {
  const v128_t top = wasm_f64x2_splat(255.0);
  const v128_t low = wasm_u16x8_narrow_i32x4(levelQuad(values, top), levelQuad(values + 4, top));
  const v128_t high =
      wasm_u16x8_narrow_i32x4(levelQuad(values + 8, top), levelQuad(values + 12, top));
  return wasm_u8x16_narrow_i16x8(low, high);
}

// Sixteen 8-bit greys as RGBA, alpha 255, into rgba[0..63].
inline void storeGreyRgba(v128_t greys, std::uint8_t* rgba) {
  const v128_t opaque = wasm_i8x16_splat(static_cast<std::int8_t>(-1));
  wasm_v128_store(
      rgba, wasm_i8x16_shuffle(greys, opaque, 0, 0, 0, 16, 1, 1, 1, 16, 2, 2, 2, 16, 3, 3, 3, 16));
  wasm_v128_store(rgba + 16, wasm_i8x16_shuffle(greys, opaque, 4, 4, 4, 16, 5, 5, 5, 16, 6, 6, 6,
                                                16, 7, 7, 7, 16));
  wasm_v128_store(rgba + 32, wasm_i8x16_shuffle(greys, opaque, 8, 8, 8, 16, 9, 9, 9, 16, 10, 10, 10,
                                                16, 11, 11, 11, 16));
  wasm_v128_store(rgba + 48, wasm_i8x16_shuffle(greys, opaque, 12, 12, 12, 16, 13, 13, 13, 16, 14,
                                                14, 14, 16, 15, 15, 15, 16));
}

}  // namespace ormgradient23_wasm

#endif
