// The WebAssembly module: the eighteen profiles under their own names, the lookup over the
// module's 32-bit wide characters, a render by tiles with the ormgradient tool's sampling,
// rounding and colour rule, the tool's CSS and SVG gradients, and the library's sine and cosine
// for the determinism record. It
// imports nothing, so a few lines over WebAssembly.instantiate load it in Node and in browsers
// alike.
//
// A render is made a tile at a time into buffers of the module's own, of a fixed size, which the
// caller copies into arrays of its own between calls: the module's memory stays as small as it
// starts, whatever the picture's size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "colour/interpolation.h"
#include "colour/ramp.h"
#include "colour/stops.h"
#include "css/browser_gradient.h"
#include "gradient_list.h"
#include "gradient_names.h"
#include "gradient_profiles.h"
#include "levels.h"
#include "levels_simd128.h"
#include "ormgradient23_batch.h"
#include "picture.h"
#include "sampling.h"
#include "trig.h"

#define ORMGRADIENT23_WASM_EXPORT(name) extern "C" __attribute__((export_name(name)))

// C++ names cannot be exported as they are: each profile is exported through a function of C
// linkage that carries the profile's own name in the module.
#define ORMGRADIENT23_WASM_PROFILE(name)                                    \
  ORMGRADIENT23_WASM_EXPORT(#name) double export_##name(float x, float y) { \
    return name(x, y);                                                      \
  }

#define ORMGRADIENT23_WASM_PROFILES(NAME, KIND, INVERTED) \
  ORMGRADIENT23_WASM_PROFILE(NAME)                        \
  ORMGRADIENT23_WASM_PROFILE(NAME##SHIFTED)
ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_WASM_PROFILES)
#undef ORMGRADIENT23_WASM_PROFILES

namespace {

using ormgradient::colour::ColourRamp;

// Whether gradient k's value depends on y: an axial profile's does not, so every row of a
// render of it is the same.
#define ORMGRADIENT23_DEPENDS_ON_Y(NAME, KIND, INVERTED) GradientKind::KIND == GradientKind::radial,
constexpr bool dependsOnY[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT23_DEPENDS_ON_Y)};
#undef ORMGRADIENT23_DEPENDS_ON_Y

// The gradients' names, as the batch library takes them: profile 2k or 2k + 1 is gradient k's.
using ormgradient23::kGradientNames;

// Room for the longest name the lookup can match and its terminator: a longer name misses, so the
// caller never passes one.
constexpr std::size_t kNameCapacity = ormgradient23::kLongestGradientName + 1;
wchar_t nameBuffer[kNameCapacity];

// A tile is whole rows, at most kTilePixels pixels, and at least one row: a row of the widest
// picture fits.
constexpr int kTilePixels = ormgradient::kMaxSide;
struct Tile {
  float xs[ormgradient::kMaxSide];
  float ys[kTilePixels];
  double values[kTilePixels];
  std::uint8_t levels8[kTilePixels];
  std::uint16_t levels16[kTilePixels];
  std::uint8_t rgba[4 * kTilePixels];
  std::uint16_t rgba16[4 * kTilePixels];
};
Tile tile;

// The profile over a grid of xs by ys: out[j * width + i] = profile(xs[i], ys[j]), by the batch
// library's kernels on SIMD128. Every value of a render comes from this one call a tile, or from
// the first tile's where the rows repeat.
void evaluateGrid(int profile, const float* xs, int width, const float* ys, int rows, double* out) {
  // The profile is the caller's number, the sizes the tile's: the call cannot fail.
  ormgradient23_evaluate_grid(kGradientNames[profile / 2], profile % 2, xs,
                              static_cast<std::size_t>(width), ys, static_cast<std::size_t>(rows),
                              out);
}

