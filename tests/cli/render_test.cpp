// Greyscale pictures: every pixel where the sampling rule puts it, the level rule, and the sheet's
// layout.
#include <png.h>

#include <string>
#include <vector>

#include "tool_fixture.h"

namespace cli {
namespace {

TEST_F(Cli, RendersEveryPixelByTheSamplingRule) {
  struct RenderCase {
    std::vector<std::string> options;
    GradientFunc f;
    int width, height, depth;
    double x0, y0, x1, y1;
  };
  // Odd sizes, both depths, windows that reach values below 0 and above 1, exact halves (LINEAR
  // samples x = 0.5 in the middle column of its window) and the largest side.
  const RenderCase cases[] = {
      {{"SPHERICAL"}, SPHERICAL, 512, 512, 8, 0, 0, 1, 1},
      {{"LINEAR", "--size", "97x89", "--window", "-0.25,-1,1.25,2"},
       LINEAR,
       97,
       89,
       8,
       -0.25,
       -1,
       1.25,
       2},
      {{"SPHERICAL", "--size", "97x89", "--depth", "16", "--window", "-0.2,-0.1,1.3,0.9"},
       SPHERICAL,
       97,
       89,
       16,
       -0.2,
       -0.1,
       1.3,
       0.9},
      {{"HEM", "--shifted", "--size", "37x23", "--depth", "16"},
       HEMISPHERICALSHIFTED,
       37,
       23,
       16,
       0,
       0,
       1,
       1},
      {{"CURVED", "--size=63x47", "--window=-1,-1,2,0.5"}, CURVED, 63, 47, 8, -1, -1, 2, 0.5},
      // A side is a whole number: leading zeros, however many, leave it as it is.
      {{"LINEAR", "--size", "000512x00000002"}, LINEAR, 512, 2, 8, 0, 0, 1, 1},
      {{"INVCYLINDER", "--window", "1,0,0,1", "--size", "5x1"}, INVCYLINDER, 5, 1, 8, 1, 0, 0, 1},
      {{"CYLINDER", "--shifted", "--size", "32768x1", "--depth", "16", "--window", "-0.5,0,1.5,1"},
       CYLINDERSHIFTED,
       32768,
       1,
       16,
       -0.5,
       0,
       1.5,
       1},
  };
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(shown(c.options));
    std::vector<std::string> args{"render"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Png png = runToPng(args);
    if (!hasShape(png, c.width, c.height, c.depth, PNG_COLOR_TYPE_GRAY)) continue;
    const auto value = [&](int i, int j) {
      return c.f(sampleX(c.x0, c.x1, c.width, i), sampleY(c.y0, c.y1, c.height, j));
    };
    const auto expected = [&](int i, int j) {
      return std::vector<unsigned>{expectedLevel(value(i, j), c.depth)};
    };
    EXPECT_EQ(countWrongPixels(png, expected, value), 0);
  }
}

TEST_F(Cli, RoundsHalvesUpClampsBelowZeroAndTakesNaNAsZero) {
  struct LevelCase {
    std::vector<std::string> options;
    std::vector<unsigned> row;  // the levels of the single row
  };
  const LevelCase cases[] = {
      // The middle pixel samples exactly 0.5: 127.5 and 32767.5 round up.
      {{"LINEAR", "--size", "3x1"}, {43, 128, 212}},
      {{"LINEAR", "--size", "3x1", "--depth", "16"}, {10923, 32768, 54612}},
      // sin(3.14159 x) is negative for x in (1, 2).
      {{"CYLINDER", "--window", "1,0,2,1", "--size", "4x1"}, {0, 0, 0, 0}},
      {{"CYLINDER", "--window", "1,0,2,1", "--size", "4x1", "--depth", "16"}, {0, 0, 0, 0}},
      // A window this wide samples x = inf, where CYLINDER is NaN: level 0.
      {{"CYLINDER", "--window", "0,0,1e300,1", "--size", "2x1"}, {0, 0}},
      {{"CYLINDER", "--window", "0,0,1e300,1", "--size", "2x1", "--depth", "16"}, {0, 0}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(shown(c.options));
    std::vector<std::string> args{"render"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Png png = runToPng(args);
    EXPECT_EQ(png.height, 1);
    EXPECT_EQ(png.width, static_cast<int>(c.row.size()));
    if (png.height != 1 || png.width != static_cast<int>(c.row.size())) continue;
    for (int i = 0; i < png.width; ++i) EXPECT_EQ(png.level(i, 0), c.row[i]) << "pixel " << i;
  }
}

TEST_F(Cli, RendersYUpwards) {
  // HEMISPHERICAL is 1 at (0.5, 0): the bottom middle of the unit square, not the top.
  const Png png = runToPng({"render", "HEMISPHERICAL", "--size", "9x9"});
  ASSERT_EQ(png.width, 9);
  EXPECT_GT(png.level(4, 8), 250u);
  EXPECT_EQ(png.level(0, 0), 0u);
}

// Cells of N pixels with max(2, N / 32) between them: 128 by default, and where the gap grows.
TEST_F(Cli, TheSheetsSizeFollowsItsCell) {
  struct SheetCase {
    std::vector<std::string> args;
    int width, height;
  };
  const SheetCase cases[] = {
      {{"sheet"}, 9 * 128 + 10 * 4, 2 * 128 + 3 * 4},
      {{"sheet", "--cell", "95"}, 9 * 95 + 10 * 2, 2 * 95 + 3 * 2},
      {{"sheet", "--cell", "96"}, 9 * 96 + 10 * 3, 2 * 96 + 3 * 3},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(shown(c.args));
    const Png png = runToPng(c.args);
    hasShape(png, c.width, c.height, 8, PNG_COLOR_TYPE_GRAY);
  }
}

TEST_F(Cli, TheSheetHasNineColumnsPlainAboveShifted) {
  const Png png = runToPng({"sheet", "--cell", "32"});
  constexpr int cell = 32, gap = 2;
  ASSERT_TRUE(hasShape(png, 9 * cell + 10 * gap, 2 * cell + 3 * gap, 8, PNG_COLOR_TYPE_GRAY));
  for (int column = 0; column < 9; ++column) {
    const GradientFunc variants[] = {kGradients[column].plain, kGradients[column].shifted};
    for (int row = 0; row < 2; ++row) {
      const int left = gap + column * (cell + gap), top = gap + row * (cell + gap);
      EXPECT_EQ(png.level(left - 1, top), 128u) << "gap left of cell " << column;
      for (int j = 0; j < cell; j += 5) {
        for (int i = 0; i < cell; i += 5) {
          const double v = variants[row](sampleX(0, 1, cell, i), sampleY(0, 1, cell, j));
          ASSERT_EQ(png.level(left + i, top + j), expectedLevel(v, 8))
              << "column " << column << " row " << row << " pixel (" << i << ", " << j << ")";
        }
      }
    }
  }
}

}  // namespace
}  // namespace cli
