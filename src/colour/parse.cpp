// The colour syntax of CSS Color Level 4, sections 5 to 10: hex, names, and the functions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "colour.h"
#include "css_text.h"
#include "named_colours.h"
#include "spaces.h"

namespace ormgradient::colour {
namespace {

constexpr double maxByte = 255.0;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The colour beside the message is only a default-constructed filler, so test the result before
// reading its value.
Parsed<Colour> failure(std::string message) {
  return {{}, std::move(message)};
}

// Takes channels already scaled to 1 and marks the colour legacy, which is how hex colours, names
// and transparent all come to count as legacy.
Colour srgbColour(double red, double green, double blue, double alpha) {
  return {Space::srgb, {red, green, blue}, alpha, true};
}

Colour fromBytes(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
  return srgbColour(red / maxByte, green / maxByte, blue / maxByte, alpha / maxByte);
}

std::optional<std::uint32_t> hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  const char l = lower(c);
  if (l >= 'a' && l <= 'f') return l - 'a' + 10;
  return std::nullopt;
}

// One digit a channel stands for the byte of that digit twice (#f80 is #ff8800); alpha is
// opaque unless given.
std::optional<Colour> parseHex(std::string_view digits) {
  const std::size_t count = digits.size();
  // Only these lengths divide into three or four whole channels, at one digit each for 3 or 4 and
  // two digits each for 6 or 8. The loops below rely on this to stay inside the text.
  if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
  const std::size_t perChannel = count <= 4 ? 1 : 2;
  std::uint32_t channels[4] = {0, 0, 0, 255};
  for (std::size_t channel = 0; channel * perChannel < count; ++channel) {
    std::uint32_t byte = 0;
    for (std::size_t k = 0; k < perChannel; ++k) {
      const std::optional<std::uint32_t> digit = hexDigit(digits[channel * perChannel + k]);
      if (!digit) return std::nullopt;
      byte = byte * 16 + *digit;
    }
    // Multiplying by 17 repeats the hex digit: 8 gives 136, which is 0x88, and f gives 15 * 17 =
    // 255.
    channels[channel] = perChannel == 1 ? byte * 17 : byte;
  }
  return fromBytes(channels[0], channels[1], channels[2], channels[3]);
}

// One argument of a colour function, or a comma or slash between them.
struct Token {
  // none is kept apart from word so that it can become a NaN later. A word is any other item that
  // does not start with a number, such as the space name in color(); as a component or an alpha it
  // is refused.
  enum Kind { number, percentage, angle, none, word, comma, slash } kind;
  // Stays 0 for the other kinds, so check the kind before using it.
  double value;      // a number, a percentage's number, an angle in degrees
  std::string text;  // as written
};

// A CSS <number>: an optional sign, digits with an optional fraction (or a fraction alone), an
// optional exponent. Returns the length of the number at the start of text, or 0.
std::size_t numberLength(std::string_view text) {
  // Measures the longest number at the start and leaves the rest for the caller to read as a unit:
  // "1.5e3deg" gives 5, ".5" gives 2, and a lone "+" or "." gives 0.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t integerStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  bool digits = i > integerStart;
  // A dot needs a digit behind it. "1." therefore has length 1, and its dot ends up in the unit,
  // which tokenize refuses.
  if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    digits = true;
  }
  if (!digits) return 0;
  if (i < text.size() && lower(text[i]) == 'e') {
    // An e belongs to the number only if a digit follows, with or without a sign between.
    // Otherwise i stays before it and the e begins the unit: "2em" gives 1.
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The unit must already be in lower case. The result is not reduced to one turn: 100grad is 90,
// and 2turn is 720.
std::optional<double> angleInDegrees(double value, const std::string& unit) {
  if (unit == "deg") return value;
  if (unit == "grad") return value * 0.9;
  if (unit == "rad") return value * (180.0 / 3.14159265358979323846);
  if (unit == "turn") return value * 360.0;
  return std::nullopt;
}

// Splits a function's arguments into tokens; an error names the first that is none of them.
Parsed<std::vector<Token>> tokenize(std::string_view text, const std::string& function) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (isSpace(text[i])) {
      ++i;
      continue;
    }
    if (text[i] == ',' || text[i] == '/') {
      tokens.push_back(
          {text[i] == ',' ? Token::comma : Token::slash, 0.0, std::string(1, text[i])});
      ++i;
      continue;
    }
    // An item runs to the next white space, comma or slash, so "50%/0.5" makes three tokens
    // without any spaces. A sign does not split: "1+2" is one item, refused for its unit "+2".
    std::size_t end = i;
    while (end < text.size() && !isSpace(text[end]) && text[end] != ',' && text[end] != '/') ++end;
    const std::string_view item = text.substr(i, end - i);
    const std::size_t length = numberLength(item);
    Token token{Token::word, 0.0, std::string(item)};
    if (length > 0) {
      // strtod gets only the measured prefix, because by itself it also accepts forms that CSS
      // does not, such as hexadecimal. "0x10" is thus a 0 with the unknown unit "x10".
      token.value = std::strtod(std::string(item.substr(0, length)).c_str(), nullptr);
      const std::string unit = lowerCase(item.substr(length));
      // A number too large for a double, such as 1e999, comes back from strtod as infinity and is
      // stopped here.
      if (!std::isfinite(token.value))
        return {{}, "'" + token.text + "' in " + function + "() is out of range"};
      if (unit.empty()) {
        token.kind = Token::number;
      } else if (unit == "%") {
        token.kind = Token::percentage;
      } else if (const std::optional<double> degrees = angleInDegrees(token.value, unit)) {
        token.kind = Token::angle;
        token.value = *degrees;
        // 1e308turn is beyond the doubles in degrees: no hue, and not a missing one either.
        if (!std::isfinite(token.value))
          return {{}, "'" + token.text + "' in " + function + "() is out of range"};
      } else {
        return {{},
                "'" + token.text + "' in " + function +
                    "() is not a number, a percentage or an angle (deg, grad, rad, turn)"};
      }
    } else if (lowerCase(item) == "none") {
      token.kind = Token::none;
    }
    tokens.push_back(token);
    i = end;
  }
  return {tokens, ""};
}

