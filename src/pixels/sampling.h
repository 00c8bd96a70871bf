// Where each pixel samples the profile: the same rule for the tool's pictures and for every other
// renderer of the library that must give the tool's pixels.
#ifndef ORMGRADIENT_SAMPLING_H
#define ORMGRADIENT_SAMPLING_H

#include "picture.h"

namespace ormgradient {

// Pixel (i, j), column i from the left and row j from the top, samples the centre of its cell,
// computed in double and rounded once to float; y grows upwards.
float sampleX(const Window& window, int width, int column);
float sampleY(const Window& window, int height, int row);

}  // namespace ormgradient

#endif
