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

bool has(std::uint64_t word, int bit) {
  return (word >> bit & 1) != 0;
}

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

#endif

constexpr int kOsxsaveBit = 27;

}  // namespace

std::int64_t x86TargetsOf(const X86CpuWords& words) noexcept {
  if (words.maxLeaf < 1) return 0;
  const std::uint32_t leaf1 = words.leaf1Ecx;
  const std::uint32_t leaf7 = words.maxLeaf >= 7 ? words.leaf7Ebx : 0;
  const std::uint64_t saved = has(leaf1, kOsxsaveBit) ? words.savedState : 0;
  const bool ssse3 = has(leaf1, 0) && has(leaf1, 9);
  const bool sse4 = ssse3 && has(leaf1, 19) && has(leaf1, 20);
  // SSE and AVX state: XMM and the upper halves of YMM; for AVX-512 also the mask registers and
  // both parts of ZMM.
  const bool savesYmm = (saved & 0x6) == 0x6;
  const bool savesZmm = (saved & 0xe6) == 0xe6;
  const bool avx = has(leaf1, 28);
  const bool fma = has(leaf1, 12);
  const bool bmi1 = has(leaf7, 3);
  const bool bmi2 = has(leaf7, 8);
  const bool avx2 = sse4 && avx && savesYmm && has(leaf7, 5) && fma && bmi1 && bmi2;
  const bool avx512 = avx2 && savesZmm && has(leaf7, 16) && has(leaf7, 17) && has(leaf7, 30) &&
                      has(leaf7, 31);  // F, DQ, BW, VL
  return (ssse3 ? HWY_SSSE3 : 0) | (sse4 ? HWY_SSE4 : 0) | (avx2 ? HWY_AVX2 : 0) |
         (avx512 ? HWY_AVX3 : 0);
}

X86CpuWords thisCpuWords() noexcept {
  X86CpuWords words{};
#if HWY_ARCH_X86
  words.maxLeaf = cpuid(0, 0).eax;
  if (words.maxLeaf < 1) return words;
  words.leaf1Ecx = cpuid(1, 0).ecx;
  if (words.maxLeaf >= 7) words.leaf7Ebx = cpuid(7, 0).ebx;
  if (has(words.leaf1Ecx, kOsxsaveBit)) words.savedState = savedRegisterState();
#endif
  return words;
}

bool runsOnThisCpu(const Target& target) noexcept {
  // The build's own flags promise its baseline, and the portable targets need nothing.
  if ((target.bit & (HWY_ENABLED_BASELINE | HWY_EMU128 | HWY_SCALAR)) != 0) return true;
#if HWY_ARCH_X86
  return (x86TargetsOf(thisCpuWords()) & target.bit) != 0;
#else
  return false;
#endif
}

}  // namespace ormgradient23::batch