// How a function reads its three components: their names, and what each takes.
enum class Accepts { numberOrPercentage, hue };
// percentScale touches percentages alone, whereas low and high limit numbers, percentages and
// angles alike, after any scaling.
struct ComponentRule {
  const char* name;
  Accepts accepts;
  double percentScale;  // the value of 100%
  double low, high;     // clamped to at parse time
};

// As a bound, infinity makes std::clamp leave every finite value as it is.
constexpr double unbounded = HUGE_VAL;

struct FunctionRule {
  const char* form;  // what the message says was expected
  ComponentRule components[3];
};

// The value of one component token, or an error naming it.
Parsed<double> componentValue(const Token& token, const ComponentRule& rule,
                              const std::string& function) {
  // The token's kind is checked against the rule first, then a percentage is scaled, and only a
  // finite result is clamped. A none returns before all of that, so its NaN reaches the caller
  // untouched.
  double value;
  switch (token.kind) {
    case Token::none:
      return {NAN, ""};
    case Token::number:
      value = token.value;
      break;
    case Token::percentage:
      if (rule.accepts == Accepts::hue)
        return {0.0,
                "the hue of " + function + "() is a number or an angle, not '" + token.text + "'"};
      // For the a of lab(), 50% is 50 / 100 * 125 = 62.5.
      value = token.value / 100 * rule.percentScale;
      break;
    case Token::angle:
      if (rule.accepts != Accepts::hue)
        return {0.0, "the " + std::string(rule.name) + " of " + function +
                         "() is a number or a percentage, not '" + token.text + "'"};
      value = token.value;
      break;
    default:
      return {0.0, "'" + token.text + "' is not a " + rule.name + " for " + function + "()"};
  }
  // A percentage scaled to the component's units can leave the doubles (1.7e308% of 125).
  if (!std::isfinite(value))
    return {0.0, "'" + token.text + "' in " + function + "() is out of range"};
  // Out of bounds is not an error: a red of 300 quietly becomes 255.
  return {std::clamp(value, rule.low, rule.high), ""};
}

// Numbers and percentages end up on the same scale, clamped and not refused: both 1.5 and 150%
// give 1. A none gives a NaN, which the caller must tell apart from an alpha left out.
Parsed<double> alphaValue(const Token& token, const std::string& function) {
  switch (token.kind) {
    case Token::none:
      return {NAN, ""};
    case Token::number:
      return {std::clamp(token.value, 0.0, 1.0), ""};
    case Token::percentage:
      return {std::clamp(token.value / 100, 0.0, 1.0), ""};
    default:
      return {0.0, "the alpha of " + function + "() is a number or a percentage, not '" +
                       token.text + "'"};
  }
}

