// The request's picture in a drawable's own pixel layout: grey or RGB, with or without alpha,
// levels of 8 bits or of 16 bits in the machine's byte order, as GEGL's perceptual-gamma formats
// ("Y' u8", "R'G'B'A u16", ...) hold them. The levels are the tool's, rendered by its renderer.
#ifndef ORMGRADIENT23_GIMP_DRAWABLE_PIXELS_H
#define ORMGRADIENT23_GIMP_DRAWABLE_PIXELS_H

#include <cstddef>

#include "picture.h"
#include "render_request.h"

namespace ormgradient::gimp {

struct PixelLayout {
  bool rgb;    // R'G'B', else Y'
  bool alpha;  // with an alpha channel after the colour
  int depth;   // 8 or 16 bits a level

  int channels() const { return (rgb ? 3 : 1) + (alpha ? 1 : 0); }
  std::size_t bytesPerPixel() const { return static_cast<std::size_t>(channels()) * (depth / 8); }
};

// A part of the picture of the request at the drawable's size: columns [left, left + width) of
// rows [top, top + height), row r of it at out + r * stride.
struct Region {
  int left, top, width, height;
};

// Writes region of the picture into out in layout. A grey picture fills every colour channel
// with its level; an opaque picture in a layout with alpha writes alpha as its largest level; a
// picture with alpha in a layout without keeps its colours and leaves alpha out. A grey layout
// takes a grey picture only (checkRequest refuses colours for a grey drawable). Returns false,
// writing nothing, where the renderer refuses the profile, which checkRequest rules out.
[[nodiscard]] bool renderRegion(const Request& request, Size size, const Region& region,
                                const PixelLayout& layout, unsigned char* out, std::size_t stride);

}  // namespace ormgradient::gimp

#endif
