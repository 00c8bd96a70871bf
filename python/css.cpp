// ormgradient23.css() and svg(): the tool's CSS and SVG gradients (src/css) for the Python
// package, whose wrappers in __init__.py check and convert the arguments first; the messages
// here are those of the package's other calls and of the tool.
#include "css.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "colour/ramp.h"
#include "css/browser_gradient.h"
#include "gradient_names.h"
#include "picture.h"

namespace py = pybind11;

namespace {

namespace colour = ormgradient::colour;
namespace css = ormgradient::css;

using Made = colour::Parsed<css::BrowserGradient>;

// The gradient of a full name (the package has resolved it) over the window, through the stops
// as the tool's --colors and --interpolate take them, within the largest error; made without the
// GIL.
template <class Make>
std::string made(const std::string& name, bool shifted, const std::vector<double>& bounds,
                 const std::optional<std::string>& stops,
                 const std::optional<std::string>& interpolation, double maxError, Make make) {
  const ormgradient::Window window = ormgradient23::python::windowOf(bounds);
  const std::optional<colour::ColourRamp> ramp =
      ormgradient23::python::rampOf(stops, interpolation);
  const css::GradientRequest request{ormgradient23::gradientIndex(name.c_str()), shifted, window,
                                     ramp ? &*ramp : nullptr, maxError};
  Made result;
  {
    py::gil_scoped_release unlocked;
    result = make(request);
  }
  if (!result) throw py::value_error(result.error);
  return result.value.text;
}

}  // namespace

void defineCssExports(py::module_& m) {
  m.def(
      "css",
      [](const std::string& name, bool shifted, const std::vector<double>& window,
         const std::optional<std::string>& stops, const std::optional<std::string>& interpolation,
         double maxError) {
        return made(name, shifted, window, stops, interpolation, maxError,
                    [](const css::GradientRequest& r) { return css::cssGradient(r); });
      },
      py::arg("name"), py::arg("shifted"), py::arg("window"), py::arg("stops"),
      py::arg("interpolation"), py::arg("max_error"));
  m.def(
      "svg",
      [](const std::string& name, bool shifted, const std::vector<double>& window,
         const std::optional<std::string>& stops, const std::optional<std::string>& interpolation,
         double maxError, int width, int height) {
        return made(name, shifted, window, stops, interpolation, maxError,
                    [width, height](const css::GradientRequest& r) {
                      return css::svgGradient(r, ormgradient::Size{width, height});
                    });
      },
      py::arg("name"), py::arg("shifted"), py::arg("window"), py::arg("stops"),
      py::arg("interpolation"), py::arg("max_error"), py::arg("width"), py::arg("height"));
}