// Three components and an optional alpha, separated by white space with "/" before the alpha,
// or (legacy) by commas. Fills components and alpha; returns an error message or "".
std::string readArguments(const std::vector<Token>& tokens, const FunctionRule& rule,
                          const std::string& function, bool commasAllowed, double components[3],
                          double& alpha, bool& commas) {
  const std::string expected = "; expected " + std::string(rule.form);
  // A single comma anywhere puts the whole list under the comma rules, so a mix of the two
  // syntaxes fails on a token's position and is never half accepted.
  commas = std::any_of(tokens.begin(), tokens.end(),
                       [](const Token& t) { return t.kind == Token::comma; });
  if (commas && !commasAllowed) return function + "() takes no commas" + expected;
  // These point into tokens, which must stay unchanged while they are in use.
  std::vector<const Token*> values;
  const Token* alphaToken = nullptr;
  bool afterSlash = false;
  if (commas) {
    // Legacy: three values and an optional alpha, a comma between each two, nothing else.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const Token& t = tokens[k];
      // Values sit at even positions and commas at odd ones: "1, 2, 3, 0.5" is seven tokens, with
      // the alpha at 6.
      const bool wantComma = k % 2 == 1;
      // A slash at an even position passes the first test, since no comma is wanted there and it
      // is none, so it needs a test of its own.
      if (wantComma != (t.kind == Token::comma) || t.kind == Token::slash)
        return "'" + t.text + "' is out of place in " + function + "()" + expected;
      if (wantComma) continue;
      if (values.size() < 3) {
        values.push_back(&t);
      } else if (alphaToken == nullptr) {
        alphaToken = &t;
      } else {
        return function + "() has more than three components and an alpha" + expected;
      }
    }
  } else {
    for (const Token& t : tokens) {
      if (t.kind == Token::slash) {
        // The slash is accepted once and only after exactly three values, which is what lets the
        // next branch take whatever follows it as the alpha.
        if (afterSlash || values.size() != 3)
          return "'/' is out of place in " + function + "()" + expected;
        afterSlash = true;
      } else if (afterSlash) {
        if (alphaToken != nullptr)
          return function + "() has more than one alpha: '" + t.text + "'" + expected;
        alphaToken = &t;
      } else if (values.size() == 3) {
        return function + "() has more than three components: '" + t.text + "'" + expected;
      } else {
        values.push_back(&t);
      }
    }
  }
  if (values.size() < 3) {
    // The number of values read is also the index of the first one missing: rgb(1 2) has two, so
    // the message names blue.
    const std::string missing = rule.components[values.size()].name;
    if (tokens.empty()) return function + "() is empty: it needs a " + missing + expected;
    return function + "() has no " + missing + expected;
  }
  // The position checks let "1, 2, 3," through, because its last comma stands at an odd index. A
  // slash with nothing after it likewise passes the loop.
  if ((commas && tokens.back().kind == Token::comma) || (afterSlash && alphaToken == nullptr))
    return function + "() ends without its alpha" + expected;
  // When a later component fails, the earlier ones have already been written, so the caller must
  // discard the array on any error.
  for (int k = 0; k < 3; ++k) {
    const Parsed<double> value = componentValue(*values[k], rule.components[k], function);
    if (!value) return value.error + expected;
    components[k] = value.value;
  }
  // An alpha left out is opaque, whereas one written as none replaces this with a NaN.
  alpha = 1.0;
  if (alphaToken != nullptr) {
    const Parsed<double> value = alphaValue(*alphaToken, function);
    if (!value) return value.error + expected;
    alpha = value.value;
  }
  if (commas) {
    // The legacy syntax has no none, and rgb()'s three are all numbers or all percentages.
    for (const Token* t : values)
      if (t->kind == Token::none)
        return "none is not allowed in " + function + "() with commas" + expected;
    if (alphaToken != nullptr && alphaToken->kind == Token::none)
      return "none is not allowed in " + function + "() with commas" + expected;
  }
  return "";
}

// The percent scale is never read, as componentValue refuses a percentage for a hue. There are no
// bounds because parseFunction brings the hue into one turn afterwards.
constexpr ComponentRule hueRule = {"hue", Accepts::hue, 0.0, -unbounded, unbounded};

