// The batch calls on the fuzzer's bytes, on each compiled target this CPU runs, against the
// scalar exports bit for bit, and their result codes against a plain model of the names. The
// arrays are exactly as long as the call reads and writes, so that AddressSanitizer catches any
// access past them.
//
// Byte 0: below 0x80 a profile (modulo 18); from 0x80 on, the bytes after byte 2 up to the first
// zero are a name of any bytes, tried at one point. Byte 1: the target (modulo the count) and, in
// its top bit, the grid instead of points. Byte 2: the grid's width. The rest: floats.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "batch_samples.h"
#include "evaluate.h"
#include "ormgradient23_batch.h"
#include "targets.h"

namespace {

using ormgradient23::batch::Target;

std::vector<const Target*> runnableTargets() {
  std::vector<const Target*> targets;
  const auto list = ormgradient23::batch::compiledTargets();
  for (std::size_t i = 0; i < list.count; ++i)
    if (ormgradient23::batch::runsOnThisCpu(list.begin[i])) targets.push_back(&list.begin[i]);
  return targets;
}

[[noreturn]] void fail(const char* what, const Target& t, const char* profile, float x, float y,
                       double got, double expected) {
  std::fprintf(stderr, "%s on %s, %s: (%a, %a) gave %a, the export %a\n", profile, t.name, what, x,
               y, got, expected);
  std::abort();
}

// The result the call must give for name, and the profile it resolves to: the lookup's rule on
// the name read as UTF-8, in which no gradient name has a byte above 0x7f.
int expectedResult(const std::string& name, GradientFunc& plain) {
  plain = nullptr;
  if (name.empty()) return ORMGRADIENT23_BATCH_NO_NAME;
  std::wstring wide;
  for (unsigned char c : name) {
    if (c > 0x7f) return ORMGRADIENT23_BATCH_UNKNOWN_NAME;
    wide += static_cast<wchar_t>(c);
  }
  GradientFunc shifted;
  return getGradientFuncDefs(wide.c_str(), plain, shifted) ? ORMGRADIENT23_BATCH_OK
                                                           : ORMGRADIENT23_BATCH_UNKNOWN_NAME;
}

void fuzzName(const Target& t, const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data),
                         strnlen(reinterpret_cast<const char*>(data), size));
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const float x = 0.375f;
  const float y = 0.625f;
  double out = -7.0;
  GradientFunc plain;
  const int expected = expectedResult(name, plain);
  const int got = ormgradient23::batch::evaluate(t, buffer.data(), 0, &x, &y, &out, 1);
  if (got != expected) {
    std::fprintf(stderr, "name '%s' on %s: %d, expected %d\n", name.c_str(), t.name, got, expected);
    std::abort();
  }
  if (expected != ORMGRADIENT23_BATCH_OK ? out != -7.0 : !sameBits(out, plain(x, y)))
    fail("name", t, name.c_str(), x, y, out,
         expected == ORMGRADIENT23_BATCH_OK ? plain(x, y) : -7.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<const Target*> targets = runnableTargets();
  if (size < 3) return 0;
  const Target& t = *targets[(data[1] & 0x7f) % targets.size()];
  if (data[0] >= 0x80) {
    fuzzName(t, data + 3, size - 3);
    return 0;
  }
  const BatchProfile& p = kBatchProfiles[data[0] % 18];
  std::vector<float> floats((size - 3) / sizeof(float));
  if (!floats.empty()) std::memcpy(floats.data(), data + 3, floats.size() * sizeof(float));

  if (data[1] & 0x80) {
    const std::size_t width = floats.empty() ? 0 : data[2] % (floats.size() + 1);
    const std::vector<float> xs(floats.begin(), floats.begin() + width);
    const std::vector<float> ys(floats.begin() + width, floats.end());
    std::vector<double> out(xs.size() * ys.size());
    if (ormgradient23::batch::evaluateGrid(t, p.gradient, p.shifted, xs.data(), xs.size(),
                                           ys.data(), ys.size(),
                                           out.data()) != ORMGRADIENT23_BATCH_OK)
      std::abort();
    for (std::size_t j = 0; j < ys.size(); ++j)
      for (std::size_t i = 0; i < xs.size(); ++i) {
        const double got = out[j * xs.size() + i];
        const double expected = p.scalar(xs[i], ys[j]);
        if (!sameBits(got, expected)) fail("grid", t, p.name, xs[i], ys[j], got, expected);
      }
  } else {
    const std::size_t n = floats.size() / 2;
    const std::vector<float> x(floats.begin(), floats.begin() + n);
    const std::vector<float> y(floats.begin() + n, floats.begin() + 2 * n);
    std::vector<double> out(n);
    if (ormgradient23::batch::evaluate(t, p.gradient, p.shifted, x.data(), y.data(), out.data(),
                                       n) != ORMGRADIENT23_BATCH_OK)
      std::abort();
    for (std::size_t i = 0; i < n; ++i) {
      const double expected = p.scalar(x[i], y[i]);
      if (!sameBits(out[i], expected)) fail("points", t, p.name, x[i], y[i], out[i], expected);
    }
  }
  return 0;
}
