#include "evaluate.h"

#include <cstddef>
#include <cstdint>

#include "gradient_list.h"
#include "gradient_profiles.h"
#include "ormgradient23_batch.h"
#include "profiles.h"

namespace ormgradient23::batch {

namespace {

constexpr std::size_t kLongestName = [] {
  std::size_t longest = 0;
#define ORMGRADIENT23_BATCH_NAME_LENGTH(NAME, KIND, INVERTED) \
  longest = sizeof #NAME - 1 > longest ? sizeof #NAME - 1 : longest;
  ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BATCH_NAME_LENGTH)
#undef ORMGRADIENT23_BATCH_NAME_LENGTH
  return longest;
}();

struct Resolved {
  Profile profile;
  GradientFunc scalar;
};

// The name as getGradientFuncDefs resolves it. Every gradient name is ASCII, and UTF-8 writes an
// ASCII character as that byte and every other character with bytes above 0x7f: so a byte above
// 0x7f is a character that no gradient name has, or no UTF-8 at all, and a miss either way, and
// the other bytes are the wide characters themselves. A name longer than the longest gradient name
// is a miss too, which the buffer's size decides without reading further.
int resolve(const char* name, int shifted, Resolved& resolved) noexcept {
  if (name == nullptr || *name == '\0') return ORMGRADIENT23_BATCH_NO_NAME;
  wchar_t wide[kLongestName + 1];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    const auto byte = static_cast<unsigned char>(name[length]);
    if (byte > 0x7f || length == kLongestName) return ORMGRADIENT23_BATCH_UNKNOWN_NAME;
    wide[length] = static_cast<wchar_t>(byte);
  }
  wide[length] = L'\0';

  GradientFunc plain;
  GradientFunc shiftedProfile;
  if (!getGradientFuncDefs(wide, plain, shiftedProfile)) return ORMGRADIENT23_BATCH_UNKNOWN_NAME;
  // The pair the registry gave, in the list: its position numbers the profiles.
  const GradientFunc pairs[][2] = {
#define ORMGRADIENT23_BATCH_PAIR(NAME, KIND, INVERTED) {NAME, NAME##SHIFTED},
      ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_BATCH_PAIR)
#undef ORMGRADIENT23_BATCH_PAIR
  };
  for (std::size_t k = 0; k < sizeof pairs / sizeof pairs[0]; ++k) {
    if (pairs[k][0] == plain && pairs[k][1] == shiftedProfile) {
      resolved.profile = static_cast<Profile>(2 * k + (shifted != 0 ? 1 : 0));
      resolved.scalar = shifted != 0 ? shiftedProfile : plain;
      return ORMGRADIENT23_BATCH_OK;
    }
  }
  return ORMGRADIENT23_BATCH_UNKNOWN_NAME;
}

constexpr std::size_t kMostValues = SIZE_MAX / sizeof(double);

}  // namespace

int evaluate(const Target& target, const char* name, int shifted, const float* x, const float* y,
             double* out, std::size_t n) noexcept {
  Resolved resolved;
  if (const int result = resolve(name, shifted, resolved); result != ORMGRADIENT23_BATCH_OK)
    return result;
  if (n > kMostValues) return ORMGRADIENT23_BATCH_TOO_LARGE;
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
  if (width != 0 && height > kMostValues / width) return ORMGRADIENT23_BATCH_TOO_LARGE;
  if (width == 0 || height == 0) return ORMGRADIENT23_BATCH_OK;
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

int ORMGRADIENT23_BATCH_CALL ormgradient23_evaluate_grid(const char* name, int shifted,
                                                         const float* xs, std::size_t width,
                                                         const float* ys, std::size_t height,
                                                         double* out) noexcept {
  using namespace ormgradient23::batch;
  return evaluateGrid(widestTarget(), name, shifted, xs, width, ys, height, out);
}
