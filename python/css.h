// The extension module's CSS and SVG gradients, css() and svg(), defined in css.cpp.
#ifndef ORMGRADIENT23_PYTHON_CSS_H
#define ORMGRADIENT23_PYTHON_CSS_H

#include <pybind11/pybind11.h>

void defineCssExports(pybind11::module_& m);

#endif
