// Every profile on two floats from the fuzzer's bytes: equal to the independent reference, in
// [0, 1] for finite inputs of the radial profiles, and NaN exactly where it must be.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "profiles_with_references.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 * sizeof(float)) return 0;
  float x, y;
  std::memcpy(&x, data, sizeof x);
  std::memcpy(&y, data + sizeof x, sizeof y);
  for (const ProfileCase& p : kProfiles) {
    const double v = p.library(x, y);
    const double want = p.reference(x, y);
    const bool inUnitRange = v >= 0.0 && v <= 1.0;
    const bool bad = !sameBits(v, want) || std::isnan(v) != expectsNaN(p, x, y) ||
                     (p.radial() && std::isfinite(x) && std::isfinite(y) && !inUnitRange);
    if (bad) {
      std::fprintf(stderr, "%s(%a, %a) = %a, reference %a\n", p.name, x, y, v, want);
      std::abort();
    }
  }
  return 0;
}