// Numbers and percentages both come out between 0 and 255, so parseFunction can divide either by
// maxByte.
const FunctionRule rgbRule = {
    "rgb(R G B [/ A]) or rgb(R, G, B[, A]), each of R, G, B a number to 255 or a percentage",
    {{"red", Accepts::numberOrPercentage, 255, 0, 255},
     {"green", Accepts::numberOrPercentage, 255, 0, 255},
     {"blue", Accepts::numberOrPercentage, 255, 0, 255}}};
// Saturation is held only from below and lightness not at all, so hsl(0 150% 120%) keeps 150 and
// 120 here.
const FunctionRule hslRule = {
    "hsl(H S L [/ A]) or hsl(H, S%, L%[, A]), H a number of degrees or an angle",
    {hueRule,
     {"saturation", Accepts::numberOrPercentage, 100, 0, unbounded},
     {"lightness", Accepts::numberOrPercentage, 100, -unbounded, unbounded}}};
// Whiteness and blackness pass through as written, even negative or adding up to more than 100;
// code that converts the colour has to cope with that.
const FunctionRule hwbRule = {
    "hwb(H W B [/ A]), H a number of degrees or an angle",
    {hueRule,
     {"whiteness", Accepts::numberOrPercentage, 100, -unbounded, unbounded},
     {"blackness", Accepts::numberOrPercentage, 100, -unbounded, unbounded}}};
// The 125 is what 100% means for a and b and is no limit: a plain 200 stays 200.
const FunctionRule labRule = {"lab(L a b [/ A]), L to 100 or a percentage",
                              {{"lightness", Accepts::numberOrPercentage, 100, 0, 100},
                               {"a", Accepts::numberOrPercentage, 125, -unbounded, unbounded},
                               {"b", Accepts::numberOrPercentage, 125, -unbounded, unbounded}}};
// The hue comes last here but first in hsl() and hwb(). The order in the table is the order in the
// colour's components, and hueIndex() has to agree with it.
const FunctionRule lchRule = {"lch(L C H [/ A]), L to 100 or a percentage, H in degrees",
                              {{"lightness", Accepts::numberOrPercentage, 100, 0, 100},
                               {"chroma", Accepts::numberOrPercentage, 150, 0, unbounded},
                               hueRule}};
// The two scales differ: 50% is 0.5 as a lightness but 0.2 as an a or b.
const FunctionRule oklabRule = {"oklab(L a b [/ A]), L to 1 or a percentage",
                                {{"lightness", Accepts::numberOrPercentage, 1, 0, 1},
                                 {"a", Accepts::numberOrPercentage, 0.4, -unbounded, unbounded},
                                 {"b", Accepts::numberOrPercentage, 0.4, -unbounded, unbounded}}};
// A negative chroma becomes 0, while a large one is kept.
const FunctionRule oklchRule = {"oklch(L C H [/ A]), L to 1 or a percentage, H in degrees",
                                {{"lightness", Accepts::numberOrPercentage, 1, 0, 1},
                                 {"chroma", Accepts::numberOrPercentage, 0.4, 0, unbounded},
                                 hueRule}};

constexpr const char* colorSpaces =
    "srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d50 or xyz-d65";

// The name must already be in lower case. xyz is a second name for xyz-d65 and is matched apart
// from the list; lab, hsl and the other spaces with a function of their own are not accepted.
std::optional<Space> predefinedSpace(const std::string& name) {
  const Space spaces[] = {Space::srgb,        Space::srgbLinear, Space::displayP3, Space::a98Rgb,
                          Space::prophotoRgb, Space::rec2020,    Space::xyzD50,    Space::xyzD65};
  if (name == "xyz") return Space::xyzD65;
  for (Space s : spaces)
    if (name == spaceName(s)) return s;
  return std::nullopt;
}

