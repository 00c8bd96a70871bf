// The eighteen profiles as NumPy ufuncs: two inputs, one float64 output, made with NumPy's C
// interface, so that broadcasting, out=, where=, casting, order, masked arrays and the ufunc
// protocol of Dask and xarray are NumPy's own. Each has a strided 1-D loop for float32, float64
// and long double coordinates; the wider ones are rounded to float32 in the loop, a block at a
// time on the stack, as astype(numpy.float32) rounds them. NumPy releases the GIL around the
// loops, which touch no Python object.
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include "profile_ufuncs.h"

#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gradient_list.h"
#include "gradient_names.h"
#include "ormgradient23_batch.h"

namespace py = pybind11;

namespace ormgradient23::python {

namespace {

#define ORMGRADIENT23_PROFILE_NAMES(NAME, KIND, INVERTED) #NAME, #NAME "SHIFTED",
constexpr const char* kProfileNames[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_PROFILE_NAMES)};
#undef ORMGRADIENT23_PROFILE_NAMES
static_assert(sizeof kProfileNames / sizeof *kProfileNames == kProfileCount);

#define ORMGRADIENT23_READS_Y(NAME, KIND, INVERTED) GradientKind::KIND == GradientKind::radial,
constexpr bool kReadsY[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_READS_Y)};
#undef ORMGRADIENT23_READS_Y
#define ORMGRADIENT23_IS_SINE(NAME, KIND, INVERTED) GradientKind::KIND == GradientKind::sine,
constexpr bool kIsSine[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_IS_SINE)};
#undef ORMGRADIENT23_IS_SINE

// What help() shows of each profile after NumPy's signature line, in list order: its shape and
// the range of its values, then what every profile shares.
#define ORMGRADIENT23_CONVENTIONS                                                         \
  "\n\n"                                                                                  \
  "x1 is x and x2 is y: anything NumPy takes, broadcast against each other. The result\n" \
  "is a float64 array of their shape (a float64 scalar for scalars), the bits of the\n"   \
  "library's export of the same name at each point. float32 coordinates are taken as\n"   \
  "they are; float64 and long double ones are rounded to float32 as\n"                    \
  "astype(numpy.float32) rounds them, and integers are cast as NumPy casts them. A\n"     \
  "NaN coordinate gives NaN."
