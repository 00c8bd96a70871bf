// What the extension module's calls take as the tool takes it, refused with the package's
// messages (ValueError): a window, and colour stops with their interpolation.
#ifndef ORMGRADIENT23_PYTHON_ARGUMENTS_H
#define ORMGRADIENT23_PYTHON_ARGUMENTS_H

#include <optional>
#include <string>
#include <vector>

#include "colour/ramp.h"
#include "picture.h"

namespace ormgradient23::python {

// Four finite numbers (x0, y0, x1, y1) with an area.
ormgradient::Window windowOf(const std::vector<double>& bounds);

// The ramp of the tool's --colors and --interpolate texts, or nothing without stops.
std::optional<ormgradient::colour::ColourRamp> rampOf(
    const std::optional<std::string>& stops, const std::optional<std::string>& interpolation);

}  // namespace ormgradient23::python

#endif
