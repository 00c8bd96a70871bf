/*
 * Turns the written list of a gradient into stops that all have a position, or into the first
 * error met. Comments are removed first, then the text is split at its top-level commas, and each
 * item is parsed as a colour with an optional position. Only when all items are read are the
 * missing positions filled in, since a gap needs the positioned stop after it as well as the one
 * before.
 */
#include "stops.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "css_text.h"

namespace ormgradient::colour {
namespace {

// The stops, split at the commas outside parentheses.
std::vector<std::string_view> splitStops(std::string_view text) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  int depth = 0;
  // The loop runs one step past the last character so that the final item is pushed by the same
  // branch as the others. Even an empty text therefore gives one item.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || (text[i] == ',' && depth == 0)) {
      items.push_back(trimmed(text.substr(start, i - start)));
      start = i + 1;
    } else if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')' && depth > 0) {
      // An unmatched closing parenthesis leaves the depth at 0; below 0, no later comma would
      // split.
      --depth;
    }
  }
  return items;
}

Parsed<double> parsePosition(std::string_view written, const std::string& stop) {
  const std::string text(trimmed(written));
  char* end = nullptr;
  const double value = text.empty() ? NAN : std::strtod(text.c_str(), &end);
  // Empty text leaves end null, and trailing characters leave it short of the terminator. strtod
  // also reads "nan", hence the last test; "inf" goes on to fail the range check.
  if (end == nullptr || *end != '\0' || std::isnan(value))
    return {0.0, "malformed position '" + text + "' in colour stop '" + stop + "'"};
  if (!(value >= 0.0 && value <= 1.0))
    return {0.0, "position " + text + " of colour stop '" + stop + "' is outside [0, 1]"};
  return {value, ""};
}

}  // namespace

Parsed<std::vector<ColourStop>> parseColourStops(std::string_view written) {
  using Result = Parsed<std::vector<ColourStop>>;
  // A comment may hold a comma, an @ or a parenthesis: it goes before the stops are split.
  const Parsed<std::string> uncommented = withoutComments(written);
  if (!uncommented) return Result{{}, "in '" + std::string(written) + "': " + uncommented.error};
  const std::string_view text = uncommented.value;
  const std::vector<std::string_view> items = splitStops(text);
  const Result tooFew{
      {}, "a gradient needs at least two colour stops, got '" + std::string(text) + "'"};
  // An empty list is reported as too few stops, not as an empty first stop.
  if (items.size() < 2 && items[0].empty()) return tooFew;
  std::vector<ColourStop> stops;
  std::vector<bool> positioned;
  std::string previous;  // the last stop with a position, and its position
  double previousPosition = 0.0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::string item(items[k]);
    const std::string name = "colour stop " + std::to_string(k + 1) + ": ";
    if (item.empty())
      return Result{{},
                    "an empty colour stop (number " + std::to_string(k + 1) + ") in '" +
                        std::string(text) + "'"};
    // The position follows the last @: no colour has one.
    const std::string::size_type at = item.rfind('@');
    const Parsed<Colour> colour = parseColour(std::string_view(item).substr(0, at));
    if (!colour) return Result{{}, name + colour.error};
    double position = 0.0;
    if (at != std::string::npos) {
      const Parsed<double> parsed = parsePosition(std::string_view(item).substr(at + 1), item);
      if (!parsed) return Result{{}, parsed.error};
      position = parsed.value;
      // Equal positions pass, so two stops may share a place.
      if (!previous.empty() && position < previousPosition)
        return Result{{},
                      "colour stop '" + item + "' is placed before '" + previous +
                          "': positions may not decrease"};
      previous = item;
      previousPosition = position;
    }
    stops.push_back({colour.value, position});
    positioned.push_back(at != std::string::npos);
  }
  if (stops.size() < 2) return tooFew;
  // The ends default to 0 and 1; a run of stops without positions shares the way between the
  // positioned stops on either side evenly.
  const std::size_t last = stops.size() - 1;
  if (!positioned[last]) stops[last].position = 1.0;
  // Marking both ends as positioned guarantees that the search for j below stops within the list.
  positioned[0] = positioned[last] = true;
  for (std::size_t i = 0; i < last;) {
    std::size_t j = i + 1;
    while (!positioned[j]) ++j;
    const double from = stops[i].position, span = stops[j].position - from;
    // With 0.2, two stops without positions, then 0.8: j - i is 3 and span 0.6, which gives 0.4
    // and 0.6.
    for (std::size_t k = i + 1; k < j; ++k)
      stops[k].position = from + static_cast<double>(k - i) * span / static_cast<double>(j - i);
    i = j;
  }
  return Result{stops, ""};
}

}  // namespace ormgradient::colour