constexpr const char* kDocs[kProfileCount] = {
    // LINEAR
    "x itself, widened to float64: a ramp from 0 at x = 0 to 1 at x = 1; y is ignored.\n"
    "Values: from 0 to 1 over the unit square, and x itself everywhere." ORMGRADIENT23_CONVENTIONS,
    // LINEARSHIFTED
    "x through the shift curve: x times 5/3 up to x = 0.3, where it is 0.5, then\n"
    "0.5 + 0.7 (x - 0.3), each step in float32; y is ignored.\n"
    "Values: from 0 to 0.99 over the unit square (0.99 at x = 1), not limited "
    "elsewhere." ORMGRADIENT23_CONVENTIONS,
    // CYLINDER
    "sin(3.14159 x): 0 at x = 0, almost 1 at x = 0.5, and about 2.7e-6 at x = 1;\n"
    "y is ignored.\n"
    "Values: from 0 to 1 over the unit square, and from -1 to 1 "
    "everywhere." ORMGRADIENT23_CONVENTIONS,
    // CYLINDERSHIFTED
    "CYLINDER of x through the shift curve of LINEARSHIFTED: 0 at x = 0, almost 1 at\n"
    "x = 0.3, and about 0.03 at x = 1; y is ignored.\n"
    "Values: from 0 to 1 over the unit square, and from -1 to 1 "
    "everywhere." ORMGRADIENT23_CONVENTIONS,
    // INVCYLINDER
    "sin(3.14159 x + 3.14159) + 1, close to 1 - CYLINDER: about 1 + 2.7e-6 at x = 0,\n"
    "almost 0 at x = 0.5, and almost 1 at x = 1; y is ignored.\n"
    "Values: from 0 to 1.0000027 over the unit square, and from 0 to 2 "
    "everywhere." ORMGRADIENT23_CONVENTIONS,
    // INVCYLINDERSHIFTED
    "INVCYLINDER of x through the shift curve of LINEARSHIFTED: about 1 + 2.7e-6 at\n"
    "x = 0, almost 0 at x = 0.3, and about 0.97 at x = 1; y is ignored.\n"
    "Values: from 0 to 1.0000027 over the unit square, and from 0 to 2 "
    "everywhere." ORMGRADIENT23_CONVENTIONS,
    // SPHERICAL
    "A disc: 1 at its centre (0.5, 0.5), the cosine of 3.14159 times the distance from\n"
    "there, and 0 from distance 0.5 outwards.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // SPHERICALSHIFTED
    "The disc of SPHERICAL with its centre moved to (0.25, 0.75): 1 there, 0 from\n"
    "distance 0.5 outwards.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // HEMISPHERICAL
    "A disc of radius 1 centred at (0.5, 0), half of it over the unit square: 1 at the\n"
    "centre, the cosine of 3.14159 times half the distance, 0 from distance 1 outwards.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // HEMISPHERICALSHIFTED
    "A disc of radius 1 centred at the corner (0, 0), a quarter of it over the unit\n"
    "square: 1 at the corner, 0 from distance 1 outwards.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // CURVED
    "An ellipse centred at (17/33, 0) with half-axes 50/33 along x and 1 along y: 1 at\n"
    "its centre, falling as a cosine to 0 on its edge and outside.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // CURVEDSHIFTED
    "An ellipse centred at (0.25, 0) with half-axes 1.25 along x and 1 along y: 1 at its\n"
    "centre, 0 on its edge and outside, and 0 wherever y is below about -0.6.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // INVSPHERICAL
    "1 - SPHERICAL inside its disc, and 1 outside: 0 at (0.5, 0.5), 1 from distance 0.5\n"
    "outwards.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // INVSPHERICALSHIFTED
    "1 - SPHERICALSHIFTED inside its disc, and 1 outside: 0 at (0.25, 0.75), 1 from\n"
    "distance 0.5 outwards.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // INVHEMISPHERICAL
    "1 - HEMISPHERICAL inside its disc, and 1 outside: 0 at (0.5, 0), 1 from distance 1\n"
    "outwards.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // INVHEMISPHERICALSHIFTED
    "1 - HEMISPHERICALSHIFTED inside its disc, and 1 outside: 0 at the corner (0, 0), 1\n"
    "from distance 1 outwards.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // INVCURVED
    "1 - CURVED inside its ellipse, and 1 outside: 0 at (17/33, 0), 1 on the edge and\n"
    "outside.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
    // INVCURVEDSHIFTED
    "1 - CURVEDSHIFTED inside its ellipse, and 1 outside: 0 at (0.25, 0), 1 on the edge\n"
    "and outside, and 1 wherever y is below about -0.6.\n"
    "Values: from 0 to 1 over the unit square, and everywhere." ORMGRADIENT23_CONVENTIONS,
};

// A profile as the batch library names it, the data of each of its ufunc's loops.
struct LoopProfile {
  const char* gradient;
  int shifted;
  bool readsY;     // a radial profile; an axial one's value is x's alone
  bool keepsRows;  // a sine profile: its values cost more than keeping and comparing a row
};

struct Operand {
  const char* base;
  npy_intp step;
};

// The bytes that n elements of size bytes, step bytes apart, occupy.
struct Span {
  std::uintptr_t begin, end;
};

Span spanOf(const char* base, npy_intp step, npy_intp n, std::size_t size) {
  const npy_intp reach = step * (n - 1);
  const auto start = reinterpret_cast<std::uintptr_t>(base);
  return {start + static_cast<std::uintptr_t>(std::min<npy_intp>(reach, 0)),
          start + static_cast<std::uintptr_t>(std::max<npy_intp>(reach, 0)) + size};
}

bool overlap(const Span& a, const Span& b) {
  return a.begin < b.end && b.begin < a.end;
}

template <typename Coordinate>
float coordinateAt(const Operand& operand, npy_intp index) {
  return static_cast<float>(
      *reinterpret_cast<const Coordinate*>(operand.base + index * operand.step));
}

// Elements [start, start + count) of operand as float32, into block; side by side, a loop that
// the compiler turns into vector conversions.
template <typename Coordinate>
const float* gather(const Operand& operand, npy_intp start, npy_intp count, float* block) {
  if (operand.step == npy_intp{sizeof(Coordinate)}) {
    const auto* values = reinterpret_cast<const Coordinate*>(operand.base) + start;
    for (npy_intp i = 0; i < count; ++i) block[i] = static_cast<float>(values[i]);
  } else {
    for (npy_intp i = 0; i < count; ++i) block[i] = coordinateAt<Coordinate>(operand, start + i);
  }
  return block;
}

// Values a block at a time: a block that fits the first level of cache with its inputs.
constexpr npy_intp kBlock = 2048;

