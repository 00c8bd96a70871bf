#include "css_text.h"

#include <cstdint>

namespace ormgradient::colour {
namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void appendUtf8(std::uint32_t code, std::string& out) {
  // Zero, a surrogate or a code point beyond Unicode is U+FFFD, as CSS decodes them.
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
  // Each byte after the first carries six bits: U+00E9 becomes C3 A9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

Parsed<std::string> withoutComments(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "/*") != 0) {
      out += text[i];
      continue;
    }
    const std::size_t end = text.find("*/", i + 2);
    if (end == std::string_view::npos)
      return {{}, "the comment '" + std::string(text.substr(i)) + "' is not closed: expected '*/'"};
    out += ' ';
    // Stops on the closing '/', which the loop's own increment then passes.
    i = end + 1;
  }
  return {out, ""};
}

std::string decodedName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // A backslash at the very end has nothing to escape and is kept.
    if (c != '\\' || i + 1 == name.size()) {
      out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      continue;
    }
    if (!isHexDigit(name[i + 1])) {
      c = name[++i];
      out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      continue;
    }
    std::uint32_t code = 0;
    std::size_t digits = 0;
    for (; digits < 6 && i + 1 < name.size() && isHexDigit(name[i + 1]); ++digits) {
      const char d = name[++i];
      code = code * 16 + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
    }
    if (i + 1 < name.size() && isSpace(name[i + 1])) ++i;
    // An escaped capital has to match too: \52 is 'R' and gives 'r'.
    if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
    appendUtf8(code, out);
  }
  return out;
}

}  // namespace ormgradient::colour
