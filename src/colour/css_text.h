// What CSS's tokenizer does to a colour's text before its grammar sees it: its white space,
// comments, which stand for the white space between tokens, the escapes of a name, and names
// compared in ASCII lower case.
#ifndef ORMGRADIENT_COLOUR_CSS_TEXT_H
#define ORMGRADIENT_COLOUR_CSS_TEXT_H

#include <string>
#include <string_view>

#include "colour.h"

namespace ormgradient::colour {

// CSS's white space: space, tab, line feed, carriage return, form feed.
inline bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The text without the white space at either end.
inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The text with ASCII's capital letters in lower case, and nothing else changed.
inline std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

// The text with each comment, /* to the next */, replaced by a space; an error for a comment
// that is not closed.
Parsed<std::string> withoutComments(std::string_view text);

// A name (a function's or a colour's) with its escapes decoded, \ and up to six hex digits (and a
// white space after them) for that code point, in UTF-8, or \ and any other character for itself;
// ASCII letters in lower case, as CSS compares names.
std::string decodedName(std::string_view name);

}  // namespace ormgradient::colour

#endif
