// Strict parsing of the values that options and arguments give: a whole argument must be one
// number, or list of numbers, or it is an error.
#ifndef ORMGRADIENT_OPTION_VALUES_H
#define ORMGRADIENT_OPTION_VALUES_H

#include <optional>
#include <string>

#include "colour/ramp.h"
#include "errors.h"
#include "picture.h"

namespace ormgradient {

// True when the whole text is one number as strtod reads it, decimal or hex, an infinity or NaN,
// whatever its size.
bool readsAsNumber(const std::string& text);

// A coordinate, rounded once from its decimal (or hex) text to the nearest float. Infinities and
// NaN are accepted: the profiles define their values there.
std::optional<float> parseCoordinate(const std::string& text);

// Throws UsageError for a text that parseCoordinate refuses, saying whether it is no number or
// one beyond the float range; what names the coordinate (X or Y).
float coordinate(const std::string& text, const char* what);

// A whole number of decimal digits, leading zeros allowed; any with more than nine digits besides
// them reads as 10^9. Nothing for any other text.
std::optional<long> parseWholeNumber(const std::string& text);

// These throw UsageError naming what is wrong.
Size parseSize(const std::string& text);      // "WxH", each side 1 to kMaxSide
Window parseWindow(const std::string& text);  // "X0,Y0,X1,Y1", finite, with an area

// A side in pixels, from 1 to largest; what names it in the message.
int parseSide(const std::string& text, const char* what, int largest = kMaxSide);

// Where command's picture goes: a file's name, or - for standard output. Throws UsageError for an
// empty one and for a name that ends as another image format's files do (.jpg, .webp, ..., of any
// case), a format other than format ("png" or "svg"): the file would be format's all the same.
std::string parseOutput(const std::string& text, const std::string& format,
                        const std::string& command);

// The position in the list of the gradient that name resolves to, as the lookup resolves it.
// Throws UsageError, listing the gradients, for a name that resolves to none.
int parseGradient(const std::string& name);

// The colour ramp of --colors and --interpolate, as their texts give them, or nothing where there
// are no stops (grey). Throws UsageError, naming the option, for stops or a space it refuses, and
// for --interpolate without --colors.
std::optional<colour::ColourRamp> parseColours(const std::optional<std::string>& stops,
                                               const std::optional<std::string>& interpolation);

}  // namespace ormgradient

#endif
