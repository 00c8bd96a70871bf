// The extension module ormgradient23._ormgradient23: the lookup, the eighteen profiles as NumPy
// ufuncs (profile_ufuncs.cpp), the tool's sample positions through the batch library's grid call,
// its levels and colour stops. The Python package around it (ormgradient23/__init__.py) converts
// its arguments; this module takes C-ordered arrays of the exact dtype and releases the GIL while
// it computes.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "colour/interpolation.h"
#include "colour/ramp.h"
#include "colour/stops.h"
#include "css.h"
#include "gradient_names.h"
#include "gradient_profiles.h"
#include "levels.h"
#include "ormgradient23_batch.h"
#include "parallel.h"
#include "picture.h"
#include "profile_ufuncs.h"
#include "sampling.h"

namespace py = pybind11;

namespace {

using ormgradient23::kGradientNames;

// The index in list order of the gradient that getGradientFuncDefs resolves text to, or -1 on a
// miss.
int gradientIndex(const std::u32string& text) {
  return ormgradient23::gradientIndex(text.data(), text.size());
}

std::u32string nameText(const py::handle& name) {
  if (!py::isinstance<py::str>(name))
    throw py::type_error("name must be a str, not " +
                         std::string(py::str(py::type::handle_of(name).attr("__name__"))));
  return name.cast<std::u32string>();
}

// The index in list order of the gradient that name resolves to, or the error.
int gradientOf(const py::handle& name) {
  const std::u32string text = nameText(name);
  if (text.empty()) throw py::value_error("name is empty: expected a gradient name");
  const int index = gradientIndex(text);
  if (index < 0) {
    throw py::value_error("unknown gradient " + std::string(py::repr(name)) +
                          "; known gradients: " + ormgradient23::gradientNameList());
  }
  return index;
}

// The full name of the gradient that name resolves to, for the batch calls, or the error.
const char* resolve(const py::handle& name) {
  return kGradientNames[gradientOf(name)];
}

// The index in list order of the gradient whose shifted profile text names in full, as lookup
// gives it (LINEARSHIFTED), or -1.
int shiftedNameIndex(const std::u32string& text) {
  for (int k = 0; k < ormgradient23::kGradientCount; ++k) {
    const std::string full = std::string(kGradientNames[k]) + "SHIFTED";
    if (text == std::u32string(full.begin(), full.end())) return k;
  }
  return -1;
}

// The profile that name and shifted give, as its index in the list of profile_ufuncs.h: name is
// a gradient's name or a leading part of it, as getGradientFuncDefs resolves it, or the full name
// of a shifted profile, which shifted=True would shift twice.
int profileIndex(const py::handle& name, bool shifted) {
  const int shiftedOf = shiftedNameIndex(nameText(name));
  if (shiftedOf < 0) return 2 * gradientOf(name) + (shifted ? 1 : 0);
  if (shifted)
    throw py::value_error(std::string(py::repr(name)) +
                          " names a shifted profile: shifted=True takes the gradient's name, '" +
                          kGradientNames[shiftedOf] + "'");
  return 2 * shiftedOf + 1;
}

py::object lookup(const py::handle& name) {
  const int index = gradientIndex(nameText(name));
  if (index < 0) return py::none();
  const std::string plain = kGradientNames[index];
  return py::make_tuple(plain, plain + "SHIFTED");
}

using DoubleArray = py::array_t<double, py::array::c_style>;

std::vector<py::ssize_t> shapeOf(const py::array& a) {
  return std::vector<py::ssize_t>(a.shape(), a.shape() + a.ndim());
}

// The batch call's result, which fails only on the conditions the callers have excluded.
void check(int status, const char* call) {
  if (status != ORMGRADIENT23_BATCH_OK)
    throw std::runtime_error(std::string(call) + " failed with status " + std::to_string(status));
}

// The caller's array for the values, or a new one of the shape. The package has checked that the
// caller's is a C-ordered, writeable float64 array of the shape, which takes no copy here.
DoubleArray output(const py::object& given, const std::vector<py::ssize_t>& shape) {
  if (given.is_none()) return DoubleArray(shape);
  DoubleArray out = py::cast<DoubleArray>(given);
  if (out.ptr() != given.ptr() || shapeOf(out) != shape || !out.writeable())
    throw py::value_error("out must be a writeable, C-ordered float64 array of the result's shape");
  return out;
}

int side(py::ssize_t value, const char* what) {
  if (value < 1 || value > ormgradient::kMaxSide)
    throw py::value_error(std::string(what) + " must be from 1 to " +
                          std::to_string(ormgradient::kMaxSide) + ", got " + std::to_string(value));
  return static_cast<int>(value);
}

// Rows [row, row + rows) and columns [column, column + columns) of the picture of width x height
// pixels over the window, at the tool's sample positions, through the grid call.
DoubleArray render(const py::handle& name, bool shifted, const std::vector<double>& bounds,
                   py::ssize_t widthArg, py::ssize_t heightArg, py::ssize_t column,
                   py::ssize_t columns, py::ssize_t row, py::ssize_t rows,
                   const py::object& given) {
  const char* gradient = resolve(name);
  const int width = side(widthArg, "width");
  const int height = side(heightArg, "height");
  const ormgradient::Window w = ormgradient23::python::windowOf(bounds);
  if (column < 0 || columns < 0 || column + columns > width || row < 0 || rows < 0 ||
      row + rows > height)
    throw py::value_error("the tile lies outside the picture");
  DoubleArray out = output(given, {rows, columns});
  double* values = out.mutable_data();
  int status;
  {
    py::gil_scoped_release unlocked;
    std::vector<float> xs(static_cast<std::size_t>(columns));
    std::vector<float> ys(static_cast<std::size_t>(rows));
    for (py::ssize_t i = 0; i < columns; ++i)
      xs[i] = ormgradient::sampleX(w, width, static_cast<int>(column + i));
    for (py::ssize_t j = 0; j < rows; ++j)
      ys[j] = ormgradient::sampleY(w, height, static_cast<int>(row + j));
    status = ormgradient23_evaluate_grid(gradient, shifted ? 1 : 0, xs.data(), xs.size(), ys.data(),
                                         ys.size(), values);
  }
  check(status, "ormgradient23_evaluate_grid");
  return out;
}

int depthOf(int depth) {
  if (depth != 8 && depth != 16)
    throw py::value_error("depth must be 8 or 16, got " + std::to_string(depth));
  return depth;
}

template <typename Level>
py::array levelsAs(const DoubleArray& values, int depth) {
  py::array_t<Level> out(shapeOf(values));
  const double* in = values.data();
  Level* levels = out.mutable_data();
  const auto n = static_cast<std::size_t>(values.size());
  {
    py::gil_scoped_release unlocked;
    for (std::size_t k = 0; k < n; ++k)
      levels[k] = static_cast<Level>(ormgradient::level(in[k], depth));
  }
  return out;
}

py::array levels(const DoubleArray& values, int depth) {
  return depthOf(depth) == 8 ? levelsAs<std::uint8_t>(values, depth)
                             : levelsAs<std::uint16_t>(values, depth);
}

// Colour stops as the tool's --colors and --interpolate take them.
class Ramp {
 public:
  Ramp(const std::string& stops, const std::optional<std::string>& interpolation)
      : ramp_(*ormgradient23::python::rampOf(stops, interpolation)) {}

