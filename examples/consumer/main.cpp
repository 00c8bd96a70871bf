// A program that uses the installed library: looks a gradient up and evaluates it.
#include <gradient_profiles.h>

#include <cstdio>

int main() {
  GradientFunc plain = nullptr;
  GradientFunc shifted = nullptr;
  if (!getGradientFuncDefs(L"HEMI", plain, shifted)) return 1;
  std::printf("HEMISPHERICAL(0.5, 0) = %.17g\n", plain(0.5f, 0.0f));
  std::printf("HEMISPHERICALSHIFTED(0, 0) = %.17g\n", shifted(0.0f, 0.0f));
  std::printf("CYLINDER(1, 0) = %.17g\n", CYLINDER(1.0f, 0.0f));
  return 0;
}
