// The colour spaces of CSS Color Level 4 and the conversions between them, with the matrices and
// transfer functions of its section 18 ("Sample code for color conversions"); docs/colour.md
// gives the source of each constant.
#ifndef ORMGRADIENT_COLOUR_SPACES_H
#define ORMGRADIENT_COLOUR_SPACES_H

#include "colour.h"

namespace ormgradient::colour {

// The component that is a hue (0 for hsl and hwb, 2 for lch and oklch), or -1.
int hueIndex(Space space);

// Components of one space in another. Each space is defined from one nearer XYZ D65 (hsl from
// sRGB, sRGB from linear sRGB, lch from Lab, Lab from XYZ D50, ...); a conversion goes up from
// the source to the nearest space both share and down to the target, so that sRGB to hsl never
// passes through XYZ. No component may be NaN. A hue comes out in [0, 360), or NaN where the
// colour has none (an sRGB grey in hsl or hwb).
void convert(Space from, const double in[3], Space to, double out[3]);

// The colour in another space as CSS Color 4 (12.2, 12.4) prepares it for a mix: missing
// components take 0 for the arithmetic; one with an analogue in the target (red and X, lightness,
// chroma and saturation, hue, Lab's and Oklab's a and b) leaves that analogue missing; and a hue
// that is powerless (no chroma, no saturation, white plus black at least 100) is missing, in a
// colour converted or written in the target space; hwb's whiteness and blackness beyond 100
// between them are scaled to add up to 100, the same grey.
Colour convertForMix(const Colour& colour, Space to);

// The sRGB transfer function of IEC 61966-2-1 as CSS extends it to all reals (odd about 0):
// |c| / 12.92 up to |c| = 0.04045, else ((|c| + 0.055) / 1.055)^2.4, with c's sign; and back,
// 12.92 l up to |l| = 0.0031308, else 1.055 |l|^(1/2.4) - 0.055, with l's sign.
double srgbToLinear(double encoded);
double linearToSrgb(double linear);

// The steps that take components of a space to what an sRGB display takes: linear-light sRGB,
// or gamma-encoded sRGB for srgb, hsl and hwb, whose conversions give it directly. The ramp
// finds them once and applies them to every pixel. Components may leave the sRGB gamut.
struct DisplayPath {
  void (*steps[4])(const double[3], double[3]);
  int count;
  bool linear;
};
DisplayPath displayPath(Space space);
void toDisplay(const DisplayPath& path, const double in[3], double out[3]);

}  // namespace ormgradient::colour

#endif