// Where a row of x meets a column of y, NumPy calls a loop once a row, or once a buffer of several
// rows (which it fills the same way each time where a buffer holds whole rows), each time with
// the same x at the same place; an axial profile's values are x's alone. So the x of a sine
// profile's call is kept, and a call whose x are the same bits keeps its values for the next,
// which takes them instead of computing them again. (LINEAR's values cost no more than the
// copy.) Calls of fewer than kShortestRepeatedRow or more than kLongestRepeatedRow values are not
// kept.
constexpr npy_intp kShortestRepeatedRow = 256;
constexpr npy_intp kLongestRepeatedRow = 1 << 16;

struct RepeatedRow {
  const LoopProfile* profile = nullptr;
  const char* base = nullptr;
  npy_intp step = 0;
  std::vector<float> xs;
  bool hasValues = false;
  std::vector<double> values;
  std::vector<float> scratch;

  // The same x as the call before: the same profile reading the same place the same way.
  bool repeats(const LoopProfile* p, const Operand& x, const float* current, npy_intp n) const {
    return profile == p && base == x.base && step == x.step &&
           xs.size() == static_cast<std::size_t>(n) &&
           std::memcmp(current, xs.data(), xs.size() * sizeof(float)) == 0;
  }
};

// The x of the call as float32, in place or gathered into the row's scratch.
template <typename Coordinate>
const float* rowOf(const Operand& x, npy_intp n, RepeatedRow& row) {
  if (std::is_same_v<Coordinate, float> && x.step == npy_intp{sizeof(float)})
    return reinterpret_cast<const float*>(x.base);
  row.scratch.resize(static_cast<std::size_t>(n));
  return gather<Coordinate>(x, 0, n, row.scratch.data());
}

void writeValues(const double* values, npy_intp n, char* out, npy_intp outStep) {
  if (outStep == npy_intp{sizeof(double)}) {
    std::memcpy(out, values, static_cast<std::size_t>(n) * sizeof(double));
    return;
  }
  for (npy_intp i = 0; i < n; ++i) *reinterpret_cast<double*>(out + i * outStep) = values[i];
}

// The loop of one signature, (Coordinate, Coordinate) -> float64. The batch calls require out
// to overlap no input. NumPy hands a loop an out that overlaps an input only where each element
// is read before its own value is written; then the input is copied to the stack a block at a
// time before the block's values are written, and float32 inputs elsewhere are read in place.
// The batch calls cannot fail: the names are the list's own and were tried when the ufuncs were
// made, and no array is null.
template <typename Coordinate>
void computeLoop(char** args, const npy_intp* dimensions, const npy_intp* steps, void* data) {
  const auto& profile = *static_cast<const LoopProfile*>(data);
  const npy_intp n = dimensions[0];
  if (n <= 0) return;
  const Operand x{args[0], steps[0]};
  const Operand y{args[1], steps[1]};
  char* const out = args[2];
  const npy_intp outStep = steps[2];
  const Span outSpan = spanOf(out, outStep, n, sizeof(double));
  const auto inPlace = [&](const Operand& operand) {
    return std::is_same_v<Coordinate, float> && operand.step == npy_intp{sizeof(float)} &&
           !overlap(spanOf(operand.base, operand.step, n, sizeof(float)), outSpan);
  };
  const bool xInPlace = inPlace(x);
  const bool yInPlace = inPlace(y);
  const bool outInPlace = outStep == npy_intp{sizeof(double)};
  // One y for every x, as where a row of x meets a column of y: the grid of one row. An axial
  // profile, which ignores y, takes any y as that one and so reads no other.
  const bool oneY = y.step == 0 || !profile.readsY;
  const float y0 = coordinateAt<Coordinate>(y, 0);

  if (xInPlace && outInPlace && (yInPlace || oneY)) {
    const auto* xs = reinterpret_cast<const float*>(x.base);
    auto* values = reinterpret_cast<double*>(out);
    const auto count = static_cast<std::size_t>(n);
    if (oneY)
      (void)ormgradient23_evaluate_grid(profile.gradient, profile.shifted, xs, count, &y0, 1,
                                        values);
    else
      (void)ormgradient23_evaluate(profile.gradient, profile.shifted, xs,
                                   reinterpret_cast<const float*>(y.base), values, count);
    return;
  }

  float xBlock[kBlock];
  float yBlock[kBlock];
  double valueBlock[kBlock];
  for (npy_intp start = 0; start < n; start += kBlock) {
    const npy_intp count = std::min(kBlock, n - start);
    const float* xs = xInPlace ? reinterpret_cast<const float*>(x.base) + start
                               : gather<Coordinate>(x, start, count, xBlock);
    double* values = outInPlace ? reinterpret_cast<double*>(out) + start : valueBlock;
    if (oneY) {
      (void)ormgradient23_evaluate_grid(profile.gradient, profile.shifted, xs,
                                        static_cast<std::size_t>(count), &y0, 1, values);
    } else {
      const float* ys = yInPlace ? reinterpret_cast<const float*>(y.base) + start
                                 : gather<Coordinate>(y, start, count, yBlock);
      (void)ormgradient23_evaluate(profile.gradient, profile.shifted, xs, ys, values,
                                   static_cast<std::size_t>(count));
    }
    if (!outInPlace)
      for (npy_intp i = 0; i < count; ++i)
        *reinterpret_cast<double*>(out + (start + i) * outStep) = valueBlock[i];
  }
}

