// Colours as CSS writes them: #rgb, #rgba, #rrggbb, #rrggbbaa, the named colours and
// transparent.
#ifndef ORMGRADIENT_COLOUR_H
#define ORMGRADIENT_COLOUR_H

#include <string>

namespace ormgradient {

// sRGB components and alpha in [0, 1], each the 8-bit value of its text divided by 255.
struct Colour {
  double red, green, blue, alpha;
};

// Hex digits in either case, names in any case; throws UsageError naming the text otherwise.
Colour parseColour(const std::string& text);

}  // namespace ormgradient

#endif
