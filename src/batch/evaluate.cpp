/*
 * Turns a gradient name and shifted flag into a profile number and its scalar function, checks the
 * arguments, and passes the arrays to the given target's kernel. Both entry points test name,
 * size, emptiness and null arrays in that order, so on an error code out is untouched. The
 * exported functions run the same path on widestTarget().
 */
#include "evaluate.h"

#include <cstddef>
#include <cstdint>

#include "gradient_list.h"
#include "gradient_names.h"
#include "gradient_profiles.h"
#include "ormgradient23_batch.h"
#include "profiles.h"

namespace ormgradient23::batch {

namespace {

// One curve in two forms: the kernel selects its vector code by profile and calls scalar for lanes
// it cannot settle itself. Filled only when resolve succeeds.
struct Resolved {
  Profile profile;
  GradientFunc scalar;
};

// The name as getGradientFuncDefs resolves it. UTF-8 writes an ASCII character as that byte and
// every other character with bytes above 0x7f, which no gradient name has: so a name that is not
// ASCII, or not UTF-8 at all, is a miss.
int resolve(const char* name, int shifted, Resolved& resolved) noexcept {
  if (name == nullptr || *name == '\0') return ORMGRADIENT23_BATCH_NO_NAME;
  const int index = gradientIndex(name);
  if (index < 0) return ORMGRADIENT23_BATCH_UNKNOWN_NAME;
  const GradientFunc pairs[][2] = {
#define ORMGRADIENT23_BATCH_PAIR(NAME, KIND, INVERTED) {NAME, NAME##SHIFTED},
      ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BATCH_PAIR)
#undef ORMGRADIENT23_BATCH_PAIR
  };
  // Plain and shifted profiles alternate: index 1 with any nonzero shifted gives 2 * 1 + 1 = 3.
  resolved.profile = static_cast<Profile>(2 * index + (shifted != 0 ? 1 : 0));
  resolved.scalar = pairs[index][shifted != 0 ? 1 : 0];
  return ORMGRADIENT23_BATCH_OK;
}

// The most doubles whose size in bytes still fits size_t: 2^61 - 1 where size_t has 64 bits.
constexpr std::size_t kMostValues = SIZE_MAX / sizeof(double);

}  // namespace

int evaluate(const Target& target, const char* name, int shifted, const float* x, const float* y,
             double* out, std::size_t n) noexcept {
  Resolved resolved;
  if (const int result = resolve(name, shifted, resolved); result != ORMGRADIENT23_BATCH_OK)
    return result;
  if (n > kMostValues) return ORMGRADIENT23_BATCH_TOO_LARGE;
  // Precedes the null check, so a call with n = 0 and null arrays just tests the name.
  if (n == 0) return ORMGRADIENT23_BATCH_OK;
  if (x == nullptr || y == nullptr || out == nullptr) return ORMGRADIENT23_BATCH_NULL_ARRAY;
  target.kernels.points(resolved.profile, resolved.scalar, x, y, out, n);
  return ORMGRADIENT23_BATCH_OK;
}

int evaluateGrid(const Target& target, const char* name, int shifted, const float* xs,
                 std::size_t width, const float* ys, std::size_t height, double* out) noexcept {
  Resolved resolved;
  if (const int result = resolve(name, shifted, resolved); result != ORMGRADIENT23_BATCH_OK)
    return result;
  // Dividing avoids a wrapping product: with 64-bit sizes, 2^32 by 2^32 would multiply to 0, but
  // here 2^32 exceeds 2^29 - 1 and is refused.
  if (width != 0 && height > kMostValues / width) return ORMGRADIENT23_BATCH_TOO_LARGE;
  if (width == 0 || height == 0) return ORMGRADIENT23_BATCH_OK;
  // ys is required even for profiles that ignore y, since the kernel reads ys[0] for them.
  if (xs == nullptr || ys == nullptr || out == nullptr) return ORMGRADIENT23_BATCH_NULL_ARRAY;
  target.kernels.grid(resolved.profile, resolved.scalar, xs, width, ys, height, out);
  return ORMGRADIENT23_BATCH_OK;
}

}  // namespace ormgradient23::batch

int ORMGRADIENT23_BATCH_CALL ormgradient23_evaluate(const char* name, int shifted, const float* x,
                                                    const float* y, double* out,
                                                    std::size_t n) noexcept {
  using namespace ormgradient23::batch;
  return evaluate(widestTarget(), name, shifted, x, y, out, n);
}

// out needs width * height doubles; row j starts at out + j * width.
int ORMGRADIENT23_BATCH_CALL ormgradient23_evaluate_grid(const char* name, int shifted,
                                                         const float* xs, std::size_t width,
                                                         const float* ys, std::size_t height,
                                                         double* out) noexcept {
  using namespace ormgradient23::batch;
  return evaluateGrid(widestTarget(), name, shifted, xs, width, ys, height, out);
}
