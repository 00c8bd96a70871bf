#include "gradient_layout.h"

#include <algorithm>
#include <cmath>

#include "gradient_names.h"

namespace ormgradient::css {
namespace {

bool sameShownColour(const StopColour& a, const StopColour& b) {
  for (int k = 0; k < 3; ++k)
    if (a.components[k] != b.components[k]) return false;
  return a.alpha == b.alpha;
}

// Stops at either end that repeat their neighbour's colour change nothing: CSS and SVG extend
// the first and the last colour beyond the line.
void dropRepeatsAtTheEnds(Placement& p) {
  while (p.stops.size() > 2 && sameShownColour(p.stops.back().colour, p.stops.end()[-2].colour)) {
    p.stops.pop_back();
    p.pieces.pop_back();
  }
  while (p.stops.size() > 2 && sameShownColour(p.stops[0].colour, p.stops[1].colour)) {
    p.stops.erase(p.stops.begin());
    p.pieces.erase(p.pieces.begin());
  }
}

// A stop between two of its own colour changes nothing either: the browser mixes the same
// colour on both sides, and the piece that takes the two pieces' place keeps the larger of their
// errors and of what their rounding can cost.
void dropRepeatsWithin(Placement& p) {
  for (std::size_t k = 1; k + 1 < p.stops.size();) {
    const StopColour& c = p.stops[k].colour;
    if (!sameShownColour(p.stops[k - 1].colour, c) || !sameShownColour(c, p.stops[k + 1].colour) ||
        p.stops[k - 1].position == p.stops[k].position ||
        p.stops[k].position == p.stops[k + 1].position) {
      ++k;
      continue;
    }
    Piece& kept = p.pieces[k - 1];
    const Piece& gone = p.pieces[k];
    kept.error = std::max(kept.error, gone.error);
    kept.shownSlope = std::max(kept.shownSlope, gone.shownSlope);
    kept.largestAlpha = std::max(kept.largestAlpha, gone.largestAlpha);
    for (int j = 0; j < 3; ++j) {
      kept.largestComponent[j] = std::max(kept.largestComponent[j], gone.largestComponent[j]);
      for (int i = 0; i < 3; ++i)
        kept.sensitivity[i][j] = std::max(kept.sensitivity[i][j], gone.sensitivity[i][j]);
    }
    p.pieces.erase(p.pieces.begin() + static_cast<std::ptrdiff_t>(k));
    p.stops.erase(p.stops.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

}  // namespace

bool layOut(const GradientRequest& request, Target target, Layout& layout, std::string& error) {
  if (!(request.maxError >= kSmallestMaxError) || !std::isfinite(request.maxError)) {
    error = "the largest error must be a finite number of levels, at least 0.01";
    return false;
  }
  if (request.gradient < 0 || request.gradient >= ormgradient23::kGradientCount ||
      !hasArea(request.window)) {
    error = "no such gradient, or a window without an area";
    return false;
  }
  layout.path = ProfilePath(request.gradient, request.shifted, request.window);
  layout.colours = ValueColours(request.colours);
  layout.roundingBudget = std::min(0.01, request.maxError / 50);
  layout.placementBudget = request.maxError - layout.roundingBudget;
  const ProfilePath& path = layout.path;
  if (path.radial()) {
    const ValueColours& colours = layout.colours;
    layout.outside = colours.colourAt(colours.stretchOf(path.outside()), path.outside());
    const Ellipse& ellipse = path.ellipse();
    // The part of the box that the gradient itself shows: all of it, or where the cut's layer
    // covers the rest, the part above (or below) the cut.
    double top = 0, bottom = 1;
    if (!std::isnan(path.cut())) {
      const double cut = std::clamp(path.cut(), 0.0, 1.0);
      const double offTop = path.cutBelow() ? cut : 0.0, offBottom = path.cutBelow() ? 1.0 : cut;
      layout.cutShown = offTop < offBottom && ellipse.reach(0, 1, offTop, offBottom).lo < 1;
      if (layout.cutShown) (path.cutBelow() ? bottom : top) = cut;
    }
    if (layout.cutShown && target == Target::css && layout.outside.alpha < 1) {
      error =
          "CURVEDSHIFTED's cut crosses its shape in this window, and its outside colour is "
          "translucent: layered CSS gradients cannot cut a translucent shape off (the SVG "
          "can)";
      return false;
    }
    layout.solid = !(top < bottom);
    if (!layout.solid) {
      layout.range = ellipse.reach(0, 1, top, bottom);
      layout.solid = layout.range.lo >= 1;
    }
  }
  if (layout.solid) return true;
  if (!placeStops(path, layout.colours, layout.range, target, layout.placementBudget, kStopLimit,
                  layout.placement, error))
    return false;
  dropRepeatsWithin(layout.placement);
  dropRepeatsAtTheEnds(layout.placement);
  return true;
}

}  // namespace ormgradient::css
