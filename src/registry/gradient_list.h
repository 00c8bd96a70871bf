// The nine gradients in lookup order: the registry's table, and the one list that the tests, the
// tool and the benchmarks enumerate. X(NAME, KIND, INVERTED) for each, where NAME and NAMESHIFTED
// are its plain and shifted profiles, KIND names a GradientKind, and INVERTED says whether it is
// one of the INV gradients: one less the sine, or 1 rather than 0 outside the radial shape.
// tests/registry/lookup_test.cpp holds this list to a table of its own.
#ifndef ORMGRADIENT23_REGISTRY_GRADIENT_LIST_H
#define ORMGRADIENT23_REGISTRY_GRADIENT_LIST_H

// What a gradient's profiles compute: x itself or its shift, a sine of it, or a cosine of the
// distance from the centre that each shape places.
enum class GradientKind { linear, sine, radial };

#define ORMGRADIENT23_GRADIENTS(X)  \
  X(LINEAR, linear, false)          \
  X(CYLINDER, sine, false)          \
  X(INVCYLINDER, sine, true)        \
  X(SPHERICAL, radial, false)       \
  X(HEMISPHERICAL, radial, false)   \
  X(CURVED, radial, false)          \
  X(INVSPHERICAL, radial, true)     \
  X(INVHEMISPHERICAL, radial, true) \
  X(INVCURVED, radial, true)

#endif
