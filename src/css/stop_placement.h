// Where the stops of a browser gradient go, and what each stretch between two of them costs: a
// stop wherever the tool's colour rule changes along the line (the profile's value crosses one of
// the ramp's positions, 0 or 1), at every kink of the profile and at the rim, and between them as
// few as keep the computed bound (docs/css.md) within the budget, each stretch the widest that
// does.
#ifndef ORMGRADIENT_CSS_STOP_PLACEMENT_H
#define ORMGRADIENT_CSS_STOP_PLACEMENT_H

#include <string>
#include <vector>

#include "profile_path.h"
#include "value_colours.h"

namespace ormgradient::css {

// How the browser mixes between two stops: in the space of the mix, premultiplied (CSS), or in
// sRGB, premultiplied or not, as SVG 1.1 renderers do.
enum class Target { css, svg };

struct PlacedStop {
  double position;  // p or t along the line (profile_path.h)
  StopColour colour;
};

// The stretch between two neighbouring stops, and what the rounding of their written numbers
// can cost there.
struct Piece {
  // The bound of the largest channel error, in levels, before the written numbers are rounded:
  // of the interpolation and of the tool's float steps.
  double error;
  // How fast the shown colour can change per unit of position (0 to 1 a channel, premultiplied,
  // with alpha's own change added), for the positions' rounding.
  double shownSlope;
  // For CSS: the most that each sRGB channel k changes per unit of component j in the space of
  // the mix, the largest alpha and the largest magnitude of each component there.
  double sensitivity[3][3];
  double largestAlpha;
  double largestComponent[3];
};

struct Placement {
  std::vector<PlacedStop> stops;
  std::vector<Piece> pieces;  // pieces[k] between stops[k] and stops[k + 1]
};

// A piece of one colour: what the rounding of its numbers costs.
Piece constantPiece(const ValueColours& colours, const StopColour& colour);

// Stops over the range of positions, each piece's error at most budget levels; false, with the
// reason, where that cannot be done within limit stops.
bool placeStops(const ProfilePath& path, const ValueColours& colours, Interval range, Target target,
                double budget, std::size_t limit, Placement& placement, std::string& error);

}  // namespace ormgradient::css

#endif