Parsed<Colour> parseColorFunction(const std::vector<Token>& tokens) {
  // The rule built below keeps only a pointer to this string's characters, so the string has to
  // live until readArguments has returned.
  const std::string form = std::string("color(SPACE C1 C2 C3 [/ A]), SPACE one of ") + colorSpaces;
  if (tokens.empty() || tokens[0].kind != Token::word)
    return failure("color() needs a colour space first; expected " + form);
  const std::string name = lowerCase(tokens[0].text);
  const std::optional<Space> space = predefinedSpace(name);
  if (!space)
    return failure("unknown colour space '" + tokens[0].text + "' in color(); expected " + form);
  const bool xyz = *space == Space::xyzD50 || *space == Space::xyzD65;
  // Built for each call because the component names in messages depend on the space. With 100%
  // worth 1 and no bounds, 120% stays 1.2.
  const FunctionRule rule = {
      form.c_str(),
      {{xyz ? "X" : "red", Accepts::numberOrPercentage, 1, -unbounded, unbounded},
       {xyz ? "Y" : "green", Accepts::numberOrPercentage, 1, -unbounded, unbounded},
       {xyz ? "Z" : "blue", Accepts::numberOrPercentage, 1, -unbounded, unbounded}}};
  // Never legacy, not even for srgb, so one such stop moves a gradient's default space to Oklab.
  Colour colour{*space, {}, 1.0, false};
  bool commas = false;
  // Without the space's own token, readArguments counts exactly the three components and the
  // alpha.
  const std::vector<Token> rest(tokens.begin() + 1, tokens.end());
  const std::string error =
      readArguments(rest, rule, "color", false, colour.components, colour.alpha, commas);
  if (!error.empty()) return failure(error);
  return {colour, ""};
}

// name as decoded, shown as the function's name in messages.
Parsed<Colour> parseFunction(const std::string& name, const std::string& shown,
                             std::string_view arguments) {
  struct Function {
    const char* name;
    const FunctionRule* rule;
    Space space;
    bool legacy;  // also takes commas, and mixes in sRGB by default
  };
  const Function functions[] = {
      {"rgb", &rgbRule, Space::srgb, true},       {"rgba", &rgbRule, Space::srgb, true},
      {"hsl", &hslRule, Space::hsl, true},        {"hsla", &hslRule, Space::hsl, true},
      {"hwb", &hwbRule, Space::hwb, true},        {"lab", &labRule, Space::lab, false},
      {"lch", &lchRule, Space::lch, false},       {"oklab", &oklabRule, Space::oklab, false},
      {"oklch", &oklchRule, Space::oklch, false},
  };
  // Remains null for color(), which is not in the table because its rule depends on its first
  // argument.
  const Function* found = nullptr;
  for (const Function& f : functions)
    if (name == f.name) found = &f;
  if (found == nullptr && name != "color")
    return failure("unknown colour function '" + shown +
                   "()'; expected rgb(), rgba(), hsl(), hsla(), hwb(), lab(), lch(), oklab(), "
                   "oklch() or color()");
  // Only a known function gets this far, so an unknown name is reported ahead of any fault in its
  // arguments.
  const Parsed<std::vector<Token>> tokens = tokenize(arguments, name);
  if (!tokens) return failure(tokens.error);
  if (found == nullptr) return parseColorFunction(tokens.value);
  {
    const Function& f = *found;
    Colour colour{f.space, {}, 1.0, f.legacy};
    bool commas = false;
    // This goes by the space and not by the legacy flag: hwb() is legacy in the table, yet commas
    // in it are refused.
    const bool commasAllowed = f.space == Space::srgb || f.space == Space::hsl;
    const std::string error = readArguments(tokens.value, *f.rule, name, commasAllowed,
                                            colour.components, colour.alpha, commas);
    if (!error.empty()) return failure(error);
    // A colour with a none has no legacy form (CSS Color 4 writes it back in the space syntax),
    // and Chromium mixes it as it mixes the other colours, in Oklab by default.
    for (const Token& t : tokens.value) colour.legacy = colour.legacy && t.kind != Token::none;
    if (f.space == Space::srgb) {
      if (commas) {
        // readArguments has already fixed the layout, so a comma form with an alpha has exactly
        // seven tokens. The alpha may be of either kind and is taken out of the count: rgb(1, 2,
        // 3, 50%) gives 1 - 1 = 0 and rgb(10%, 20%, 30%, 0.5) gives 3 - 0 = 3, both accepted, but
        // rgb(10%, 2, 3) gives 1.
        int percentages = 0;
        for (const Token& t : tokens.value) percentages += t.kind == Token::percentage;
        const int alphaPercentage =
            tokens.value.size() == 7 && tokens.value[6].kind == Token::percentage;
        if (percentages - alphaPercentage != 0 && percentages - alphaPercentage != 3)
          return failure(name +
                         "() with commas takes three numbers or three percentages, "
                         "not both; expected " +
                         f.rule->form);
      }
      // Brings the clamped 0 to 255 down to the 0 to 1 of the sRGB space. A missing channel is a
      // NaN and remains one.
      for (double& c : colour.components) c = c / maxByte;
    } else if (f.space == Space::hsl && commas) {
      // With commas between them the components are tokens 0, 2 and 4, so k = 1 and 2 check tokens
      // 2 and 4. The space syntax skips this and may use plain numbers.
      for (int k = 1; k < 3; ++k)
        if (tokens.value[2 * k].kind != Token::percentage)
          return failure("the saturation and lightness of " + name +
                         "() with commas are percentages; expected " + f.rule->form);
    }
    if (hueIndex(f.space) >= 0) {
      double& hue = colour.components[hueIndex(f.space)];
      // A missing hue skips the reduction and keeps its NaN.
      if (!std::isnan(hue)) {
        // fmod keeps the sign of its first argument: 750 becomes 30, but -30 stays -30 and needs
        // the turn added below to reach 330.
        hue = std::fmod(hue, 360.0);
        if (hue < 0.0) hue += 360.0;
        // A tiny negative such as -1e-20 rounds to exactly 360 when the turn is added. fixHues
        // expects hues below 360, so it becomes 0.
        if (hue == 360.0) hue = 0.0;
      }
    }
    return {colour, ""};
  }
}

}  // namespace

