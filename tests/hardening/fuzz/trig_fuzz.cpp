// The library's sine and cosine on a double from the fuzzer's bytes, through the whole function and
// through the accurate path alone, against MPFR.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bit_patterns.h"
#include "kernel.h"
#include "mpfr_oracle.h"
#include "trig.h"

namespace {

namespace math = ormgradient23::math;

void check(const char* what, double a, double got, double want) {
  if (sameBits(got, want)) return;
  std::fprintf(stderr, "%s(%a) = %a, MPFR %a\n", what, a, got, want);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double a;
  std::memcpy(&a, data, sizeof a);
  const double wantSin = oracle::sine(a);
  const double wantCos = oracle::cosine(a);
  check("sin", a, math::sine(a), wantSin);
  check("cos", a, math::cosine(a), wantCos);
  const double x = std::fabs(a);
  if (std::isfinite(x) && x >= 0x1p-26) {
    const double s = math::accurateSine(x, 0);
    check("accurate sin", a, a < 0 ? -s : s, wantSin);
    check("accurate cos", a, math::accurateSine(x, 1), wantCos);
  }
  return 0;
}