  int channels() const { return ramp_.channels(); }

  py::array colorize(const DoubleArray& values, int depth) const {
    return depthOf(depth) == 8 ? colorizeAs<std::uint8_t>(values, depth)
                               : colorizeAs<std::uint16_t>(values, depth);
  }

 private:
  // The ramp writes levels as PNG stores them, a 16-bit one most significant byte first, each
  // part of the picture straight into the array, whose 16-bit levels are then made native.
  template <typename Level>
  py::array colorizeAs(const DoubleArray& values, int depth) const {
    std::vector<py::ssize_t> shape = shapeOf(values);
    const int channels = ramp_.channels();
    shape.push_back(channels);
    py::array_t<Level> out(shape);
    const double* in = values.data();
    Level* levels = out.mutable_data();
    const auto n = static_cast<std::size_t>(values.size());
    const auto parts = static_cast<int>((n + kValuesPerPart - 1) / kValuesPerPart);
    {
      py::gil_scoped_release unlocked;
      ormgradient::forEachIndex(parts, [&](int part) {
        const std::size_t begin = static_cast<std::size_t>(part) * kValuesPerPart;
        const std::size_t count = std::min(n, begin + kValuesPerPart) - begin;
        Level* first = levels + begin * channels;
        ramp_.writePixels(in + begin, count, depth, reinterpret_cast<unsigned char*>(first));
        if constexpr (sizeof(Level) == 2) {
          for (Level* level = first; level != first + count * channels; ++level) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(level);
            *level = static_cast<Level>(bytes[0] << 8 | bytes[1]);
          }
        }
      });
    }
    return out;
  }

  // The values that one thread colours at a time: enough that handing out a part costs little
  // beside it, few enough that the parts of a large picture keep every thread busy to the end.
  static constexpr std::size_t kValuesPerPart = 1 << 16;

  ormgradient::colour::ColourRamp ramp_;
};

}  // namespace

PYBIND11_MODULE(_ormgradient23, m) {
  m.doc() = "The compiled core of ormgradient23; use the package's own functions.";
  m.attr("__version__") = ORMGRADIENT23_VERSION;
  m.attr("MAX_SIDE") = ormgradient::kMaxSide;
  std::vector<std::string> names(std::begin(kGradientNames), std::end(kGradientNames));
  m.attr("names") = names;
  m.def("lookup", &lookup, py::arg("name"));
  m.def(
      "resolve", [](const py::handle& name) { return std::string(resolve(name)); },
      py::arg("name"));
  m.def("profile", &profileIndex, py::arg("name"), py::arg("shifted"));
  ormgradient23::python::addProfileUfuncs(m);
  m.def("render", &render, py::arg("name"), py::arg("shifted"), py::arg("window"), py::arg("width"),
        py::arg("height"), py::arg("column"), py::arg("columns"), py::arg("row"), py::arg("rows"),
        py::arg("out") = py::none());
  m.def("levels", &levels, py::arg("values"), py::arg("depth"));
  py::class_<Ramp>(m, "Ramp")
      .def(py::init<const std::string&, const std::optional<std::string>&>(), py::arg("stops"),
           py::arg("interpolation"))
      .def_property_readonly("channels", &Ramp::channels)
      .def("colorize", &Ramp::colorize, py::arg("values"), py::arg("depth"));
  defineCssExports(m);
}
