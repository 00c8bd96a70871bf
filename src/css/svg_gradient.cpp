// The SVG writer: a standalone SVG 1.1 picture of the box, W x H user units of a pixel each, one
// rectangle filled with a linearGradient across it or a radialGradient whose circle a
// gradientTransform stretches to the ellipse; the stops in sRGB, as SVG 1.1 mixes them. Where
// CURVEDSHIFTED's cut crosses the shape, a mask keeps the gradient above the cut and a second
// rectangle, of the outside colour from the cut on, fills the rest: both edges are hard stops at
// the same offset, so each pixel shows exactly one of the two.
#include <cmath>
#include <cstdio>
#include <string>

#include "browser_gradient.h"
#include "gradient_layout.h"
#include "gradient_names.h"
#include "written_number.h"

namespace ormgradient::css {
namespace {

struct WrittenStop {
  std::string attributes;  // stop-color and, for a translucent ramp, stop-opacity
  double srgbError, alphaError;
};

WrittenStop writtenStop(const StopColour& colour, bool withAlpha, int digits,
                        const char* colourName, const char* opacityName) {
  WrittenStop w{};
  std::string rgb = "rgb(";
  for (int k = 0; k < 3; ++k) {
    const WrittenNumber n = writtenNumber(colour.srgb[k] * 100, digits);
    rgb += n.text + (k < 2 ? "%," : "%)");
    w.srgbError = std::max(w.srgbError, std::fabs(n.value / 100 - colour.srgb[k]));
  }
  w.attributes = std::string(colourName) + "=\"" + rgb + "\"";
  if (withAlpha) {
    const WrittenNumber a = writtenNumber(colour.alpha, digits);
    w.attributes += std::string(" ") + opacityName + "=\"" + a.text + "\"";
    w.alphaError = std::fabs(a.value - colour.alpha);
  }
  return w;
}

// A rounded sRGB channel moves the shown channel by its error (alpha at most 1), a rounded alpha
// by its own (the channel at most 1) and again as alpha's own move.
double colourCost(const WrittenStop& a, const WrittenStop& b) {
  const double s = std::max(a.srgbError, b.srgbError), al = std::max(a.alphaError, b.alphaError);
  return 255 * (s + 2 * al + s * al);
}

std::string attribute(const char* name, const WrittenNumber& n) {
  return std::string(" ") + name + "=\"" + n.text + "\"";
}

// The number that a written one is the negation of, as written.
std::string negated(const std::string& text) {
  if (text == "0") return text;
  return text[0] == '-' ? text.substr(1) : "-" + text;
}

std::string shown(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

struct Attempt {
  std::string text;
  Rounding rounding;
};

// The picture after its header.
Attempt write(const Layout& layout, Size size, int digits) {
  const bool withAlpha = !layout.colours.opaque();
  const double w = size.width, h = size.height;
  const std::string box = " width=\"" + std::to_string(size.width) + "\" height=\"" +
                          std::to_string(size.height) + "\"";
  const WrittenStop outside =
      writtenStop(layout.outside, withAlpha, digits, "fill", "fill-opacity");
  const double outsideCost = colourCost(outside, outside);
  std::string defs, body;
  Rounding rounding{outsideCost, outsideCost <= layout.roundingBudget};
  if (layout.solid) {
    body = "<rect" + box + " " + outside.attributes + "/>\n";
  } else {
    const ProfilePath& path = layout.path;
    const Placement& placement = layout.placement;
    double geometry[2] = {0, 0};
    if (path.radial()) {
      // The circle of radius rx W about the centre, and its y stretched by ry H / (rx W) about
      // the same centre.
      const Ellipse& e = path.ellipse();
      const WrittenNumber cx = writtenNumber(e.cx * w, digits),
                          cy = writtenNumber(e.cy * h, digits);
      const WrittenNumber r = writtenNumber(e.rx * w, digits);
      const double stretch = (e.ry * h) / (e.rx * w);
      const WrittenNumber k = writtenNumber(stretch, digits);
      defs += "<radialGradient id=\"profile\" gradientUnits=\"userSpaceOnUse\"" +
              attribute("cx", cx) + attribute("cy", cy) + attribute("r", r) +
              " gradientTransform=\"translate(" + cx.text + " " + cy.text + ") scale(1 " + k.text +
              ") translate(" + negated(cx.text) + " " + negated(cy.text) + ")\">\n";
      // t = hypot((x - cx) / r, (y - cy) / (k r)) moves by at most |dcx| / r + |dcy| / (k r) +
      // t (2 |dr| / r + |dk| / k).
      const double radius = e.rx * w;
      geometry[0] = std::fabs(cx.value - e.cx * w) / radius +
                    std::fabs(cy.value - e.cy * h) / (stretch * radius);
      geometry[1] =
          2 * std::fabs(r.value - radius) / radius + std::fabs(k.value - stretch) / stretch;
    } else {
      defs +=
          "<linearGradient id=\"profile\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
          "x2=\"" +
          std::to_string(size.width) + "\" y2=\"0\">\n";
    }
    std::vector<WrittenStop> stops;
    std::vector<double> positionErrors;
    for (const PlacedStop& stop : placement.stops) {
      stops.push_back(writtenStop(stop.colour, withAlpha, digits, "stop-color", "stop-opacity"));
      const WrittenNumber offset = writtenNumber(stop.position, digits);
      defs += "<stop offset=\"" + offset.text + "\" " + stops.back().attributes + "/>\n";
      positionErrors.push_back(std::fabs(offset.value - stop.position) + geometry[0] +
                               stop.position * geometry[1]);
    }
    defs += path.radial() ? "</radialGradient>\n" : "</linearGradient>\n";
    const Rounding r = roundingOf(
        layout, [&](std::size_t k) { return positionErrors[k]; },
        [&](std::size_t k) { return colourCost(stops[k], stops[k + 1]); });
    if (layout.cutShown) {
      const WrittenNumber at = writtenNumber(path.cut(), digits);
      const std::string offset = "offset=\"" + at.text + "\"";
      // Before the cut and from it on, top to bottom: white and black in the mask of the part
      // kept, transparent and the outside colour in the layer of the part cut off.
      const bool below = path.cutBelow();
      const std::string transparent =
          writtenStop(layout.outside, false, digits, "stop-color", "").attributes +
          " stop-opacity=\"0\"";
      const std::string coloured =
          writtenStop(layout.outside, withAlpha, digits, "stop-color", "stop-opacity").attributes;
      const std::string kept[2] = {"stop-color=\"#fff\"", "stop-color=\"#000\""};
      const std::string off[2] = {transparent, coloured};
      const auto vertical = [&](const char* id, const std::string& first, const std::string& last) {
        return std::string("<linearGradient id=\"") + id +
               "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" +
               std::to_string(size.height) + "\">\n<stop " + offset + " " + first + "/>\n<stop " +
               offset + " " + last + "/>\n</linearGradient>\n";
      };
      defs += vertical("kept", kept[below ? 0 : 1], kept[below ? 1 : 0]);
      defs += vertical("cutOff", off[below ? 0 : 1], off[below ? 1 : 0]);
      defs += "<mask id=\"keptPart\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\"" + box +
              "><rect" + box + " fill=\"url(#kept)\"/></mask>\n";
      body = "<rect" + box + " fill=\"url(#profile)\" mask=\"url(#keptPart)\"/>\n<rect" + box +
             " fill=\"url(#cutOff)\"/>\n";
      rounding = {std::max(r.largest, outsideCost), r.withinBudget && rounding.withinBudget};
    } else {
      body = "<rect" + box + " fill=\"url(#profile)\"/>\n";
      rounding = r;
    }
  }
  std::string text;
  if (!defs.empty()) text += "<defs>\n" + defs + "</defs>\n";
  text += body + "</svg>\n";
  return {text, rounding};
}

}  // namespace

colour::Parsed<BrowserGradient> svgGradient(const GradientRequest& request, Size size) {
  if (size.width < 1 || size.height < 1 || size.width > kMaxSide || size.height > kMaxSide)
    return {{}, "each side must be from 1 to " + std::to_string(kMaxSide)};
  Layout layout;
  std::string error;
  if (!layOut(request, Target::svg, layout, error)) return {{}, error};
  for (int digits = 6; digits <= 17; ++digits) {
    const Attempt a = write(layout, size, digits);
    if (!a.rounding.withinBudget) continue;
    int stops = layout.solid ? 0 : static_cast<int>(layout.placement.stops.size());
    if (layout.cutShown) stops += 2;
    // The header says what the picture shows and the bound it keeps.
    const Window& window = request.window;
    char bound[32];
    std::snprintf(bound, sizeof bound, "%.3g", a.rounding.largest);
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        std::to_string(size.width) + "\" height=\"" + std::to_string(size.height) +
        "\" viewBox=\"0 0 " + std::to_string(size.width) + " " + std::to_string(size.height) +
        "\">\n<!-- " + ormgradient23::kGradientNames[request.gradient] +
        (request.shifted ? "SHIFTED" : "") + " over the window " + shown(window.x0) + "," +
        shown(window.y0) + "," + shown(window.x1) + "," + shown(window.y1) + ": " +
        std::to_string(stops) + " colour stops, each channel within " + bound +
        " of an 8-bit level of the tool's colour -->\n" + a.text;
    return {{text, stops, a.rounding.largest}, ""};
  }
  return {{}, "the gradient's numbers cannot be written precisely enough for the error allowed"};
}

}  // namespace ormgradient::css