// Each value's level at depth and, unless the picture is in colour, its 8-bit grey as RGBA,
// alpha 255: sixteen values at a time in SIMD128, the rest one by one.
void writeLevels(int pixels, int depth, bool greyRgba) {
  int p = 0;
  for (; p + 16 <= pixels; p += 16) {
    const double* values = tile.values + p;
    v128_t greys;
    if (depth == 16) {
      wasm_v128_store(tile.levels16 + p, ormgradient23_wasm::levels16Of8(values));
      wasm_v128_store(tile.levels16 + p + 8, ormgradient23_wasm::levels16Of8(values + 8));
      if (!greyRgba) continue;
      greys = ormgradient23_wasm::levels8Of16(values);
    } else {
      greys = ormgradient23_wasm::levels8Of16(values);
      wasm_v128_store(tile.levels8 + p, greys);
    }
    if (greyRgba) ormgradient23_wasm::storeGreyRgba(greys, tile.rgba + 4 * p);
  }
  for (; p < pixels; ++p) {
    const std::uint16_t level = ormgradient::level(tile.values[p], depth);
    if (depth == 16)
      tile.levels16[p] = level;
    else
      tile.levels8[p] = static_cast<std::uint8_t>(level);
    if (!greyRgba) continue;
    const auto grey =
        static_cast<std::uint8_t>(depth == 8 ? level : ormgradient::level(tile.values[p], 8));
    std::uint8_t* out = tile.rgba + 4 * p;
    out[0] = grey;
    out[1] = grey;
    out[2] = grey;
    out[3] = 255;
  }
}

// Each value's colour by the ramp, as the tool writes it to its PNG, as RGBA: 8 bits a channel,
// and also 16 at depth 16; an opaque ramp's alpha at its largest level.
void writeColours(const ColourRamp& ramp, int pixels, int depth) {
  const bool opaque = ramp.channels() == 3;
  unsigned char written[8];
  for (int p = 0; p < pixels; ++p) {
    const double value = tile.values[p];
    ramp.writePixel(value, 8, written);
    std::uint8_t* out = tile.rgba + 4 * p;
    std::memcpy(out, written, 4);
    if (opaque) out[3] = 255;
    if (depth == 16) {
      ramp.writePixel(value, 16, written);
      std::uint16_t* out16 = tile.rgba16 + 4 * p;
      for (int k = 0; k < 4; ++k)
        out16[k] = static_cast<std::uint16_t>(written[2 * k] << 8 | written[2 * k + 1]);
      if (opaque) out16[3] = 65535;
    }
  }
}

std::string rampError;
std::string browserGradientText;

}  // namespace

ORMGRADIENT23_WASM_EXPORT("allocate") void* allocate(std::size_t bytes) {
  return std::malloc(bytes);
}

ORMGRADIENT23_WASM_EXPORT("release") void release(void* block) {
  std::free(block);
}

// Where the caller writes a name for the lookup, and how many wide characters it holds with the
// terminator.
ORMGRADIENT23_WASM_EXPORT("nameBuffer") wchar_t* exportNameBuffer() {
  return nameBuffer;
}

ORMGRADIENT23_WASM_EXPORT("nameCapacity") int nameCapacity() {
  return static_cast<int>(kNameCapacity);
}

// The number 2k of the plain profile that getGradientFuncDefs gives for the name in the name
// buffer, -1 on a miss.
ORMGRADIENT23_WASM_EXPORT("lookup") int lookup() {
  nameBuffer[kNameCapacity - 1] = L'\0';
  const int index = ormgradient23::gradientIndex(nameBuffer);
  return index < 0 ? -1 : 2 * index;
}

// Whether the bounds make a window the tool renders.
ORMGRADIENT23_WASM_EXPORT("hasArea") int hasArea(double x0, double y0, double x1, double y1) {
  return ormgradient::hasArea(ormgradient::Window{x0, y0, x1, y1});
}

// The colour stops and interpolation space as the tool's --colors and --interpolate take them
// (UTF-8, terminated; interpolation null for CSS's default), or null with the reason in
// rampErrorMessage().
ORMGRADIENT23_WASM_EXPORT("createRamp")
ColourRamp* createRamp(const char* stops, const char* interpolation) {
  using namespace ormgradient::colour;
  const Parsed<std::vector<ColourStop>> parsed = parseColourStops(stops);
  if (!parsed) {
    rampError = "colors: " + parsed.error;
    return nullptr;
  }
  if (interpolation == nullptr)
    return new ColourRamp(parsed.value, defaultInterpolation(parsed.value));
  const Parsed<Interpolation> space = parseInterpolation(interpolation);
  if (!space) {
    rampError = "interpolate: " + space.error;
    return nullptr;
  }
  return new ColourRamp(parsed.value, space.value);
}

ORMGRADIENT23_WASM_EXPORT("rampErrorMessage") const char* rampErrorMessage() {
  return rampError.c_str();
}

// How many stops the text holds, or -1 where it does not parse: lets the caller check that each
// of a list of stops is one.
ORMGRADIENT23_WASM_EXPORT("countStops") int countStops(const char* stops) {
  const auto parsed = ormgradient::colour::parseColourStops(stops);
  return parsed ? static_cast<int>(parsed.value.size()) : -1;
}

