// Looks every gradient up by name and prints its plain and shifted values at a few points.
#include <cstdio>

#include "gradient_profiles.h"

// Prints a table with a row for each variant of a gradient and a column for each sample point,
// stopping with status 1 at the first name the lookup rejects.
int main() {
  const wchar_t* const names[] = {L"LINEAR",       L"CYLINDER",         L"INVCYLINDER",
                                  L"SPHERICAL",    L"HEMISPHERICAL",    L"CURVED",
                                  L"INVSPHERICAL", L"INVHEMISPHERICAL", L"INVCURVED"};
  const float points[][2] = {{0.0f, 0.0f}, {0.25f, 0.75f}, {0.5f, 0.5f}, {1.0f, 0.0f}};

  std::printf("%-17s %-8s", "gradient", "variant");
  // Each heading takes 2 + 12 + 7 = 21 characters, the same as the 2 + 19 of a value below.
  for (const auto& p : points) std::printf("  (%4.2f, %4.2f)       ", p[0], p[1]);
  std::printf("\n");
  for (const wchar_t* name : names) {
    GradientFunc plain = nullptr;
    GradientFunc shifted = nullptr;
    if (!getGradientFuncDefs(name, plain, shifted)) {
      std::fprintf(stderr, "lookup of %ls failed\n", name);
      return 1;
    }
    const GradientFunc variants[] = {plain, shifted};
    const char* const labels[] = {"plain", "shifted"};
    for (int i = 0; i < 2; ++i) {
      std::printf("%-17ls %-8s", name, labels[i]);
      // Seventeen significant digits are enough to tell any two doubles apart.
      for (const auto& p : points) std::printf("  %-19.17g", variants[i](p[0], p[1]));
      std::printf("\n");
    }
  }
  return 0;
}
