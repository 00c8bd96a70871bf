/*
 * Both commands do all their checking and computing before they return, so the Work they hand back
 * has only finished text to write. request() reads the shared options, gradientRequest() passes
 * them to the css library, and made() takes the text out of the result or throws UsageError. A
 * mistake in the input therefore surfaces before any output is opened, and the Work itself can
 * fail only over its output.
 */
#include "export_commands.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "colour/ramp.h"
#include "css/browser_gradient.h"
#include "errors.h"
#include "option_values.h"
#include "output_file.h"

namespace ormgradient {

// The limits and defaults quoted here are plain text: they must be kept in step with
// css::kSmallestMaxError, css::kDefaultMaxError and the window default in request().
const char kCssHelp[] =
    "usage: ormgradient css NAME [--shifted] [--window X0,Y0,X1,Y1]\n"
    "                       [--colors STOPS [--interpolate SPACE]] [--max-error LEVELS]\n"
    "\n"
    "Prints gradient NAME as a CSS <image> value for background-image: a linear-gradient() or\n"
    "radial-gradient() that maps the window onto the element's box as render maps it onto the\n"
    "picture, at any size and aspect ratio, in grey or in the colours of the stops, mixed in\n"
    "their space as render mixes them. Its stops are as few as keep every channel within LEVELS\n"
    "of render's colour at every point, by a bound computed from the profile and the stops\n"
    "(before the browser's own rounding and dithering). Where CURVEDSHIFTED's cut shows, a\n"
    "second layer above cuts it off; one of a translucent outside colour cannot, and is\n"
    "refused (svg draws it).\n"
    "\n"
    "  --shifted                use the shifted variant\n"
    "  --window X0,Y0,X1,Y1     the region shown (default 0,0,1,1)\n"
    "  --colors, --interpolate  as for render (see ormgradient render --help)\n"
    "  --max-error LEVELS       the largest error, in levels of 8 bits, at least 0.01\n"
    "                           (default 0.5)\n";

const char kSvgHelp[] =
    "usage: ormgradient svg NAME [--shifted] [--size WxH] [--window X0,Y0,X1,Y1]\n"
    "                       [--colors STOPS [--interpolate SPACE]] [--max-error LEVELS]\n"
    "                       -o FILE.svg\n"
    "\n"
    "Writes gradient NAME as a standalone SVG 1.1 picture of W x H pixels (it scales): one\n"
    "rectangle filled with a linear or radial gradient, its stops in sRGB, as SVG mixes them,\n"
    "as few as keep every channel within LEVELS of render's colour at every point, by a\n"
    "computed bound.\n"
    "\n"
    "  --shifted                use the shifted variant\n"
    "  --size WxH               picture size, each side 1 to 32768 (default 512x512)\n"
    "  --window X0,Y0,X1,Y1     the region shown (default 0,0,1,1)\n"
    "  --colors, --interpolate  as for render (see ormgradient render --help)\n"
    "  --max-error LEVELS       the largest error, in levels of 8 bits, at least 0.01\n"
    "                           (default 0.5)\n"
    "  -o, --output FILE.svg    the file to write, - for standard output\n";

namespace {

// The arguments that css and svg share with render, refused as render refuses them.
struct Request {
  int gradient;
  bool shifted;
  Window window;
  // Empty means grey.
  std::optional<colour::ColourRamp> colours;
  double maxError;
};

// The end test refuses trailing text, as in 0.5x, and the finite test refuses inf, nan and an
// overflow such as 1e999.
double maxError(const Arguments& args) {
  const std::optional<std::string> text = args.value("--max-error");
  if (!text) return css::kDefaultMaxError;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text->c_str(), &end);
  if (text->empty() || *end != '\0' || !std::isfinite(value) || !(value >= css::kSmallestMaxError))
    throw UsageError{"--max-error must be a finite number of levels, at least 0.01, got '" + *text +
                     "'"};
  return value;
}

// In render's order: the name, the size (where sizeOut is given), the window, the colours.
Request request(const Arguments& args, Size* sizeOut = nullptr) {
  args.expectPositional(1, 1);
  const int gradient = parseGradient(args.positional()[0]);
  // css passes no sizeOut, so --size is not looked at for it.
  if (sizeOut != nullptr) *sizeOut = parseSize(args.value("--size").value_or("512x512"));
  const Window window = parseWindow(args.value("--window").value_or("0,0,1,1"));
  std::optional<colour::ColourRamp> colours =
      parseColours(args.value("--colors"), args.value("--interpolate"));
  // Braces evaluate left to right, so --max-error is read last: with a bad window as well, the
  // window is the mistake reported.
  return {gradient, args.flag("--shifted"), window, std::move(colours), maxError(args)};
}

// The result points into r's ramp, so r must outlive its use; a null pointer stands for grey.
css::GradientRequest gradientRequest(const Request& r) {
  return {r.gradient, r.shifted, r.window, r.colours ? &*r.colours : nullptr, r.maxError};
}

std::string made(const colour::Parsed<css::BrowserGradient>& gradient) {
  if (!gradient) throw UsageError{gradient.error};
  return gradient.value.text;
}

}  // namespace

Work cssCommand(const Arguments& args) {
  const Request r = request(args);
  std::string text = made(css::cssGradient(gradientRequest(r)));
  // The lambda owns the text, since the request and its ramp are gone by the time it runs.
  return [text = std::move(text)] {
    // The result of printf is not tested here because main flushes stdout and checks its error
    // flag after the Work returns.
    std::printf("%s\n", text.c_str());
    return 0;
  };
}

Work svgCommand(const Arguments& args) {
  Size size{};
  const Request r = request(args, &size);
  // A missing option becomes an empty text, which parseOutput refuses, and a bad name is reported
  // before the gradient is computed.
  const std::string path = parseOutput(args.value("--output", "-o").value_or(""), "svg", "svg");
  std::string text = made(css::svgGradient(gradientRequest(r), size));
  return [path, text = std::move(text)] {
    // Opened only when the Work runs. If anything below throws, the destructor removes the
    // temporary file and a regular file already at the path keeps its contents.
    OutputFile file(path);
    if (std::fwrite(text.data(), 1, text.size(), file.stream()) != text.size())
      file.fail("cannot write");
    // Must follow the last write: it flushes and closes the stream, then renames the temporary
    // file onto the destination.
    file.commit();
    return 0;
  };
}

}  // namespace ormgradient
