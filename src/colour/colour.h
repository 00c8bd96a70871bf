// Colours as CSS Color Level 4 writes them: the spaces, a colour in one of them, and the parser.
// Errors are values, not exceptions, so that hosts built without exceptions (the WebAssembly
// module) and hosts that translate them (a Python extension) can use the same calls.
#ifndef ORMGRADIENT_COLOUR_COLOUR_H
#define ORMGRADIENT_COLOUR_COLOUR_H

#include <string>
#include <string_view>

namespace ormgradient::colour {

// Each space's components, in the units CSS writes them in:
//   srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020: red, green, blue, 1 = full
//   xyz-d50, xyz-d65: X, Y, Z, Y = 1 for the white
//   lab: L in [0, 100], a, b;  lch: L, C, hue in degrees
//   oklab: L in [0, 1], a, b;  oklch: L, C, hue in degrees
//   hsl: hue in degrees, saturation and lightness in [0, 100];  hwb: hue, whiteness, blackness
enum class Space {
  srgb,
  srgbLinear,
  displayP3,
  a98Rgb,
  prophotoRgb,
  rec2020,
  xyzD50,
  xyzD65,
  lab,
  lch,
  oklab,
  oklch,
  hsl,
  hwb,
};

// The name CSS gives the space (for color() and "in SPACE"), e.g. "display-p3".
std::string_view spaceName(Space space);

// A colour as written: its space, three components and alpha in [0, 1]. A component or alpha
// written as none is missing, held as a NaN, which the mix replaces by the other colour's.
struct Colour {
  Space space;
  double components[3];
  double alpha;
  // Written as hex, a name, transparent, rgb(), hsl() or hwb() without a none: CSS mixes
  // gradients of such colours alone in sRGB, and all others in Oklab.
  bool legacy;
};

// A parse's value, or its error: a one-line message saying what was expected.
template <typename T>
struct Parsed {
  T value{};
  std::string error;  // empty on success
  explicit operator bool() const { return error.empty(); }
};

// One colour: #rgb, #rgba, #rrggbb, #rrggbbaa; a named colour or transparent in any case;
// rgb(), rgba(), hsl(), hsla() in the comma and the space syntax; hwb(), lab(), lch(), oklab(),
// oklch(); color() with a predefined space. Leading and trailing white space is ignored.
Parsed<Colour> parseColour(std::string_view text);

}  // namespace ormgradient::colour

#endif
