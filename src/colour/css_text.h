// What CSS's tokenizer does to a colour's text before its grammar sees it: comments, which stand
// for the white space between tokens, and the escapes of a name.
#ifndef ORMGRADIENT_COLOUR_CSS_TEXT_H
#define ORMGRADIENT_COLOUR_CSS_TEXT_H

#include <string>
#include <string_view>

#include "colour.h"

namespace ormgradient::colour {

// The text with each comment, /* to the next */, replaced by a space; an error for a comment
// that is not closed.
Parsed<std::string> withoutComments(std::string_view text);

// A name (a function's or a colour's) with its escapes decoded, \ and up to six hex digits (and a
// white space after them) for that code point, in UTF-8, or \ and any other character for itself;
// ASCII letters in lower case, as CSS compares names.
std::string decodedName(std::string_view name);

}  // namespace ormgradient::colour

#endif
