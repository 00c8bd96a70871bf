// Every one of the 2^32 float inputs through the six axial profiles. LINEAR, LINEARSHIFTED,
// CYLINDER and INVCYLINDER are held to the reference, whose sine is MPFR's: so every sine argument
// that the profiles can produce, x * 3.14159 and x * 3.14159 + 3.14159 for every float x, is
// checked against MPFR. The shifted sine profiles must then equal the plain ones at the shifted
// float, which this run checks for every float too.
#include <cstdint>

#include "exhaustive.h"
#include "profiles_with_references.h"

int main() {
  constexpr std::uint64_t kChunkBits = 20;
  Exhaustive run("exhaustive_axial");
  const auto checkChunk = [&](std::uint64_t chunk) {
    const std::uint64_t begin = chunk << kChunkBits;
    for (std::uint64_t bits = begin; bits < begin + (std::uint64_t{1} << kChunkBits); ++bits) {
      const float x = floatFromBits(static_cast<std::uint32_t>(bits));
      const float shifted = reference::axialShift(x);
      const struct {
        const char* name;
        double got, want;
      } rows[] = {
          {"LINEAR", LINEAR(x, 0.5f), reference::LINEAR(x, 0.5f)},
          {"LINEARSHIFTED", LINEARSHIFTED(x, 0.5f), reference::LINEARSHIFTED(x, 0.5f)},
          {"CYLINDER", CYLINDER(x, 0.5f), reference::CYLINDER(x, 0.5f)},
          {"INVCYLINDER", INVCYLINDER(x, 0.5f), reference::INVCYLINDER(x, 0.5f)},
          {"CYLINDERSHIFTED", CYLINDERSHIFTED(x, 0.5f), CYLINDER(shifted, 0.5f)},
          {"INVCYLINDERSHIFTED", INVCYLINDERSHIFTED(x, 0.5f), INVCYLINDER(shifted, 0.5f)},
      };
      for (const auto& r : rows)
        if (!sameBits(r.got, r.want))
          run.mismatch("%s(%a) = %a, expected %a\n", r.name, x, r.got, r.want);
    }
    run.checked(std::uint64_t{6} << kChunkBits);
  };
  return run.run(std::uint64_t{1} << (32 - kChunkBits), checkChunk);
}
