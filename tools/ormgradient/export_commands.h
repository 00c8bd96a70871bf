// The commands that write a gradient for a browser to draw itself: css, a CSS <image> value on
// standard output, and svg, an SVG picture.
#ifndef ORMGRADIENT_EXPORT_COMMANDS_H
#define ORMGRADIENT_EXPORT_COMMANDS_H

#include "arguments.h"

namespace ormgradient {

extern const char kCssHelp[];
extern const char kSvgHelp[];

Work cssCommand(const Arguments& args);
Work svgCommand(const Arguments& args);

}  // namespace ormgradient

#endif
