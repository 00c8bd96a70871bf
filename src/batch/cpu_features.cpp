// Which of the compiled targets this CPU runs: on x86 from CPUID and from what the operating system
// saves of the vector registers (XGETBV); elsewhere every compiled target is the build's baseline
// or the portable one. The instruction sets each target may use are those that highway_config.h
// leaves in Highway's target strings.

// How Highway's headers compile, before any of them.
#include "highway_config.h"
// Then the others.
#include <hwy/detect_targets.h>

#include <cstdint>

#include "targets.h"

#if HWY_ARCH_X86
#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <cpuid.h>
#endif
#endif

namespace ormgradient23::batch {

namespace {

#if HWY_ARCH_X86

struct Registers {
  std::uint32_t eax, ebx, ecx, edx;
};

Registers cpuid(std::uint32_t leaf, std::uint32_t subleaf) {
  Registers r{};
#if defined(_MSC_VER)
  int out[4];
  __cpuidex(out, static_cast<int>(leaf), static_cast<int>(subleaf));
  r = {static_cast<std::uint32_t>(out[0]), static_cast<std::uint32_t>(out[1]),
       static_cast<std::uint32_t>(out[2]), static_cast<std::uint32_t>(out[3])};
#else
  __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
#endif
  return r;
}

// The register state the operating system saves (XCR0); only to be asked when CPUID reports
// OSXSAVE.
std::uint64_t savedRegisterState() {
#if defined(_MSC_VER)
  return _xgetbv(0);
#else
  std::uint32_t low, high;
  __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0));  // xgetbv
  return std::uint64_t{high} << 32 | low;
#endif
}

bool has(std::uint32_t reg, int bit) {
  return (reg >> bit & 1) != 0;
}

struct X86Features {
  bool ssse3 = false;
  bool sse4 = false;
  bool avx2 = false;
  bool avx512 = false;
};

X86Features x86Features() {
  X86Features f;
  const std::uint32_t maxLeaf = cpuid(0, 0).eax;
  if (maxLeaf < 1) return f;
  const Registers leaf1 = cpuid(1, 0);
  const bool sse3 = has(leaf1.ecx, 0);
  f.ssse3 = sse3 && has(leaf1.ecx, 9);
  f.sse4 = f.ssse3 && has(leaf1.ecx, 19) && has(leaf1.ecx, 20);
  const bool osxsave = has(leaf1.ecx, 27);
  const bool avx = has(leaf1.ecx, 28);
  if (maxLeaf < 7 || !osxsave || !avx) return f;
  const Registers leaf7 = cpuid(7, 0);
  const std::uint64_t saved = savedRegisterState();
  // SSE and AVX state: XMM and the upper halves of YMM; for AVX-512 also the mask registers and
  // both parts of ZMM.
  const bool savesYmm = (saved & 0x6) == 0x6;
  const bool savesZmm = (saved & 0xe6) == 0xe6;
  const bool fma = has(leaf1.ecx, 12);
  const bool bmi1 = has(leaf7.ebx, 3);
  const bool bmi2 = has(leaf7.ebx, 8);
  f.avx2 = f.sse4 && savesYmm && has(leaf7.ebx, 5) && fma && bmi1 && bmi2;
  f.avx512 = f.avx2 && savesZmm && has(leaf7.ebx, 16) && has(leaf7.ebx, 17) && has(leaf7.ebx, 30) &&
             has(leaf7.ebx, 31);  // F, DQ, BW, VL
  return f;
}

#endif

}  // namespace

bool runsOnThisCpu(const Target& target) noexcept {
  // The build's own flags promise its baseline, and the portable targets need nothing.
  if ((target.bit & (HWY_ENABLED_BASELINE | HWY_EMU128 | HWY_SCALAR)) != 0) return true;
#if HWY_ARCH_X86
  const X86Features f = x86Features();
  switch (target.bit) {
    case HWY_SSSE3:
      return f.ssse3;
    case HWY_SSE4:
      return f.sse4;
    case HWY_AVX2:
      return f.avx2;
    case HWY_AVX3:
      return f.avx512;
    default:
      return false;
  }
#else
  return false;
#endif
}

}  // namespace ormgradient23::batch
