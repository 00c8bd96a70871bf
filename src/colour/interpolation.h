// The space a gradient mixes its stops in, and the way a hue goes round: CSS Color 4, section 12,
// as CSS Images 4 applies it to gradients.
#ifndef ORMGRADIENT_COLOUR_INTERPOLATION_H
#define ORMGRADIENT_COLOUR_INTERPOLATION_H

#include <string_view>
#include <vector>

#include "colour.h"

namespace ormgradient::colour {

enum class HueMethod { shorter, longer, increasing, decreasing };

struct Interpolation {
  Space space;
  HueMethod hue;  // only for a space with a hue
};

// "SPACE" or "SPACE METHOD hue", SPACE a name of spaceName() or linear (srgb-linear, the tool's
// name for it before CSS had one), METHOD shorter, longer, increasing or decreasing; in any case.
Parsed<Interpolation> parseInterpolation(std::string_view text);

struct ColourStop;
// CSS's choice where none is given: sRGB when every stop is a legacy colour, Oklab otherwise.
Interpolation defaultInterpolation(const std::vector<ColourStop>& stops);

// The two hues of a pair of stops, in [0, 360), made ready for a linear mix by the method:
// 360 added to one of them where the method needs it (CSS Color 4, 12.4).
void fixHues(HueMethod method, double& from, double& to);

}  // namespace ormgradient::colour

#endif
