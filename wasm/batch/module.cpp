// A WebAssembly module of the batch library's kernels on SIMD128 beside the scalar profiles, for
// the Node test (batch.test.js): both over the same arrays in the module's memory. It imports
// nothing, like the package's module.
#include <cstddef>
#include <cstdlib>

#include "gradient_list.h"
#include "gradient_names.h"
#include "gradient_profiles.h"
#include "ormgradient23_batch.h"
#include "targets.h"

#define ORMGRADIENT23_WASM_EXPORT(name) extern "C" __attribute__((export_name(name)))

ORMGRADIENT23_WASM_EXPORT("allocate") void* allocate(std::size_t bytes) {
  return std::malloc(bytes);
}

ORMGRADIENT23_WASM_EXPORT("release") void release(void* block) {
  std::free(block);
}

// The name of the target the batch calls take, NUL-terminated.
ORMGRADIENT23_WASM_EXPORT("target") const char* target() {
  return ormgradient23::batch::widestTarget().name;
}

ORMGRADIENT23_WASM_EXPORT("evaluate")
int evaluate(const char* name, int shifted, const float* x, const float* y, double* out,
             std::size_t n) {
  return ormgradient23_evaluate(name, shifted, x, y, out, n);
}

ORMGRADIENT23_WASM_EXPORT("evaluate_grid")
int evaluateGrid(const char* name, int shifted, const float* xs, std::size_t width, const float* ys,
                 std::size_t height, double* out) {
  return ormgradient23_evaluate_grid(name, shifted, xs, width, ys, height, out);
}

namespace {

// The scalar profile that getGradientFuncDefs gives for name; false on a miss.
bool scalarProfile(const char* name, int shifted, GradientFunc& profile) {
  const int index = ormgradient23::gradientIndex(name);
  if (index < 0) return false;
#define ORMGRADIENT23_PAIR(NAME, KIND, INVERTED) {NAME, NAME##SHIFTED},
  const GradientFunc pairs[][2] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_PAIR)};
#undef ORMGRADIENT23_PAIR
  profile = pairs[index][shifted != 0 ? 1 : 0];
  return true;
}

}  // namespace

// The scalar profile at each point; false on a miss.
ORMGRADIENT23_WASM_EXPORT("scalar")
bool scalar(const char* name, int shifted, const float* x, const float* y, double* out,
            std::size_t n) {
  GradientFunc f;
  if (!scalarProfile(name, shifted, f)) return false;
  for (std::size_t i = 0; i < n; ++i) out[i] = f(x[i], y[i]);
  return true;
}

// The scalar profile over a grid, as a host without the batch library loops over it:
// out[j * width + i] = f(xs[i], ys[j]); false on a miss. The benchmark's reference.
ORMGRADIENT23_WASM_EXPORT("scalar_grid")
bool scalarGrid(const char* name, int shifted, const float* xs, std::size_t width, const float* ys,
                std::size_t height, double* out) {
  GradientFunc f;
  if (!scalarProfile(name, shifted, f)) return false;
  for (std::size_t j = 0; j < height; ++j)
    for (std::size_t i = 0; i < width; ++i) out[j * width + i] = f(xs[i], ys[j]);
  return true;
}

// As in the package's module: no JavaScript runtime to tell of the memory's growth.
extern "C" void emscripten_notify_memory_growth(std::size_t) {}
