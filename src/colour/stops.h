// Colour stops as a gradient's list writes them: colours with optional positions.
#ifndef ORMGRADIENT_COLOUR_STOPS_H
#define ORMGRADIENT_COLOUR_STOPS_H

#include <string_view>
#include <vector>

#include "colour.h"

namespace ormgradient::colour {

struct ColourStop {
  Colour colour;
  double position;
};

// "C0,C1[,...]", white space allowed around each stop, each stop a colour (parseColour; the
// commas inside its parentheses are its own) with an optional "@P", P in [0, 1] and never less
// than the position before it. A stop without a position takes 0 if first, 1 if last, and
// otherwise its share of the way between the positioned stops on either side. An error names
// the stop and says what was expected.
Parsed<std::vector<ColourStop>> parseColourStops(std::string_view text);

}  // namespace ormgradient::colour

#endif
