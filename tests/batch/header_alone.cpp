// The batch header must compile on its own as C++ too, warning-free, from C++11 on.
#include "ormgradient23_batch.h"

int headerAloneEvaluate(const float* x, const float* y, double* out, size_t n) noexcept {
  return ormgradient23_evaluate("LINEAR", 0, x, y, out, n) == ORMGRADIENT23_BATCH_OK ? 0 : 1;
}
