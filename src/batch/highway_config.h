// How the batch library takes Highway: its headers alone, before any of them is included. Every
// source of this folder that includes Highway includes this file first.
#ifndef ORMGRADIENT23_BATCH_HIGHWAY_CONFIG_H
#define ORMGRADIENT23_BATCH_HIGHWAY_CONFIG_H

#if defined(HIGHWAY_HWY_DETECT_TARGETS_H_)
#error "highway_config.h must come before Highway's headers"
#endif

// The kernels index their tables from fixed lane counts, which the scalable vectors of SVE and
// RVV do not have; 32-bit ARM's NEON has no double lanes. Those CPUs take the portable target.
// (Highway 1.0's WASM target has no double lanes either: wasm_float64-inl.h gives them.)
#define HWY_DISABLED_TARGETS \
  (HWY_SVE | HWY_SVE2 | HWY_SVE_256 | HWY_SVE2_128 | HWY_RVV | (HWY_ARCH_ARM_V7 ? HWY_NEON : 0))

// Highway takes AVX2 to be broken on 32-bit x86, where its kernels compile and pass every test
// here (32-bit Windows under Wine): only AVX-512 stays out there, whose masks take the 64-bit BZHI
// that 32-bit code lacks. Highway's other entries are kept: AVX-512 with the platform's compiler
// on Windows, and x86 with Clang before 7 (the ARM ones concern targets disabled above).
#define HWY_BROKEN_TARGETS                                               \
  ((HWY_ARCH_X86 && HWY_COMPILER_CLANG != 0 && HWY_COMPILER_CLANG < 700) \
       ? (HWY_SSE4 | HWY_AVX2 | HWY_AVX3 | HWY_AVX3_DL)                  \
   : (HWY_ARCH_X86_32 || HWY_COMPILER_MSVC) ? (HWY_AVX3 | HWY_AVX3_DL)   \
                                            : 0)

// The kernels use neither, so no target asks the CPU for them. (BMI2 and FMA stay: Highway's
// AVX-512 code needs BMI2. No multiply-add is ever fused: the floating-point rules forbid
// contraction, and the kernels call no fused operation.)
#define HWY_DISABLE_PCLMUL_AES
#define HWY_DISABLE_F16C

// Highway's debug assertions report through its own library, which the batch library does not
// link: it depends on Highway's headers alone.
#define HWY_IS_DEBUG_BUILD 0

#endif
