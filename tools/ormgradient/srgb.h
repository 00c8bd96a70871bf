// The sRGB transfer function of IEC 61966-2-1, both ways, on components in [0, 1].
#ifndef ORMGRADIENT_SRGB_H
#define ORMGRADIENT_SRGB_H

namespace ormgradient {

// c / 12.92 up to 0.04045, else pow((c + 0.055) / 1.055, 2.4).
double srgbToLinear(double encoded);
// 12.92 l up to 0.0031308, else 1.055 pow(l, 1 / 2.4) - 0.055.
double linearToSrgb(double linear);

}  // namespace ormgradient

#endif