ORMGRADIENT23_WASM_EXPORT("releaseRamp") void releaseRamp(ColourRamp* ramp) {
  delete ramp;
}

// Whether every row of a render of profile number `profile` is the same.
ORMGRADIENT23_WASM_EXPORT("rowsRepeat") int rowsRepeat(int profile) {
  return !dependsOnY[profile / 2];
}

// The tile's buffers, and the most pixels a tile holds.
ORMGRADIENT23_WASM_EXPORT("tilePixels") int tilePixels() {
  return kTilePixels;
}
ORMGRADIENT23_WASM_EXPORT("tileValues") double* tileValues() {
  return tile.values;
}
ORMGRADIENT23_WASM_EXPORT("tileLevels8") std::uint8_t* tileLevels8() {
  return tile.levels8;
}
ORMGRADIENT23_WASM_EXPORT("tileLevels16") std::uint16_t* tileLevels16() {
  return tile.levels16;
}
ORMGRADIENT23_WASM_EXPORT("tileRgba") std::uint8_t* tileRgba() {
  return tile.rgba;
}
ORMGRADIENT23_WASM_EXPORT("tileRgba16") std::uint16_t* tileRgba16() {
  return tile.rgba16;
}

// Renders rows firstRow to firstRow + rows - 1 of profile number `profile` over the window into
// the tile, row by row from the top, as the tool does: each value, its level at `depth` (one
// byte or one native 16-bit word a pixel), and its colour as RGBA, by the ramp or else the 8-bit
// grey. The caller has checked the arguments: rows * width is at most tilePixels().
ORMGRADIENT23_WASM_EXPORT("renderTile")
void renderTile(int profile, int width, int height, double x0, double y0, double x1, double y1,
                int depth, const ColourRamp* ramp, int firstRow, int rows) {
  const ormgradient::Window window{x0, y0, x1, y1};
  for (int i = 0; i < width; ++i) tile.xs[i] = ormgradient::sampleX(window, width, i);
  for (int j = 0; j < rows; ++j) tile.ys[j] = ormgradient::sampleY(window, height, firstRow + j);
  evaluateGrid(profile, tile.xs, width, tile.ys, rows, tile.values);
  const int pixels = width * rows;
  writeLevels(pixels, depth, ramp == nullptr);
  if (ramp != nullptr) writeColours(*ramp, pixels, depth);
}

// The gradient as the tool's css (format 0) or svg (format 1) writes it, for profile number
// `profile` over the window, through the ramp (null for grey), within maxError levels, the SVG
// width x height pixels: the text, UTF-8 and terminated, in a string of the module's own until the
// next call, or null with the reason in browserGradientError(). The caller has checked the rest.
ORMGRADIENT23_WASM_EXPORT("browserGradient")
const char* browserGradient(int format, int profile, double x0, double y0, double x1, double y1,
                            const ColourRamp* ramp, double maxError, int width, int height) {
  const ormgradient::css::GradientRequest request{
      profile / 2, profile % 2 == 1, ormgradient::Window{x0, y0, x1, y1}, ramp, maxError};
  const auto made = format == 0
                        ? ormgradient::css::cssGradient(request)
                        : ormgradient::css::svgGradient(request, ormgradient::Size{width, height});
  browserGradientText = made ? made.value.text : made.error;
  return made ? browserGradientText.c_str() : nullptr;
}

ORMGRADIENT23_WASM_EXPORT("browserGradientError") const char* browserGradientError() {
  return browserGradientText.c_str();
}

ORMGRADIENT23_WASM_EXPORT("sine") double exportSine(double a) {
  return ormgradient23::math::sine(a);
}

ORMGRADIENT23_WASM_EXPORT("cosine") double exportCosine(double a) {
  return ormgradient23::math::cosine(a);
}

// Emscripten's sbrk reports each growth of the memory to a JavaScript runtime this module does
// not have; a caller that keeps views of the memory makes them again after each call instead.
extern "C" void emscripten_notify_memory_growth(std::size_t) {}

// The C++ library ends the program where it cannot go on (an allocation that fails in a colour
// ramp), through WASI's exit, which a module that imports nothing does not have: a trap instead,
// which the caller sees as a WebAssembly.RuntimeError.
extern "C" void __wasi_proc_exit(std::uint32_t) {
  __builtin_trap();
}
