// The kernels' vectors of doubles and of floats for this target, and their traffic with arrays of
// any length: whole vectors, and a last one of fewer lanes, padded on the way in and cut on the way
// out. Compiled once for each target (Highway's toggle).
#if defined(ORMGRADIENT23_BATCH_VECTORS_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef ORMGRADIENT23_BATCH_VECTORS_INL_H
#undef ORMGRADIENT23_BATCH_VECTORS_INL_H
#else
#define ORMGRADIENT23_BATCH_VECTORS_INL_H
#endif

#include <hwy/highway.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace ormgradient23::batch::HWY_NAMESPACE {

using Dd = hn::ScalableTag<double>;
using Df = hn::Rebind<float, Dd>;
using Du = hn::RebindToUnsigned<Dd>;
using Doubles = Lanes<Dd>;
using Floats = Lanes<Df>;
using DoubleMask = LaneMask<Dd>;

inline constexpr std::size_t kLaneCount = hn::MaxLanes(Dd());
static_assert(kLaneCount >= 1 && kLaneCount <= 8, "a lane mask fits in one byte");
inline constexpr unsigned kAllLanes = (1u << kLaneCount) - 1;

// count <= kLaneCount values from p, padded with fill to a whole vector.
HWY_INLINE Floats loadFloats(const float* p, std::size_t count, float fill) {
  if (count == kLaneCount) return {hn::LoadU(Df(), p)};
  float padded[kLaneCount];
  for (std::size_t k = 0; k < kLaneCount; ++k) padded[k] = k < count ? p[k] : fill;
  return {hn::LoadU(Df(), padded)};
}

// The first count <= kLaneCount lanes of value to out.
HWY_INLINE void store(Doubles value, double* out, std::size_t count) {
  if (count == kLaneCount) {
    hn::StoreU(value.v, Dd(), out);
  } else {
    double lanes[kLaneCount];
    hn::StoreU(value.v, Dd(), lanes);
    std::memcpy(out, lanes, count * sizeof(double));
  }
}

// The same, except for the lanes not in finalLanes, which take fallback(k) for lane k.
template <class Fallback>
HWY_INLINE void store(Doubles value, unsigned finalLanes, double* out, std::size_t count,
                      const Fallback& fallback) {
  store(value, out, count);
  if (HWY_LIKELY(finalLanes == kAllLanes)) return;
  for (std::size_t k = 0; k < count; ++k)
    if ((finalLanes >> k & 1) == 0) out[k] = fallback(k);
}

HWY_INLINE unsigned bitsOf(DoubleMask mask) {
#if HWY_TARGET == HWY_WASM
  // One instruction, where Highway 1.0's StoreMaskBits masks, stores and ORs the two lanes.
  return static_cast<unsigned>(wasm_i64x2_bitmask(mask.m.raw));
#else
  std::uint8_t bits[8] = {};
  hn::StoreMaskBits(Dd(), mask.m, bits);
  return bits[0];
#endif
}

// A vector's values, and the lanes whose value it is: the others take the export's.
struct FinalLanes {
  Doubles value;
  DoubleMask final;
};

HWY_INLINE Doubles widen(Floats f) {
  return {hn::PromoteTo(Dd(), f.v)};
}

// f(i, count) for the vectors of n values from 0: whole vectors with their count a constant, so
// that no step of theirs asks how many lanes there are, then the rest, which a one-lane target
// never has.
template <class F>
HWY_INLINE void forEachVector(std::size_t n, const F& f) {
  std::size_t i = 0;
  for (; i + kLaneCount <= n; i += kLaneCount) f(i, kLaneCount);
  if constexpr (kLaneCount > 1) {
    if (i < n) f(i, n - i);
  }
}

}  // namespace ormgradient23::batch::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
