// The eighteen profiles as NumPy ufuncs, for the extension module ormgradient23._ormgradient23.
#ifndef ORMGRADIENT23_PYTHON_PROFILE_UFUNCS_H
#define ORMGRADIENT23_PYTHON_PROFILE_UFUNCS_H

#include <pybind11/pybind11.h>

namespace ormgradient23::python {

// The profiles in list order, each plain one followed by its shifted one: the index that
// profileIndex gives names a profile of this list.
inline constexpr int kProfileCount = 18;

// Adds each profile to module as a ufunc under its own name (LINEAR ... INVCURVEDSHIFTED), and
// all of them in list order as the tuple module.profiles. Takes in NumPy's C interface first.
void addProfileUfuncs(pybind11::module_& module);

}  // namespace ormgradient23::python

#endif
