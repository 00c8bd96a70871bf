// The profiles and their sine and cosine promise the same bits on every build. These checks stop a
// build whose flags would silently change them: the project's compile options set the flags, this
// file refuses the rest.
#ifndef ORMGRADIENT23_STRICT_FLOAT_H
#define ORMGRADIENT23_STRICT_FLOAT_H

#include <cfloat>

#if defined(__FAST_MATH__)
#error "the profiles and their sine and cosine must not be built with fast-math"
#endif

// 0 means every operation rounds to its own type; x87 code evaluates floats in 80-bit registers.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
#error "float and double must be evaluated in their own precision (SSE2 on 32-bit x86)"
#endif

#endif
