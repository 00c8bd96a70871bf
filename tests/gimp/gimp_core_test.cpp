// The GIMP plug-in's core without GIMP: which parameters it refuses and with what message, what it
// resolves the rest to, and the picture in each drawable layout: the grey levels against the
// profiles themselves, the colours against the renderer's own picture, which the tool writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "drawable_pixels.h"
#include "render_request.h"
#include "tool_fixture.h"

namespace {

using ormgradient::Size;
using ormgradient::gimp::Checked;
using ormgradient::gimp::checkRequest;
using ormgradient::gimp::ColourModel;
using ormgradient::gimp::DrawableShape;
using ormgradient::gimp::Parameters;
using ormgradient::gimp::PixelLayout;
using ormgradient::gimp::Region;
using ormgradient::gimp::Request;

// Both shapes lie well inside the accepted range of 1 to 32768 pixels a side, so a refusal with
// one of them comes from the parameters or the colour model, not from the size.
constexpr DrawableShape kRgb{40, 30, ColourModel::rgb};
constexpr DrawableShape kGrey{40, 30, ColourModel::grey};

// The base for the other helpers: unshifted, the window from (0, 0) to (1, 1), no colours and no
// interpolation. Each case then changes just the fields it is about.
Parameters grey(const char* gradient) {
  return Parameters{gradient, 0, 0.0, 0.0, 1.0, 1.0, "", ""};
}

// The bounds go in unchecked and in the order given, so a case can pass reversed, empty or
// infinite windows.
Parameters withWindow(double x0, double y0, double x1, double y1) {
  Parameters p = grey("LINEAR");
  p.x0 = x0;
  p.y0 = y0;
  p.x1 = x1;
  p.y1 = y1;
  return p;
}

// Empty colours with a non-empty interpolate is a combination that the refusal cases use on
// purpose.
Parameters withColours(const char* colours, const char* interpolate = "") {
  Parameters p = grey("LINEAR");
  p.colours = colours;
  p.interpolate = interpolate;
  return p;
}

struct Refusal {
  Parameters parameters;
  DrawableShape drawable;
  const char* message;  // the whole message starts with this
};

// A refusal must leave no request and give an error that begins with the field's name and fits on
// one line.
TEST(GimpRequest, RefusesBadInputNamingTheField) {
  const double inf = HUGE_VAL;
  Parameters shifted = grey("LINEAR");
  shifted.shifted = 2;
  Parameters negativeShift = grey("LINEAR");
  negativeShift.shifted = -1;
  // Cases are built to fail for one reason each. The window from -1e308 to 1e308 has finite
  // bounds, but its width of 2e308 overflows a double to infinity, so it passes the test of each
  // bound and must be caught by the test of the area.
  const Refusal cases[] = {
      // The gradient: none, unknown, in another case, past a leading part.
      {grey(""), kRgb, "gradient: no gradient given; known gradients: LINEAR, CYLINDER,"},
      {grey("NOPE"), kRgb, "gradient: unknown gradient 'NOPE'; known gradients: LINEAR, "},
      {grey("linear"), kRgb, "gradient: unknown gradient 'linear'"},
      {grey("LINEARX"), kRgb, "gradient: unknown gradient 'LINEARX'"},
      {shifted, kRgb, "shifted: must be 0 or 1, got 2"},
      {negativeShift, kRgb, "shifted: must be 0 or 1, got -1"},
      // The window: each bound finite, and an area.
      {withWindow(inf, 0, 1, 1), kRgb, "x0: the window's bounds must be finite numbers, got inf"},
      {withWindow(0, NAN, 1, 1), kRgb, "y0: the window's bounds must be finite"},
      {withWindow(0, 0, -inf, 1), kRgb, "x1: the window's bounds must be finite"},
      {withWindow(0, 0, 1, inf), kRgb, "y1: the window's bounds must be finite"},
      {withWindow(0, 0, 0, 1), kRgb,
       "x0, y0, x1, y1: the window must have a finite, non-zero width and height, got 0,0,0,1"},
      {withWindow(0, 0.5, 1, 0.5), kRgb, "x0, y0, x1, y1: the window must have a finite, non-zero"},
      {withWindow(-1e308, 0, 1e308, 1), kRgb, "x0, y0, x1, y1: the window must have a finite"},
      // The colours: the colour library's own messages after the field, and greyscale refused.
      {withColours("red,nocolour"), kRgb, "colours: "},
      {withColours("red@2,blue"), kRgb, "colours: "},
      {withColours("red,blue", "nospace"), kRgb, "interpolate: "},
      {withColours("red,blue", "oklch sideways hue"), kRgb, "interpolate: "},
      {withColours("", "oklab"), kRgb, "interpolate: needs colour stops (colours)"},
      {withColours("red,blue"), kGrey, "colours: the drawable is greyscale"},
      // The drawable.
      {grey("LINEAR"), DrawableShape{4, 4, ColourModel::indexed}, "drawable: an indexed drawable"},
      {grey("LINEAR"), DrawableShape{32769, 4, ColourModel::rgb},
       "drawable: each side must be from 1 to 32768 pixels, got 32769 x 4"},
      {grey("LINEAR"), DrawableShape{4, 32769, ColourModel::grey}, "drawable: each side must be"},
  };
  for (const Refusal& c : cases) {
    const Checked checked = checkRequest(c.parameters, c.drawable);
    EXPECT_FALSE(checked.request) << c.message;
    // rfind with position 0 can match at the start alone, so this is a prefix test: text found
    // further in gives npos. The expected text can therefore stop before the parts that may grow,
    // such as the list of known gradients.
    EXPECT_EQ(checked.error.rfind(c.message, 0), 0u)
        << "got '" << checked.error << "', expected it to start with '" << c.message << "'";
    EXPECT_EQ(checked.error.find('\n'), std::string::npos) << checked.error;
  }
}

// Accepted input must come out with the gradient's full name, the shift as a bool, the channel
// count that the colours call for, and the window as it was given.
TEST(GimpRequest, ResolvesGradientsAndColours) {
  struct Accepted {
    Parameters parameters;
    DrawableShape drawable;
    const char* gradient;
    bool shifted;
    int channels;
  };
  Parameters shifted = grey("INVCU");
  shifted.shifted = 1;
  // A leading part of a name is enough: SPH gives SPHERICAL. INV begins both INVCYLINDER and
  // INVCURVED and must give the former, so INVCU is needed to reach the latter. No colours means 1
  // channel, opaque stops 3, and a stop with transparency 4, wherever it stands in the list.
  const Accepted cases[] = {
      {grey("LINEAR"), kRgb, "LINEAR", false, 1},
      {grey("SPH"), kGrey, "SPHERICAL", false, 1},
      {grey("INV"), kRgb, "INVCYLINDER", false, 1},
      {shifted, kGrey, "INVCURVED", true, 1},
      // A reversed window mirrors the picture.
      {withWindow(1, 1, 0, 0), kRgb, "LINEAR", false, 1},
      {withColours("navy,gold@0.6,white", "oklch longer hue"), kRgb, "LINEAR", false, 3},
      {withColours("red,transparent"), kRgb, "LINEAR", false, 4},
      {withColours("rgb(0 0 255 / 0.5),blue"), kRgb, "LINEAR", false, 4},
  };
  for (const Accepted& c : cases) {
    const Checked checked = checkRequest(c.parameters, c.drawable);
    // An assertion that ends the test, since the lines below dereference the request.
    ASSERT_TRUE(checked.request) << c.parameters.gradient << ": " << checked.error;
    EXPECT_STREQ(checked.request->profile.gradient, c.gradient);
    EXPECT_EQ(checked.request->profile.shifted, c.shifted) << c.gradient;
    EXPECT_EQ(checked.request->channels(), c.channels) << c.parameters.colours;
    // The window must not be sorted on the way: for the reversed case x0 stays 1 and y1 stays 0,
    // which is what mirrors the picture.
    EXPECT_EQ(checked.request->window.x0, c.parameters.x0);
    EXPECT_EQ(checked.request->window.y1, c.parameters.y1);
  }
}

// Level c of pixel i of a row in layout, in the machine's order.
unsigned levelAt(const std::vector<unsigned char>& pixels, std::size_t stride,
                 const PixelLayout& layout, int i, int j, int c) {
  // Rows are stride bytes apart, which may exceed the bytes their pixels take. With 8 bytes a
  // pixel at depth 16, channel 1 of pixel 2 starts 2 * 8 + 1 * 2 = 18 bytes into its row.
  const unsigned char* at = pixels.data() + j * stride + i * layout.bytesPerPixel() +
                            c * static_cast<std::size_t>(layout.depth / 8);
  if (layout.depth == 8) return *at;
  std::uint16_t level;
  // Copied rather than read through a pointer, because an odd stride puts 16-bit levels at odd
  // addresses. The copy also keeps the machine's byte order.
  std::memcpy(&level, at, sizeof level);
  return level;
}

// Levels come in storage order with alpha last, the order in which the tests build the expected
// pixel.
std::vector<unsigned> pixelAt(const std::vector<unsigned char>& pixels, std::size_t stride,
                              const PixelLayout& layout, int i, int j) {
  std::vector<unsigned> levels;
  for (int c = 0; c < layout.channels(); ++c)
    levels.push_back(levelAt(pixels, stride, layout, i, j, c));
  return levels;
}

// All eight combinations of colour, alpha and depth, in that order of fields.
const PixelLayout kLayouts[] = {
    {false, false, 8},  {false, true, 8},  {true, false, 8},  {true, true, 8},
    {false, false, 16}, {false, true, 16}, {true, false, 16}, {true, true, 16},
};

// Names the layout in failure traces: colour with alpha at depth 16 reads R'G'B'A u16.
std::string shownLayout(const PixelLayout& layout) {
  return std::string(layout.rgb ? "R'G'B'" : "Y'") + (layout.alpha ? "A" : "") + " u" +
         std::to_string(layout.depth);
}

// A region inside a larger picture, its corner off the origin and past the first band of rows.
constexpr Size kSize{23, 150};
// Columns 5 to 15 and rows 61 to 130 of the 23 x 150 picture. Width and height differ from the
// picture's, so mixing up region and picture coordinates changes the result.
constexpr Region kRegion{5, 61, 11, 70};

// The buffer starts filled with 0xa5 so that bytes the renderer leaves alone can be recognised
// afterwards. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value; after a failure the buffer still goes back to the caller.
std::vector<unsigned char> render(const Request& request, const PixelLayout& layout,
                                  std::size_t stride) {
  std::vector<unsigned char> pixels(stride * kRegion.height, 0xa5);
  EXPECT_TRUE(renderRegion(request, kSize, kRegion, layout, pixels.data(), stride));
  return pixels;
}

// Grey pictures in every layout: each level the profile's own value at the pixel's sample point,
// copied into every colour channel, and alpha opaque.
TEST(GimpPixels, GreyPictureInEveryLayout) {
  struct Case {
    const char* gradient;
    bool shifted;
    double x0, y0, x1, y1;
  };
  // The second window reaches outside the unit square and has different spans, 1.5 across and 2
  // down, so swapped axes would show. The third is reversed.
  const Case cases[] = {
      {"SPHERICAL", false, 0.0, 0.0, 1.0, 1.0},
      {"INVCURVED", true, -0.25, -0.5, 1.25, 1.5},
      {"LINEAR", false, 1.0, 1.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    Parameters parameters = grey(c.gradient);
    parameters.shifted = c.shifted ? 1 : 0;
    parameters.x0 = c.x0;
    parameters.y0 = c.y0;
    parameters.x1 = c.x1;
    parameters.y1 = c.y1;
    const Checked checked =
        checkRequest(parameters, DrawableShape{kSize.width, kSize.height, ColourModel::rgb});
    ASSERT_TRUE(checked.request) << checked.error;
    GradientFunc profile = nullptr;
    // The lookup compares whole names, so the cases must spell the gradient in full; a shortened
    // name would leave the pointer null and stop at the assertion below.
    for (const cli::Gradient& g : cli::kGradients)
      if (std::strcmp(g.name, c.gradient) == 0) profile = c.shifted ? g.shifted : g.plain;
    ASSERT_NE(profile, nullptr);
    for (const PixelLayout& layout : kLayouts) {
      SCOPED_TRACE(std::string(c.gradient) + (c.shifted ? " shifted" : "") + " in " +
                   shownLayout(layout));
      // Rows padded past the region's pixels, which must stay as they were.
      const std::size_t stride = kRegion.width * layout.bytesPerPixel() + 3;
      const std::vector<unsigned char> pixels = render(*checked.request, layout, stride);
      int wrong = 0;
      for (int j = 0; j < kRegion.height; ++j) {
        for (int i = 0; i < kRegion.width; ++i) {
          // Samples are placed by the position in the whole picture, not in the region: the
          // region's first pixel is column 5, row 61.
          const int column = kRegion.left + i;
          const int row = kRegion.top + j;
          const double value = profile(cli::sampleX(c.x0, c.x1, kSize.width, column),
                                       cli::sampleY(c.y0, c.y1, kSize.height, row));
          const unsigned level = cli::expectedLevel(value, layout.depth);
          std::vector<unsigned> want(layout.rgb ? 3 : 1, level);
          if (layout.alpha) want.push_back(layout.depth == 16 ? 65535u : 255u);
          const std::vector<unsigned> got = pixelAt(pixels, stride, layout, i, j);
          // The count goes up for each wrong pixel, but just the first five in a layout are
          // described, which keeps a broken layout from flooding the log. The padding check below
          // shares this count.
          if (got != want && ++wrong <= 5)
            ADD_FAILURE() << "pixel (" << column << ", " << row << "): " << cli::shown(got)
                          << ", expected " << cli::shown(want);
        }
        // The three spare bytes at the end of each row must still hold the fill value.
        for (std::size_t k = kRegion.width * layout.bytesPerPixel(); k < stride; ++k)
          if (pixels[j * stride + k] != 0xa5 && ++wrong <= 5)
            ADD_FAILURE() << "row " << j << ": byte " << k << " past the region was written";
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// Colour pictures in the RGB layouts: the renderer's levels for the same pixels (most significant
// byte first, as the tool writes them), alpha opaque where the picture has none, and left out
// where the layout has none.
TEST(GimpPixels, ColourPictureInRgbLayouts) {
  // The first list is opaque and gives a 3-channel picture; the second has transparency and gives
  // 4. Together they reach both alpha adjustments below.
  const char* const stops[] = {"navy,gold@0.6,white", "red,transparent,rgb(0 0 255 / 0.5)"};
  for (const char* colours : stops) {
    const Checked checked =
        checkRequest(withColours(colours, "oklch longer hue"),
                     DrawableShape{kSize.width, kSize.height, ColourModel::rgb});
    ASSERT_TRUE(checked.request) << checked.error;
    const Request& request = *checked.request;
    const int channels = request.channels();
    for (const PixelLayout& layout : kLayouts) {
      // Grey layouts are left out because colours are refused for a greyscale drawable.
      if (!layout.rgb) continue;
      SCOPED_TRACE(std::string(colours) + " in " + shownLayout(layout));
      const std::size_t pictureStride =
          static_cast<std::size_t>(kSize.width) * channels * (layout.depth / 8);
      std::vector<unsigned char> picture(pictureStride * kSize.height);
      // The whole picture is rendered in one call as the reference, with its rows packed tightly,
      // and the region is then compared with the matching part of it.
      ASSERT_EQ(ormgradient::renderRows(request.profile, request.window, kSize, 0, kSize.height,
                                        ormgradient::RowTarget{picture.data(), pictureStride,
                                                               layout.depth, &*request.colours}),
                0);
      const std::size_t stride = kRegion.width * layout.bytesPerPixel();
      const std::vector<unsigned char> pixels = render(request, layout, stride);
      int wrong = 0;
      for (int j = 0; j < kRegion.height; ++j) {
        for (int i = 0; i < kRegion.width; ++i) {
          std::vector<unsigned> want;
          for (int c = 0; c < channels; ++c) {
            // For 3 channels at depth 16 the picture's rows are 23 * 3 * 2 = 138 bytes, so the
            // region's first pixel lies at 61 * 138 + 5 * 3 * 2 = 8448.
            const unsigned char* at = picture.data() + (kRegion.top + j) * pictureStride +
                                      ((kRegion.left + i) * channels + c) * (layout.depth / 8);
            // The reference stores the high byte first, so bytes 0x12 0x34 make 0x1234, whereas
            // levelAt reads the region in the machine's order.
            want.push_back(layout.depth == 16 ? at[0] << 8 | at[1] : at[0]);
          }
          if (channels == 3 && layout.alpha) want.push_back(layout.depth == 16 ? 65535u : 255u);
          // Dropping alpha leaves the colour levels as they are: the expected pixel is not blended
          // with any background.
          if (channels == 4 && !layout.alpha) want.pop_back();
          const std::vector<unsigned> got = pixelAt(pixels, stride, layout, i, j);
          if (got != want && ++wrong <= 5)
            ADD_FAILURE() << "pixel (" << kRegion.left + i << ", " << kRegion.top + j
                          << "): " << cli::shown(got) << ", expected " << cli::shown(want);
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

}  // namespace