template <typename Coordinate>
void profileLoop(char** args, const npy_intp* dimensions, const npy_intp* steps, void* data) {
  const auto* profile = static_cast<const LoopProfile*>(data);
  const npy_intp n = dimensions[0];
  if (!profile->keepsRows || n < kShortestRepeatedRow || n > kLongestRepeatedRow) {
    computeLoop<Coordinate>(args, dimensions, steps, data);
    return;
  }
  thread_local RepeatedRow row;
  const Operand x{args[0], steps[0]};
  char* const out = args[2];
  const npy_intp outStep = steps[2];
  const float* xs = rowOf<Coordinate>(x, n, row);
  const bool repeated = row.repeats(profile, x, xs, n);
  if (repeated && row.hasValues) {
    writeValues(row.values.data(), n, out, outStep);
    return;
  }
  if (!repeated) {
    row.profile = profile;
    row.base = x.base;
    row.step = x.step;
    row.xs.assign(xs, xs + n);
    row.hasValues = false;
  }
  // The values of the kept x (which overlap no out), into out itself where they can go there
  // as they are, else through the row's values, which a repeated x keeps.
  const auto count = static_cast<std::size_t>(n);
  const float y = 0.0f;
  if (outStep == npy_intp{sizeof(double)} && !repeated) {
    (void)ormgradient23_evaluate_grid(profile->gradient, profile->shifted, row.xs.data(), count, &y,
                                      1, reinterpret_cast<double*>(out));
    return;
  }
  row.values.resize(count);
  (void)ormgradient23_evaluate_grid(profile->gradient, profile->shifted, row.xs.data(), count, &y,
                                    1, row.values.data());
  row.hasValues = repeated;
  writeValues(row.values.data(), n, out, outStep);
}

// NumPy keeps pointers to the loops, their data and their signatures: all live as long as the
// module, which is never unloaded.
constexpr int kLoopCount = 3;
PyUFuncGenericFunction loops[kLoopCount] = {profileLoop<float>, profileLoop<double>,
                                            profileLoop<long double>};
char signatures[kLoopCount * 3] = {NPY_FLOAT,      NPY_FLOAT,      NPY_DOUBLE,
                                   NPY_DOUBLE,     NPY_DOUBLE,     NPY_DOUBLE,
                                   NPY_LONGDOUBLE, NPY_LONGDOUBLE, NPY_DOUBLE};
LoopProfile profiles[kProfileCount];
void* loopData[kProfileCount][kLoopCount];

}  // namespace

void addProfileUfuncs(py::module_& module) {
  if (_import_array() < 0 || _import_umath() < 0) throw py::error_already_set();
  py::tuple all(kProfileCount);
  for (int k = 0; k < kProfileCount; ++k) {
    profiles[k] = {kGradientNames[k / 2], k % 2, kReadsY[k / 2], kIsSine[k / 2]};
    if (ormgradient23_evaluate(profiles[k].gradient, profiles[k].shifted, nullptr, nullptr, nullptr,
                               0) != ORMGRADIENT23_BATCH_OK)
      throw std::runtime_error(std::string("the batch library refuses ") + kProfileNames[k]);
    for (void*& entry : loopData[k]) entry = &profiles[k];
    PyObject* ufunc = PyUFunc_FromFuncAndData(loops, loopData[k], signatures, kLoopCount, 2, 1,
                                              PyUFunc_None, kProfileNames[k], kDocs[k], 0);
    if (ufunc == nullptr) throw py::error_already_set();
    auto owned = py::reinterpret_steal<py::object>(ufunc);
    module.attr(kProfileNames[k]) = owned;
    all[k] = owned;
  }
  module.attr("profiles") = all;
}

}  // namespace ormgradient23::python
