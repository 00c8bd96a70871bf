// A profile as a gradient that a browser draws itself, at any size: CSS linear-gradient() or
// radial-gradient() for background-image, or a standalone SVG 1.1 picture, over the window that
// the tool's render shows, in its colours (grey, or a colour ramp), with as few stops as keep
// every channel within a computed bound of the tool's colour (docs/css.md derives it). The tool,
// the WebAssembly module and the Python module all make them here.
#ifndef ORMGRADIENT_CSS_BROWSER_GRADIENT_H
#define ORMGRADIENT_CSS_BROWSER_GRADIENT_H

#include <string>

#include "colour/colour.h"
#include "colour/ramp.h"
#include "picture.h"

namespace ormgradient::css {

// The largest error allowed, in levels of 8 bits a channel: by default, and at the least.
inline constexpr double kDefaultMaxError = 0.5;
inline constexpr double kSmallestMaxError = 0.01;

struct GradientRequest {
  int gradient;  // its position in the gradient list (ormgradient23::gradientIndex)
  bool shifted;
  Window window;                      // one with an area (hasArea)
  const colour::ColourRamp* colours;  // nullptr: the tool's greys
  double maxError;                    // levels, at least kSmallestMaxError
};

struct BrowserGradient {
  std::string text;
  int stops;            // colour stops written
  double largestError;  // the bound, in levels: at most the request's maxError
};

// A CSS <image> value: one gradient, or for CURVEDSHIFTED where its cut shows, two layers, the
// cut on top. The cut of a translucent outside colour cannot be layered so, and is refused.
colour::Parsed<BrowserGradient> cssGradient(const GradientRequest& request);

// A standalone SVG 1.1 file of the size given, in user units of one pixel (viewBox).
colour::Parsed<BrowserGradient> svgGradient(const GradientRequest& request, Size size);

}  // namespace ormgradient::css

#endif