// The first character and the first '(' decide the route: '#' is hex, a bracket makes it a
// function, and anything else is looked up as a name. Each failure puts the quoted input in front
// of the inner message.
Parsed<Colour> parseColour(std::string_view written) {
  // Quoted before comments are removed, so that messages show the user's own text.
  const std::string quoted = "'" + std::string(trimmed(written)) + "'";
  const Parsed<std::string> uncommented = withoutComments(written);
  if (!uncommented) return failure(quoted + ": " + uncommented.error);
  // This view, and those cut from it, point into uncommented, which must outlive them.
  const std::string_view text = trimmed(uncommented.value);
  if (!text.empty() && text[0] == '#') {
    if (const std::optional<Colour> colour = parseHex(text.substr(1))) return {*colour, ""};
    return failure("malformed colour " + quoted +
                   ": a hex colour is #rgb, #rgba, #rrggbb or #rrggbbaa");
  }
  const std::size_t open = text.find('(');
  if (open != std::string_view::npos) {
    // Just the function's name, still with its escapes; inside this block it hides the parameter.
    const std::string_view written = trimmed(text.substr(0, open));
    const std::string name = decodedName(written);
    // An escape can stand for a control character: such a name is shown as written.
    const bool printable =
        std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
    const std::string shown = printable ? name : lowerCase(written);
    // The first ')' ends the arguments. No argument can hold brackets of its own, so text after it
    // is refused below.
    const std::size_t close = text.find(')', open);
    const std::string_view arguments = text.substr(
        open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    // The result is held back and not returned at once, because which error to report depends on
    // the closing bracket too.
    Parsed<Colour> colour = parseFunction(name, shown, arguments);
    const bool closed = close != std::string_view::npos;
    // Unclosed, the function has taken the rest of the text: that is the fault to report, but
    // for a function with nothing in it.
    if (!colour && (closed || colour.error.find("is empty") != std::string::npos))
      return failure(quoted + ": " + colour.error + (closed ? "" : ", and ')' is missing"));
    if (!closed)
      return failure(quoted + ": " + shown + "() is not closed: expected ')' after its arguments");
    // The text was trimmed, so whatever follows the bracket is more than white space.
    if (close + 1 != text.size())
      return failure(quoted + ": '" + std::string(trimmed(text.substr(close + 1))) +
                     "' after the ')' of " + name + "()");
    return colour;
  }
  const std::string name = decodedName(text);
  // Black at alpha 0, made from bytes like the hex colours and so legacy as well.
  if (name == "transparent") return {fromBytes(0, 0, 0, 0), ""};
  // The packed value is split into bytes: 0x663399 gives 0x66, 0x33 and 0x99. Names carry no
  // alpha, hence the fixed 255.
  if (const std::optional<std::uint32_t> rgb = namedColour(name))
    return {fromBytes(*rgb >> 16, *rgb >> 8 & 0xff, *rgb & 0xff, 255), ""};
  return failure("unknown colour " + quoted +
                 ": expected a CSS colour name, transparent, #hex, or rgb(), hsl(), hwb(), "
                 "lab(), lch(), oklab(), oklch() or color()");
}

}  // namespace ormgradient::colour
