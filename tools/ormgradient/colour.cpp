/*
 * Turns the text of a colour into components in [0, 1]. Text starting with '#' is read as hex
 * digits; other text is lowercased and looked up as a name. Both ways meet in fromBytes, and text
 * that neither accepts throws UsageError.
 */
#include "colour.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "errors.h"
#include "named_colours.h"

namespace ormgradient {
namespace {

constexpr double maxByte = 255.0;

// Arguments must be at most 255. An alpha of 255 gives exactly 1.0, so code may test for opacity
// by equality.
Colour fromBytes(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
  return {red / maxByte, green / maxByte, blue / maxByte, alpha / maxByte};
}

std::optional<std::uint32_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return std::nullopt;
}

// One digit a channel stands for the byte of that digit twice (#f80 is #ff8800); alpha is
// opaque unless given.
std::optional<Colour> parseHex(const std::string& digits) {
  const std::size_t count = digits.size();
  if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
  const std::size_t perChannel = count <= 4 ? 1 : 2;
  // Alpha starts at 255 and is overwritten only when 4 or 8 digits are given.
  std::uint32_t channels[4] = {0, 0, 0, 255};
  for (std::size_t channel = 0; channel * perChannel < count; ++channel) {
    std::uint32_t byte = 0;
    for (std::size_t k = 0; k < perChannel; ++k) {
      const std::optional<std::uint32_t> digit = hexDigit(digits[channel * perChannel + k]);
      if (!digit) return std::nullopt;
      byte = byte * 16 + *digit;
    }
    // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88.
    channels[channel] = perChannel == 1 ? byte * 17 : byte;
  }
  return fromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

Colour parseColour(const std::string& text) {
  if (!text.empty() && text[0] == '#') {
    if (const std::optional<Colour> colour = parseHex(text.substr(1))) return *colour;
    throw UsageError{"malformed colour '" + text +
                     "': a hex colour is #rgb, #rgba, #rrggbb or #rrggbbaa"};
  }
  std::string lower;
  // The loop variable is unsigned because tolower is undefined for negative values other than EOF.
  for (unsigned char c : text) lower += static_cast<char>(std::tolower(c));
  if (lower == "transparent") return fromBytes(0, 0, 0, 0);
  // The name's value is packed as 0xRRGGBB, so 0xff8800 unpacks to 255, 136 and 0. Red is not
  // masked, which relies on the top byte being zero.
  if (const std::optional<std::uint32_t> rgb = namedColour(lower))
    return fromBytes(*rgb >> 16, *rgb >> 8 & 0xff, *rgb & 0xff, 255);
  throw UsageError{"unknown colour '" + text + "': not a CSS colour name or a #hex colour"};
}

}  // namespace ormgradient
