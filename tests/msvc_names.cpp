// Every export of the header, referenced so that a compiler for the platform's own ABI
// (clang --target=i686-pc-windows-msvc -S, or x86_64-pc-windows-msvc) prints the decorated name
// it gives each of them.
#include "gradient_profiles.h"

GradientFunc msvcNamesOfProfiles[] = {
    LINEAR,           LINEARSHIFTED,           CYLINDER,      CYLINDERSHIFTED,
    INVCYLINDER,      INVCYLINDERSHIFTED,      SPHERICAL,     SPHERICALSHIFTED,
    INVSPHERICAL,     INVSPHERICALSHIFTED,     HEMISPHERICAL, HEMISPHERICALSHIFTED,
    INVHEMISPHERICAL, INVHEMISPHERICALSHIFTED, CURVED,        CURVEDSHIFTED,
    INVCURVED,        INVCURVEDSHIFTED};
bool (*msvcNameOfLookup)(const wchar_t*, GradientFunc&, GradientFunc&) = getGradientFuncDefs;
