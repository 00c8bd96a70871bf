// The colour library's way from a space's components to what an sRGB display takes
// (colour::displayPath and, where the path ends in linear light, the sRGB encoding), on jets: the
// derivatives of a colour mixed in that space along a gradient, for the export's bounds. The
// values are the library's (display_jets_test holds them to colour::toDisplay); the derivatives
// are each step's own, by the chain rule.
#ifndef ORMGRADIENT_CSS_DISPLAY_JETS_H
#define ORMGRADIENT_CSS_DISPLAY_JETS_H

#include "colour/colour.h"
#include "jet.h"

namespace ormgradient::css {

// in: the three components in the space, in its units (a hue in degrees, as mixed); out: red,
// green and blue, gamma-encoded, not clipped.
void displayJets(colour::Space space, const Jet in[3], Jet out[3]);

}  // namespace ormgradient::css

#endif
