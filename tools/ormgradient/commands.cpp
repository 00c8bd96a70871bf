/*
 * Turns the command line into a Work, a closure that produces the output when it is called.
 * readCommandLine picks the command from a table, parses its arguments and calls its reader, which
 * checks every option and throws UsageError before any output is begun. The closures copy what
 * they need, because the parsed arguments are gone by the time they run. Pictures go through the
 * batch library into a pixel buffer and from there to a PngFile, which is committed last. Points
 * read from standard input are the exception to checking first: they are checked as they arrive.
 */
#include "commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "colour/ramp.h"
#include "errors.h"
#include "export_commands.h"
#include "gradient_list.h"
#include "gradient_names.h"
#include "gradient_profiles.h"
#include "option_values.h"
#include "ormgradient23_batch.h"
#include "png_file.h"
#include "raster.h"

namespace ormgradient {
namespace {

using ormgradient23::kGradientNames;

const char kToolHelp[] =
    "usage: ormgradient COMMAND [ARGS]\n"
    "\n"
    "Lists, evaluates and renders the gradients of OrmGradient23.\n"
    "\n"
    "commands:\n"
    "  list     the gradient names and their plain and shifted functions\n"
    "  eval     the value of a gradient at a point, or at points read from standard input\n"
    "  render   a PNG of one gradient, greyscale or in colour\n"
    "  sheet    one PNG of all eighteen profiles\n"
    "  css      one gradient as a CSS gradient, for a browser to draw\n"
    "  svg      one gradient as an SVG picture of gradients, for a browser to draw\n"
    "\n"
    "ormgradient help COMMAND, or ormgradient COMMAND --help, describes a command;\n"
    "ormgradient --version prints the version.\n";

const char kListHelp[] =
    "usage: ormgradient list\n"
    "\n"
    "Prints the nine gradient names in lookup order, each with its plain and shifted function.\n";

const char kEvalHelp[] =
    "usage: ormgradient eval NAME [--shifted] [X Y]\n"
    "\n"
    "Prints the value of gradient NAME (or of the first gradient whose name begins with NAME)\n"
    "at the point (X, Y), with 17 significant digits; a NaN of either sign prints as nan.\n"
    "Coordinates are rounded to the nearest float; inf and nan are accepted. Without X Y,\n"
    "reads one point a line from standard input, two numbers separated by white space or a\n"
    "comma, and writes one value a line.\n"
    "\n"
    "  --shifted   use the shifted variant\n";

// The colour options and their rule, shared by render and sheet.
const char kColourHelp[] =
    "  --colors C0,C1[,...]     map values through colour stops: each a CSS colour (#rgb,\n"
    "                           #rrggbb and their alpha forms, a name, transparent, rgb(),\n"
    "                           hsl(), hwb(), lab(), lch(), oklab(), oklch(), color()), with\n"
    "                           an optional @P, P in [0, 1] and non-decreasing (a repeated P\n"
    "                           makes a hard edge); stops without @P are spaced evenly\n"
    "  --interpolate 'SPACE [METHOD hue]'  the space of the mix: srgb, srgb-linear (or linear),\n"
    "                           display-p3, a98-rgb, prophoto-rgb, rec2020, lab, oklab, xyz,\n"
    "                           xyz-d50, xyz-d65, hsl, hwb, lch, oklch; METHOD shorter (the\n"
    "                           default), longer, increasing or decreasing. Without it, srgb\n"
    "                           when every stop is hex, a name, rgb(), hsl() or hwb() without\n"
    "                           none, else oklab\n"
    "\n"
    "With --colors the PNG is RGB, or RGBA when a stop has alpha below 1. A value v, NaN as 0,\n"
    "clamped to [0, 1], lies between stop i, the last whose position (rounded to float) is at\n"
    "most v, and stop i + 1: t = (v - P_i) / (P_i+1 - P_i), clamped to [0, 1]. The stops are\n"
    "converted to the space of the mix, missing components and powerless hues take the other\n"
    "stop's, each component but a hue is premultiplied by alpha and mixed as c_i + t * (c_i+1 -\n"
    "c_i) in double, divided by the mixed alpha (0 where that is 0), converted to sRGB, clipped\n"
    "to [0, 1] and rounded as a grey level; a pixel whose alpha level is 0 is 0 in every channel.\n"
    "Before the first stop and from the last on, the colour is that stop's. See ormgradient(1).\n";

const char kRenderHelp[] =
    "usage: ormgradient render NAME [--shifted] [--size WxH] [--window X0,Y0,X1,Y1]\n"
    "                          [--depth 8|16] [--colors STOPS [--interpolate SPACE]]\n"
    "                          -o FILE.png\n"
    "\n"
    "Renders gradient NAME as a greyscale PNG, or in colour. Pixel (i, j), column i from the\n"
    "left and row j from the top, samples x = X0 + (i + 0.5) * (X1 - X0) / W,\n"
    "y = Y1 - (j + 0.5) * (Y1 - Y0) / H.\n"
    "A value v becomes round(clamp(v, 0, 1) * (2^depth - 1)), halves up; NaN becomes 0.\n"
    "\n"
    "  --shifted                use the shifted variant\n"
    "  --size WxH               picture size, each side 1 to 32768 (default 512x512)\n"
    "  --window X0,Y0,X1,Y1     the region shown (default 0,0,1,1)\n"
    "  --depth 8|16             bits per pixel, or per channel in colour (default 8)\n"
    "  -o, --output FILE.png    the file to write, - for standard output\n";

const char kSheetHelp[] =
    "usage: ormgradient sheet [--cell N] [--colors STOPS [--interpolate SPACE]]\n"
    "                         -o FILE.png\n"
    "\n"
    "Renders all eighteen profiles into one 8-bit PNG: nine columns in lookup order, the plain\n"
    "profile above the shifted one, each cell N x N pixels over 0,0,1,1, on a grey ground.\n"
    "\n"
    "  --cell N                 cell size in pixels, 1 to 3519 (default 128)\n"
    "  -o, --output FILE.png    the file to write, - for standard output\n";

// A gradient as the lookup resolves it, with its full name, by which the batch library renders it.
struct Gradient {
  // The function pointers serve eval; the picture commands use only the name.
  GradientFunc plain;
  GradientFunc shifted;
  const char* name;
};

// The macro turns the gradient list into a table, each entry such as {LINEAR, LINEARSHIFTED,
// "LINEAR"}. The index from parseGradient is used unchecked, so it must follow the order of that
// same list and lie within it.
Gradient resolve(const std::string& name) {
#define ORMGRADIENT_PAIR(NAME, KIND, INVERTED) {NAME, NAME##SHIFTED, #NAME},
  static constexpr Gradient gradients[] = {ORMGRADIENT23_GRADIENTS(ORMGRADIENT_PAIR)};
#undef ORMGRADIENT_PAIR
  return gradients[parseGradient(name)];
}

// Renders rows as renderRows does; a refusal, which the resolved name excludes, is an output error.
void render(const Profile& profile, const Window& window, Size size, int firstRow, int rowCount,
            const RowTarget& target) {
  const int status = renderRows(profile, window, size, firstRow, rowCount, target);
  if (status != ORMGRADIENT23_BATCH_OK)
    throw OutputError{"the batch library refused gradient " + std::string(profile.gradient) +
                      " (status " + std::to_string(status) + ")"};
}

// Work that writes text on standard output.
Work printing(const char* text) {
  // Only the pointer is captured, so the text must still exist when the work runs: pass a literal
  // or a static string.
  return [text] {
    std::fputs(text, stdout);
    return 0;
  };
}

// One spelling for every NaN, where printf would write nan or -nan after the sign bit.
void printValue(double value) {
  if (std::isnan(value)) {
    std::puts("nan");
  } else {
    // Seventeen significant digits are enough for a double to be read back unchanged.
    std::printf("%.17g\n", value);
  }
}

// The two fields of a line, separated by white space or by one comma; nothing for another count.
std::optional<std::pair<std::string, std::string>> pointFields(std::string line) {
  // Only the first comma becomes a space. A second one stays inside a field, as in "1,2,3", whose
  // fields are "1" and "2,3"; the caller's number check has to deal with it.
  const std::string::size_type comma = line.find(',');
  if (comma != std::string::npos) line[comma] = ' ';
  std::vector<std::string> fields;
  std::string field;
  // The added space closes the last field, which would otherwise be dropped.
  for (char c : line + ' ') {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (fields.size() != 2) return std::nullopt;
  return std::make_pair(fields[0], fields[1]);
}

// Prints each value as its line is read, so values from the lines before a bad one have already
// been written when the exception is thrown.
int evalStream(GradientFunc f) {
  constexpr std::size_t kMaxLine = 4096;
  // Room for 4096 characters, the newline and the terminating null. A line that fills the buffer
  // without its newline therefore has more than 4096 characters.
  char buffer[kMaxLine + 2];
  for (long lineNumber = 1; std::fgets(buffer, sizeof buffer, stdin) != nullptr; ++lineNumber) {
    std::string line(buffer);
    // A line that starts with a null byte gives an empty string, for which back() would be
    // undefined. The last line of the input may lack a newline and is still accepted.
    const bool complete = !line.empty() && line.back() == '\n';
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!complete && line.size() > kMaxLine)
      throw UsageError{where + "longer than " + std::to_string(kMaxLine) + " characters"};
    // Blank lines give no output, but they count towards the line numbers in messages.
    if (line.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    const auto fields = pointFields(line);
    if (!fields || !readsAsNumber(fields->first) || !readsAsNumber(fields->second)) {
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      throw UsageError{where + "expected two numbers separated by white space or a comma, got '" +
                       line + "'"};
    }
    float x, y;
    // coordinate knows nothing of lines, so its message is thrown again with the line number in
    // front.
    try {
      x = coordinate(fields->first, "X");
      y = coordinate(fields->second, "Y");
    } catch (const UsageError& e) {
      throw UsageError{where + e.message};
    }
    printValue(f(x, y));
  }
  // fgets returns null both at the end of the input and on a read error; this tells them apart.
  if (std::ferror(stdin)) throw UsageError{"cannot read standard input"};
  return 0;
}

std::string outputPath(const Arguments& args, const char* command) {
  return parseOutput(args.value("--output", "-o").value_or(""), "png", command);
}

Work list(const Arguments& args) {
  args.expectPositional(0, 0);
  // The results are dropped: resolving each name here means that an exception from the lookup
  // comes before the first line is printed.
  for (const char* name : kGradientNames) resolve(name);
  return [] {
    for (const char* name : kGradientNames)
      std::printf("%-17s %-17s %sSHIFTED\n", name, name, name);
    return 0;
  };
}

// One positional argument selects the stream and three select a single point. Two pass the range
// check, so they are refused separately.
Work eval(const Arguments& args) {
  args.expectPositional(1, 3);
  if (args.positional().size() == 2) throw UsageError{"eval takes both X and Y, or neither"};
  const Gradient g = resolve(args.positional()[0]);
  const GradientFunc f = args.flag("--shifted") ? g.shifted : g.plain;
  if (args.positional().size() == 1) return [f] { return evalStream(f); };
  const float x = coordinate(args.positional()[1], "X");
  const float y = coordinate(args.positional()[2], "Y");
  // The numbers are captured by value, already converted, so this work has nothing left to reject.
  return [f, x, y] {
    printValue(f(x, y));
    return 0;
  };
}

// The colour stops given, or nothing for greyscale.
std::optional<colour::ColourRamp> colourRamp(const Arguments& args) {
  return parseColours(args.value("--colors"), args.value("--interpolate"));
}

Work render(const Arguments& args) {
  args.expectPositional(1, 1);
  const Gradient g = resolve(args.positional()[0]);
  // g.name is a string literal from resolve's static table, so it remains valid after g is gone.
  const Profile profile{g.name, args.flag("--shifted")};
  const Size size = parseSize(args.value("--size").value_or("512x512"));
  const Window window = parseWindow(args.value("--window").value_or("0,0,1,1"));
  const std::string depthText = args.value("--depth").value_or("8");
  if (depthText != "8" && depthText != "16")
    throw UsageError{"--depth must be 8 or 16, got '" + depthText + "'"};
  const int depth = depthText == "8" ? 8 : 16;
  const std::optional<colour::ColourRamp> colours = colourRamp(args);
  const int channels = colours ? colours->channels() : 1;
  const std::string path = outputPath(args, "render");

  // Everything is copied into the closure, the colour ramp included. The pointer to the ramp made
  // below refers to the closure's own copy, which lives through the call.
  return [=] {
    PngFile png(path, size.width, size.height, depth, channels);
    // Bytes in one row, with no padding: 512 pixels of RGB at 16 bits take 512 * 3 * 2 = 3072.
    const std::size_t stride = static_cast<std::size_t>(size.width) * channels * (depth / 8);
    // Rendering in bands bounds the memory by the width alone: the widest picture, 32768 pixels of
    // 16-bit RGBA, needs 64 MiB whatever its height.
    constexpr int kBandRows = 256;
    std::vector<unsigned char> band(stride * kBandRows);
    const RowTarget target{band.data(), stride, depth, colours ? &*colours : nullptr};
    for (int first = 0; first < size.height; first += kBandRows) {
      // The last band may be shorter: a height of 600 gives bands of 256, 256 and 88 rows.
      const int rows = std::min(kBandRows, size.height - first);
      // Calls the overload that draws rows. The window and size describe the whole picture, and
      // first says which part of it goes to the start of the buffer, which is reused for each
      // band.
      render(profile, window, size, first, rows, target);
      png.writeRows(band.data(), stride, rows);
    }
    png.commit();
    return 0;
  };
}

// The sheet: a column of two cells for each gradient, max(2, cell / 32) pixels around each cell.
constexpr int kColumns = static_cast<int>(std::size(kGradientNames));
// A cell of 128 has gaps of 4 pixels; cells below 96 get the minimum of 2.
constexpr int sheetGap(int cell) {
  return std::max(2, cell / 32);
}
// There is one gap more than there are columns, as both edges have one. Nine cells of 128 give 9 *
// 128 + 10 * 4 = 1192.
constexpr long sheetWidth(int cell) {
  return static_cast<long>(kColumns) * cell + (kColumns + 1) * sheetGap(cell);
}
// The largest cell whose sheet is no wider than a picture may be.
constexpr int largestCell() {
  // The width grows with the cell, so the first width that is too large ends the search. 3519
  // gives 31671 + 1090 = 32761, within 32768, while 3520 gives 31680 + 1100 = 32780.
  int cell = 1;
  while (sheetWidth(cell + 1) <= kMaxSide) ++cell;
  return cell;
}
constexpr int kLargestCell = largestCell();
static_assert(kLargestCell == 3519, "the sheet's help and manual page state the largest cell");

Work sheet(const Arguments& args) {
  args.expectPositional(0, 0);
  const std::string cellText = args.value("--cell").value_or("128");
  // This covers only numbers that are too large, for which the message can explain the limit. Text
  // that is no whole number counts as 0 here and is left to parseSide.
  if (parseWholeNumber(cellText).value_or(0) > kLargestCell)
    throw UsageError{"--cell is too large: at most " + std::to_string(kLargestCell) +
                     ", for a sheet at most " + std::to_string(kMaxSide) + " pixels wide, got '" +
                     cellText + "'"};
  const int cell = parseSide(cellText, "--cell", kLargestCell);
  const int gap = sheetGap(cell);
  const long width = sheetWidth(cell);
  // Two rows of cells and three gaps: 256 + 12 = 268 for a cell of 128. This stays below the
  // width, so the limit on the width covers it too.
  const long height = 2L * cell + 3 * gap;
  const std::optional<colour::ColourRamp> colours = colourRamp(args);
  const int channels = colours ? colours->channels() : 1;
  const std::string path = outputPath(args, "sheet");

  return [=] {
    // The ground: grey 128, opaque.
    const unsigned char ground[] = {128, 128, 128, 255};
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // The whole sheet is held at once, because the cells side by side in one row of pixels come
    // from separate render calls.
    std::vector<unsigned char> canvas(stride * height);
    // Rows have no padding, so k % channels is the channel of byte k throughout the canvas. In
    // greyscale only the first value is used.
    for (std::size_t k = 0; k < canvas.size(); ++k)
      canvas[k] = ground[channels == 1 ? 0 : k % channels];
    const Window unitSquare{0.0, 0.0, 1.0, 1.0};
    for (int column = 0; column < kColumns; ++column) {
      for (int row = 0; row < 2; ++row) {
        // Skips the outer gap and then one cell and gap for each column before: column 1 with
        // cells of 128 starts at 4 + 132 = 136.
        const std::size_t left = static_cast<std::size_t>(gap + column * (cell + gap));
        const std::size_t top = static_cast<std::size_t>(gap + row * (cell + gap));
        // Draws straight into the canvas. The target starts at the cell's top left pixel but keeps
        // the stride of the canvas, so each row of the cell lands below the last without touching
        // its neighbours.
        render(Profile{kGradientNames[column], row == 1}, unitSquare, Size{cell, cell}, 0, cell,
               RowTarget{canvas.data() + top * stride + left * channels, stride, 8,
                         colours ? &*colours : nullptr});
      }
    }
    PngFile png(path, static_cast<int>(width), static_cast<int>(height), 8, channels);
    png.writeRows(canvas.data(), stride, static_cast<int>(height));
    png.commit();
    return 0;
  };
}

}  // namespace

// Prints nothing itself: even help and version texts are returned as work, and mistakes are thrown
// as UsageError.
Work readCommandLine(int argc, char** argv) {
  if (argc < 2)
    return [] {
      // With no command the help goes to standard error with a failing status; when asked for, it
      // goes to standard output and succeeds.
      std::fputs(kToolHelp, stderr);
      return kExitBadInput;
    };
  const std::string first = argv[1];
  const auto isHelp = [](const std::string& arg) { return arg == "--help" || arg == "-h"; };
  // help COMMAND is COMMAND --help.
  const bool helpFor = first == "help";
  // argc is tested first, so argv[2] is read only where it exists. This also makes the reading of
  // argv[2] for the name below valid.
  if (isHelp(first) || (helpFor && (argc == 2 || isHelp(argv[2])))) return printing(kToolHelp);
  if (helpFor && argc > 3) throw UsageError{"help takes one command (see ormgradient --help)"};
  const std::string name = helpFor ? argv[2] : first;
  if (first == "--version") return printing("ormgradient " ORMGRADIENT_VERSION "\n");
  // Static because the command table holds pointers into these strings and a help work captures
  // one, to print it after this function has returned.
  static const std::string renderHelp = std::string(kRenderHelp) + kColourHelp;
  static const std::string sheetHelp = std::string(kSheetHelp) + kColourHelp;
  static const Command commands[] = {
      {"list", kListHelp, {}, {}, list},
      {"eval", kEvalHelp, {}, {"--shifted"}, eval},
      {"render",
       renderHelp.c_str(),
       {"-o", "--output", "--size", "--window", "--depth", "--colors", "--interpolate"},
       {"--shifted"},
       render},
      {"sheet",
       sheetHelp.c_str(),
       {"-o", "--output", "--cell", "--colors", "--interpolate"},
       {},
       sheet},
      {"css",
       kCssHelp,
       {"--window", "--colors", "--interpolate", "--max-error"},
       {"--shifted"},
       cssCommand},
      {"svg",
       kSvgHelp,
       {"-o", "--output", "--size", "--window", "--colors", "--interpolate", "--max-error"},
       {"--shifted"},
       svgCommand},
  };
  for (const Command& command : commands) {
    if (name != command.name) continue;
    // "help COMMAND" takes this way out without parsing any arguments.
    if (helpFor) return printing(command.help);
    // Skips the program's and the command's names. args dies when this function returns, so a
    // reader must not let its work refer to it.
    const Arguments args(command, argc - 2, argv + 2);
    // Tested before the command's reader runs, so --help works without the arguments the command
    // requires. An unknown option on the same line has already thrown in the constructor.
    if (args.help()) return printing(command.help);
    return command.read(args);
  }
  throw UsageError{"unknown command '" + name + "' (see ormgradient --help)"};
}

}  // namespace ormgradient
