/* A C program that uses the installed batch library: one profile over an array of points, another
 * over a grid, and a name the library does not know. */
#include <ormgradient23_batch.h>
#include <stdio.h>

int main(void) {
  const float x[] = {0.5f, 0.0f};
  const float y[] = {0.0f, 0.0f};
  double plain[2];
  double shifted[2];
  if (ormgradient23_evaluate("HEMI", 0, x, y, plain, 2) != ORMGRADIENT23_BATCH_OK) return 1;
  if (ormgradient23_evaluate("HEMI", 1, x, y, shifted, 2) != ORMGRADIENT23_BATCH_OK) return 1;
  printf("HEMISPHERICAL(0.5, 0) = %.17g\n", plain[0]);
  printf("HEMISPHERICALSHIFTED(0, 0) = %.17g\n", shifted[1]);

  /* A row of three columns, x = 0, 0.5 and 1, at y = 0. */
  const float xs[] = {0.0f, 0.5f, 1.0f};
  const float ys[] = {0.0f};
  double row[3];
  if (ormgradient23_evaluate_grid("CYLINDER", 0, xs, 3, ys, 1, row) != ORMGRADIENT23_BATCH_OK)
    return 1;
  printf("CYLINDER(1, 0) = %.17g\n", row[2]);

  const int status = ormgradient23_evaluate("SQUARE", 0, x, y, plain, 2);
  printf("SQUARE: %s\n", status == ORMGRADIENT23_BATCH_UNKNOWN_NAME ? "unknown" : "accepted");
  return status == ORMGRADIENT23_BATCH_UNKNOWN_NAME ? 0 : 1;
}
