// The 148 named colours of CSS Color Level 4 (the 147 of CSS Color Level 3 and rebeccapurple).
#ifndef ORMGRADIENT_COLOUR_NAMED_COLOURS_H
#define ORMGRADIENT_COLOUR_NAMED_COLOURS_H

#include <cstdint>
#include <optional>
#include <string_view>

namespace ormgradient::colour {

struct NamedColour {
  std::string_view name;
  std::uint32_t rgb;  // 0xRRGGBB
};

// The colour of a name in lower case, or nothing.
std::optional<std::uint32_t> namedColour(std::string_view lowerCaseName);

}  // namespace ormgradient::colour

#endif
