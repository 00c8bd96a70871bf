/*
 * Maps pixel indices to cell centres: four columns across 0 to 1 sample 0.125, 0.375, 0.625 and
 * 0.875.
 */
#include "sampling.h"

namespace ormgradient {

float sampleX(const Window& window, int width, int column) {
  return static_cast<float>(window.x0 + (column + 0.5) * (window.x1 - window.x0) / width);
}

float sampleY(const Window& window, int height, int row) {
  return static_cast<float>(window.y1 - (row + 0.5) * (window.y1 - window.y0) / height);
}

}  // namespace ormgradient
