// The WebAssembly module: the eighteen profiles under their own names, the lookup over the
// module's 32-bit wide characters, a batch render with the ormgradient tool's sampling and
// rounding, and the library's sine and cosine for the determinism record. It imports nothing, so
// a few lines over WebAssembly.instantiate load it in Node and in browsers alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gradient_list.h"
#include "gradient_profiles.h"
#include "levels.h"
#include "picture.h"
#include "sampling.h"
#include "trig.h"

#define ORMGRADIENT23_WASM_EXPORT(name) extern "C" __attribute__((export_name(name)))

// C++ names cannot be exported as they are: each profile is exported through a function of C
// linkage that carries the profile's own name in the module.
#define ORMGRADIENT23_WASM_PROFILE(name)                                    \
  ORMGRADIENT23_WASM_EXPORT(#name) double export_##name(float x, float y) { \
    return name(x, y);                                                      \
  }

#define ORMGRADIENT23_WASM_PROFILES(NAME, KIND, INVERTED) \
  ORMGRADIENT23_WASM_PROFILE(NAME)                        \
  ORMGRADIENT23_WASM_PROFILE(NAME##SHIFTED)
ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_WASM_PROFILES)
#undef ORMGRADIENT23_WASM_PROFILES

namespace {

// The profiles as the module's callers number them: the gradients in lookup order, plain 2k and
// shifted 2k + 1.
#define ORMGRADIENT23_PAIR(NAME, KIND, INVERTED) NAME, NAME##SHIFTED,
constexpr GradientFunc profiles[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_PAIR)};
#undef ORMGRADIENT23_PAIR
constexpr int profileCount = sizeof profiles / sizeof profiles[0];

}  // namespace

ORMGRADIENT23_WASM_EXPORT("allocate") void* allocate(std::size_t bytes) {
  return std::malloc(bytes);
}

ORMGRADIENT23_WASM_EXPORT("release") void release(void* block) {
  std::free(block);
}

// The number 2k of the plain profile that getGradientFuncDefs gives for name, -1 on a miss.
ORMGRADIENT23_WASM_EXPORT("lookup") int lookup(const wchar_t* name) {
  GradientFunc plain;
  GradientFunc shifted;
  if (!getGradientFuncDefs(name, plain, shifted)) return -1;
  for (int k = 0; k < profileCount; k += 2)
    if (profiles[k] == plain && profiles[k + 1] == shifted) return k;
  return -1;
}

// Renders profile number `profile` over the window, row by row from the top, as the tool does:
// each value, its level at `depth` (one byte or one native 16-bit word a pixel) and its 8-bit
// grey as RGBA with alpha 255. The caller has checked the arguments.
ORMGRADIENT23_WASM_EXPORT("render")
void render(int profile, int width, int height, double x0, double y0, double x1, double y1,
            int depth, double* values, void* levels, std::uint8_t* rgba) {
  const GradientFunc f = profiles[profile];
  const ormgradient::Window window{x0, y0, x1, y1};
  auto* levels8 = static_cast<std::uint8_t*>(levels);
  auto* levels16 = static_cast<std::uint16_t*>(levels);
  std::size_t pixel = 0;
  for (int row = 0; row < height; ++row) {
    const float y = ormgradient::sampleY(window, height, row);
    for (int column = 0; column < width; ++column, ++pixel) {
      const double value = f(ormgradient::sampleX(window, width, column), y);
      values[pixel] = value;
      const std::uint16_t level = ormgradient::level(value, depth);
      if (depth == 16)
        levels16[pixel] = level;
      else
        levels8[pixel] = static_cast<std::uint8_t>(level);
      const auto grey =
          static_cast<std::uint8_t>(depth == 8 ? level : ormgradient::level(value, 8));
      std::uint8_t* out = rgba + 4 * pixel;
      out[0] = grey;
      out[1] = grey;
      out[2] = grey;
      out[3] = 255;
    }
  }
}

// Whether the bounds make a window the tool renders.
ORMGRADIENT23_WASM_EXPORT("hasArea") int hasArea(double x0, double y0, double x1, double y1) {
  return ormgradient::hasArea(ormgradient::Window{x0, y0, x1, y1});
}

ORMGRADIENT23_WASM_EXPORT("sine") double exportSine(double a) {
  return ormgradient23::math::sine(a);
}

ORMGRADIENT23_WASM_EXPORT("cosine") double exportCosine(double a) {
  return ormgradient23::math::cosine(a);
}

// Emscripten's sbrk reports each growth of the memory to a JavaScript runtime this module does
// not have; a caller that keeps views of the memory makes them again after each call instead.
extern "C" void emscripten_notify_memory_growth(std::size_t) {}
