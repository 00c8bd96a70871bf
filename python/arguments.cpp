/*
 * Turns a Python call's window and colour texts into the renderer's own types. The first condition
 * that fails throws pybind11's value_error, which Python sees as ValueError. The two functions are
 * independent of each other and keep no state.
 */
#include "arguments.h"

#include <pybind11/pybind11.h>

#include <cmath>

#include "colour/interpolation.h"
#include "colour/stops.h"

namespace py = pybind11;

namespace ormgradient23::python {

ormgradient::Window windowOf(const std::vector<double>& bounds) {
  // The count comes first because the next step indexes four elements.
  if (bounds.size() != 4)
    throw py::value_error("window must be four numbers (x0, y0, x1, y1), got " +
                          std::to_string(bounds.size()));
  const ormgradient::Window w{bounds[0], bounds[1], bounds[2], bounds[3]};
  bool finite = true;
  for (double b : bounds) finite = finite && std::isfinite(b);
  if (!finite || !ormgradient::hasArea(w))
    throw py::value_error(
        "window must be four finite numbers with a finite, non-zero width x1 - x0 and height "
        "y1 - y0");
  return w;
}

std::optional<ormgradient::colour::ColourRamp> rampOf(
    const std::optional<std::string>& stops, const std::optional<std::string>& interpolation) {
  namespace colour = ormgradient::colour;
  // Nothing is returned only when stops is absent, and interpolation is then not read. Ramp in
  // module.cpp dereferences the result untested and relies on this.
  if (!stops) return std::nullopt;
  const colour::Parsed<std::vector<colour::ColourStop>> parsed = colour::parseColourStops(*stops);
  if (!parsed) throw py::value_error("colors: " + parsed.error);
  // Only an absent interpolation takes the default; an empty text goes to the parser.
  if (!interpolation)
    return colour::ColourRamp(parsed.value, colour::defaultInterpolation(parsed.value));
  const colour::Parsed<colour::Interpolation> space = colour::parseInterpolation(*interpolation);
  if (!space) throw py::value_error("interpolate: " + space.error);
  return colour::ColourRamp(parsed.value, space.value);
}

}  // namespace ormgradient23::python
