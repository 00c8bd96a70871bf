// The CSS writer: linear-gradient(to right in SPACE, ...) across the box for an axial profile,
// radial-gradient(ellipse RX RY at CX CY in SPACE, ...) for a radial one, every length a
// percentage of the box so that it scales with it; each colour in the space's own CSS form, so
// that nothing is clipped to a gamut before the mix.
#include <cmath>
#include <string>

#include "browser_gradient.h"
#include "colour/spaces.h"
#include "gradient_layout.h"
#include "written_number.h"

namespace ormgradient::css {
namespace {

using colour::Space;

// A colour as written, and how far each component and alpha reads back from the colour meant.
struct WrittenColour {
  std::string text;
  double componentError[3];
  double alphaError;
};

WrittenColour writtenColour(Space space, const StopColour& colour, bool withAlpha, int digits) {
  WrittenColour w{};
  const int hue = colour::hueIndex(space);
  std::string parts[3];
  for (int k = 0; k < 3; ++k) {
    double c = colour.components[k];
    if (k == hue) {
      c = std::fmod(c, 360.0);
      if (c < 0) c += 360;
    }
    const WrittenNumber n = writtenNumber(c, digits);
    parts[k] = n.text;
    w.componentError[k] = std::fabs(n.value - c);
  }
  // hsl() and hwb() write their second and third components as percentages, as they hold them.
  const bool percentages = space == Space::hsl || space == Space::hwb;
  const char* unit = percentages ? "%" : "";
  std::string body = parts[0] + " " + parts[1] + unit + " " + parts[2] + unit;
  if (withAlpha) {
    const WrittenNumber a = writtenNumber(colour.alpha, digits);
    body += " / " + a.text;
    w.alphaError = std::fabs(a.value - colour.alpha);
  }
  switch (space) {
    case Space::lab:
    case Space::lch:
    case Space::oklab:
    case Space::oklch:
    case Space::hsl:
    case Space::hwb:
      w.text = std::string(colour::spaceName(space)) + "(" + body + ")";
      break;
    default:
      w.text = "color(" + std::string(colour::spaceName(space)) + " " + body + ")";
      break;
  }
  return w;
}

struct WrittenPercentage {
  std::string text;
  double error;  // as a fraction
};

WrittenPercentage percentage(double fraction, int digits) {
  const WrittenNumber n = writtenNumber(fraction * 100, digits);
  return {n.text + "%", std::fabs(n.value / 100 - fraction)};
}

// The most a piece's stops' rounded colours move a shown channel, alpha's move added, in levels:
// the browser mixes the stops premultiplied, so a component's move is carried by the stops'
// alpha and alpha's by the components (docs/css.md).
double colourCost(const Piece& piece, const WrittenColour& a, const WrittenColour& b, int hue) {
  const double alphaError = std::max(a.alphaError, b.alphaError);
  double worst = 0;
  for (int k = 0; k < 3; ++k) {
    double channel = 2 * alphaError;
    for (int j = 0; j < 3; ++j) {
      const double e = std::max(a.componentError[j], b.componentError[j]);
      const double moved = j == hue
                               ? piece.largestAlpha * e
                               : piece.largestAlpha * e +
                                     2 * piece.largestComponent[j] * alphaError + e * alphaError;
      channel += piece.sensitivity[k][j] * moved;
    }
    worst = std::max(worst, channel);
  }
  return 255 * worst;
}

struct Attempt {
  std::string text;
  Rounding rounding;
};

Attempt write(const Layout& layout, int digits) {
  const Space space = layout.colours.space();
  const bool withAlpha = !layout.colours.opaque();
  const int hue = colour::hueIndex(space);
  // The outside colour, of a box outside the shape or of the cut's layer: the rounding of its
  // numbers is all its error.
  const WrittenColour outside = writtenColour(space, layout.outside, withAlpha, digits);
  const double outsideCost =
      colourCost(constantPiece(layout.colours, layout.outside), outside, outside, hue);
  const Rounding outsideRounding{outsideCost, outsideCost <= layout.roundingBudget};
  if (layout.solid)
    return {"linear-gradient(" + outside.text + ", " + outside.text + ")", outsideRounding};
  const ProfilePath& path = layout.path;
  const Placement& placement = layout.placement;
  std::string text;
  if (layout.cutShown) {
    const std::string& c = outside.text;
    const std::string at = percentage(path.cut(), digits).text;
    text = path.cutBelow()
               ? "linear-gradient(to bottom, transparent " + at + ", " + c + " " + at + ")"
               : "linear-gradient(to bottom, " + c + " " + at + ", transparent " + at + ")";
    text += ", ";
  }
  double geometry[2] = {0, 0};
  if (path.radial()) {
    const Ellipse& e = path.ellipse();
    const WrittenPercentage rx = percentage(e.rx, digits), ry = percentage(e.ry, digits);
    const WrittenPercentage cx = percentage(e.cx, digits), cy = percentage(e.cy, digits);
    text += "radial-gradient(ellipse " + rx.text + " " + ry.text + " at " + cx.text + " " + cy.text;
    // How far t moves where the centre and radii read back rounded: by at most
    // |dcx| / rx + |dcy| / ry + t (|drx| / rx + |dry| / ry).
    geometry[0] = cx.error / e.rx + cy.error / e.ry;
    geometry[1] = rx.error / e.rx + ry.error / e.ry;
  } else {
    text += "linear-gradient(to right";
  }
  text += " in " + std::string(colour::spaceName(space));
  std::vector<WrittenColour> colours;
  std::vector<double> positionErrors;
  for (const PlacedStop& stop : placement.stops) {
    colours.push_back(writtenColour(space, stop.colour, withAlpha, digits));
    const WrittenPercentage at = percentage(stop.position, digits);
    text += ", " + colours.back().text + " " + at.text;
    positionErrors.push_back(at.error + geometry[0] + stop.position * geometry[1]);
  }
  text += ")";
  Rounding rounding = roundingOf(
      layout, [&](std::size_t k) { return positionErrors[k]; },
      [&](std::size_t k) {
        return colourCost(placement.pieces[k], colours[k], colours[k + 1], hue);
      });
  if (layout.cutShown) {
    rounding.largest = std::max(rounding.largest, outsideRounding.largest);
    rounding.withinBudget = rounding.withinBudget && outsideRounding.withinBudget;
  }
  return {text, rounding};
}

}  // namespace

colour::Parsed<BrowserGradient> cssGradient(const GradientRequest& request) {
  Layout layout;
  std::string error;
  if (!layOut(request, Target::css, layout, error)) return {{}, error};
  for (int digits = 6; digits <= 17; ++digits) {
    const Attempt a = write(layout, digits);
    if (!a.rounding.withinBudget) continue;
    const int stops =
        layout.solid ? 2
                     : static_cast<int>(layout.placement.stops.size()) + (layout.cutShown ? 2 : 0);
    return {{a.text, stops, a.rounding.largest}, ""};
  }
  return {{}, "the gradient's numbers cannot be written precisely enough for the error allowed"};
}

}  // namespace ormgradient::css
