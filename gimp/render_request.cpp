/*
 * Takes the parameters through one chain of checks and stops at the first that fails, so a caller
 * gets one message at a time. The drawable comes first, then the gradient's name, the shifted
 * flag, the window and last the colour stops. A refusal carries a message and no request; a
 * success carries a request and an empty message. No state is kept between calls.
 */
#include "render_request.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gradient_names.h"

namespace ormgradient::gimp {
namespace {

// Enough digits to give the same double back.
std::string shown(double value) {
  // The longest finite result, such as -2.2250738585072014e-308, has 24 characters, so it fits
  // with its terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

Checked refused(std::string message) {
  return Checked{std::nullopt, std::move(message)};
}

}  // namespace

Checked checkRequest(const Parameters& parameters, const DrawableShape& drawable) {
  if (drawable.model == ColourModel::indexed)
    return refused(
        "drawable: an indexed drawable cannot hold the picture; convert the image to "
        "RGB or greyscale (Image > Mode)");
  if (drawable.width < 1 || drawable.height < 1 || drawable.width > kMaxSide ||
      drawable.height > kMaxSide)
    return refused("drawable: each side must be from 1 to " + std::to_string(kMaxSide) +
                   " pixels, got " + std::to_string(drawable.width) + " x " +
                   std::to_string(drawable.height));

  const std::string& name = parameters.gradient;
  if (name.empty())
    return refused("gradient: no gradient given; known gradients: " +
                   ormgradient23::gradientNameList());
  // A leading part of a name is enough: C gives the index of CYLINDER. The request below takes the
  // full name from that index, not the text as typed.
  const int index = ormgradient23::gradientIndex(name.data(), name.size());
  if (index < 0)
    return refused("gradient: unknown gradient '" + name +
                   "'; known gradients: " + ormgradient23::gradientNameList());

  if (parameters.shifted != 0 && parameters.shifted != 1)
    return refused("shifted: must be 0 or 1, got " + std::to_string(parameters.shifted));

  // Tested one by one so that the message can name the bound at fault.
  const double bounds[] = {parameters.x0, parameters.y0, parameters.x1, parameters.y1};
  const char* const boundNames[] = {"x0", "y0", "x1", "y1"};
  for (int k = 0; k < 4; ++k)
    if (!std::isfinite(bounds[k]))
      return refused(std::string(boundNames[k]) +
                     ": the window's bounds must be finite numbers, got " + shown(bounds[k]));
  const Window window{parameters.x0, parameters.y0, parameters.x1, parameters.y1};
  // Finite bounds are not enough: x0 equal to x1 gives no width, and -1e308 to 1e308 overflows to
  // an infinite one.
  if (!hasArea(window))
    return refused(
        "x0, y0, x1, y1: the window must have a finite, non-zero width and height, got " +
        shown(window.x0) + "," + shown(window.y0) + "," + shown(window.x1) + "," +
        shown(window.y1));

  Request request{Profile{ormgradient23::kGradientNames[index], parameters.shifted == 1}, window,
                  std::nullopt};
  // Without stops the request keeps no ramp, so channels() gives 1. An interpolation alone is
  // refused rather than ignored.
  if (parameters.colours.empty()) {
    if (!parameters.interpolate.empty())
      return refused("interpolate: needs colour stops (colours)");
    return Checked{std::move(request), {}};
  }
  // Tested only once stops are known to be given, so a greyscale drawable still passes without
  // them.
  if (drawable.model != ColourModel::rgb)
    return refused(
        "colours: the drawable is greyscale and colour stops give an RGB picture; "
        "convert the image to RGB (Image > Mode > RGB) or leave colours empty");
  const colour::Parsed<std::vector<colour::ColourStop>> stops =
      colour::parseColourStops(parameters.colours);
  if (!stops) return refused("colours: " + stops.error);
  if (parameters.interpolate.empty()) {
    // The default is derived from the parsed stops, so they have to be parsed first.
    request.colours.emplace(stops.value, colour::defaultInterpolation(stops.value));
  } else {
    const colour::Parsed<colour::Interpolation> space =
        colour::parseInterpolation(parameters.interpolate);
    if (!space) return refused("interpolate: " + space.error);
    request.colours.emplace(stops.value, space.value);
  }
  return Checked{std::move(request), {}};
}

}  // namespace ormgradient::gimp
