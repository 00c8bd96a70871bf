// What the CSS and the SVG writer share: the request checked, the profile along its line, which
// positions the box shows, whether CURVEDSHIFTED's cut needs a layer of its own, and the cost of
// the written numbers' rounding.
#ifndef ORMGRADIENT_CSS_GRADIENT_LAYOUT_H
#define ORMGRADIENT_CSS_GRADIENT_LAYOUT_H

#include <string>
#include <vector>

#include "browser_gradient.h"
#include "profile_path.h"
#include "stop_placement.h"
#include "value_colours.h"

namespace ormgradient::css {

// More stops than this are refused: a window over hundreds of the sine's periods, or an error
// allowed so small that the stops would outnumber any picture's pixels.
inline constexpr std::size_t kStopLimit = 100000;

struct Layout {
  ProfilePath path;
  ValueColours colours;
  // Every point the box shows lies outside a radial shape (or is cut off): one colour.
  bool solid = false;
  Interval range{0, 1};  // the positions shown
  // CURVEDSHIFTED's cut crosses its shape within the box: the part cut off is a layer of the
  // outside colour over the gradient, or beside it.
  bool cutShown = false;
  StopColour outside{};
  // Of the error allowed: what the rounding of the written numbers may take, and the rest, which
  // the stops are placed within.
  double roundingBudget = 0, placementBudget = 0;
  Placement placement;
};

// The layout and the stops, or false with the reason for refusing the request.
bool layOut(const GradientRequest& request, Target target, Layout& layout, std::string& error);

// The written numbers' cost on each piece, in levels, from how far each stop's position
// (positionError, along the line, with the geometry's rounding as it moves t at the piece's far
// end, geometryError) and colour (colourError: a function of the piece's two stops and the piece)
// read back from the values meant. The largest piece's total error, rounding included, and
// whether every piece's rounding is within the budget.
struct Rounding {
  double largest;
  bool withinBudget;
};
template <class PositionError, class ColourError>
Rounding roundingOf(const Layout& layout, PositionError positionError, ColourError colourError) {
  const std::vector<Piece>& pieces = layout.placement.pieces;
  Rounding r{0, true};
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    // A position moved moves the colour of the pieces on both sides; the moves of the two ends
    // add.
    double slope = pieces[k].shownSlope;
    if (k > 0) slope = std::max(slope, pieces[k - 1].shownSlope);
    if (k + 1 < pieces.size()) slope = std::max(slope, pieces[k + 1].shownSlope);
    const double moved = std::max(positionError(k), positionError(k + 1));
    const double cost = 255 * 2 * slope * moved + colourError(k);
    r.withinBudget = r.withinBudget && cost <= layout.roundingBudget;
    r.largest = std::max(r.largest, pieces[k].error + cost);
  }
  return r;
}

}  // namespace ormgradient::css

#endif
