/*
 * Renders a request's picture in bands of whole rows, cuts the wanted columns out of each band and
 * rewrites them in the drawable's layout. renderRegion drives this: renderRows fills a scratch
 * band, readLevel takes each level from it, and writeLevel stores the level and returns the place
 * for the next one. The output pointer therefore moves by itself within a row and is set afresh
 * from stride at each row's start.
 */
#include "drawable_pixels.h"

#include <ormgradient23_batch.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ormgradient::gimp {
namespace {

// The levels of one pixel of the picture, read as the renderer writes them (16 bits most
// significant byte first), written in the machine's order.
std::uint16_t readLevel(const unsigned char* at, int depth) {
  // The bytes 0x12 0x34 give 0x1234, whatever the machine's byte order.
  return depth == 16 ? static_cast<std::uint16_t>(at[0] << 8 | at[1]) : at[0];
}

unsigned char* writeLevel(std::uint16_t level, int depth, unsigned char* out) {
  if (depth == 16) {
    std::memcpy(out, &level, sizeof level);
    return out + sizeof level;
  }
  *out = static_cast<unsigned char>(level);
  return out + 1;
}

}  // namespace

bool renderRegion(const Request& request, Size size, const Region& region,
                  const PixelLayout& layout, unsigned char* out, std::size_t stride) {
  const int depth = layout.depth;
  const int pictureChannels = request.channels();
  const std::size_t levelBytes = static_cast<std::size_t>(depth / 8);
  const std::size_t picturePixel = static_cast<std::size_t>(pictureChannels) * levelBytes;
  const std::size_t pictureStride = static_cast<std::size_t>(size.width) * picturePixel;
  const std::uint16_t opaque = depth == 16 ? 0xffff : 0xff;
  const bool pictureAlpha = pictureChannels == 4;

  // The renderer writes whole rows; a band of them at a time keeps the scratch small.
  constexpr int kBandRows = 64;
  std::vector<unsigned char> band(pictureStride * kBandRows);
  const RowTarget target{band.data(), pictureStride, depth,
                         request.colours ? &*request.colours : nullptr};
  for (int first = 0; first < region.height; first += kBandRows) {
    const int rows = region.height - first < kBandRows ? region.height - first : kBandRows;
    if (renderRows(request.profile, request.window, size, region.top + first, rows, target) !=
        ORMGRADIENT23_BATCH_OK)
      return false;
    for (int r = 0; r < rows; ++r) {
      // The band holds full picture rows, so the region's left edge is skipped here: at 16-bit
      // RGB, left = 10 skips 60 bytes.
      const unsigned char* from =
          band.data() + r * pictureStride + static_cast<std::size_t>(region.left) * picturePixel;
      unsigned char* to = out + static_cast<std::size_t>(first + r) * stride;
      for (int i = 0; i < region.width; ++i, from += picturePixel) {
        std::uint16_t levels[4];
        for (int c = 0; c < pictureChannels; ++c)
          levels[c] = readLevel(from + c * levelBytes, depth);
        // A grey picture's one level is copied to the other two colours, so the loop below serves
        // both layouts.
        if (pictureChannels == 1) levels[1] = levels[2] = levels[0];
        const int colourChannels = layout.rgb ? 3 : 1;
        for (int c = 0; c < colourChannels; ++c) to = writeLevel(levels[c], depth, to);
        // levels[3] is set only for a four-channel picture; others get the opaque level.
        if (layout.alpha) to = writeLevel(pictureAlpha ? levels[3] : opaque, depth, to);
      }
    }
  }
  return true;
}

}  // namespace ormgradient::gimp
