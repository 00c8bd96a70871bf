// The exported functions' work on a given target: the checks of the arguments, the name's
// resolution and the call of the target's kernel. The exports take the widest target; the tests
// take each in turn.
#ifndef ORMGRADIENT23_BATCH_EVALUATE_H
#define ORMGRADIENT23_BATCH_EVALUATE_H

#include <cstddef>

#include "targets.h"

namespace ormgradient23::batch {

int evaluate(const Target& target, const char* name, int shifted, const float* x, const float* y,
             double* out, std::size_t n) noexcept;

int evaluateGrid(const Target& target, const char* name, int shifted, const float* xs,
                 std::size_t width, const float* ys, std::size_t height, double* out) noexcept;

}  // namespace ormgradient23::batch

#endif
