/*
 * Splits one command's arguments into positional ones and a list of option and value pairs, in a
 * single pass made by the constructor. The Command says which options exist and which of them take
 * a value; anything else that looks like an option throws UsageError. Later queries only search
 * the stored list, whose order is that of the line.
 */
#include "arguments.h"

#include "option_values.h"

namespace ormgradient {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& key) {
  for (const std::string& item : list)
    if (item == key) return true;
  return false;
}

// One of the command's options, with or without its value after '=', or --help.
bool isOption(const Command& command, const std::string& arg) {
  const std::string key = arg.substr(0, arg.find('='));
  return key == "--help" || key == "-h" || contains(command.valueOptions, key) ||
         contains(command.flagOptions, key);
}

}  // namespace

// Keeps a reference to the command, which must therefore outlive this object.
Arguments::Arguments(const Command& command, int argc, char** argv) : command_(command) {
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" is positional, being too short for an option, and so is a negative number such as
    // -0.5.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-' || readsAsNumber(arg)) {
      positional_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      help_ = true;
      continue;
    }
    const std::string::size_type equals = arg.find('=');
    const std::string key = arg.substr(0, equals);
    // A flag written with a value, as --shifted=1, fails this test and ends as an unknown option.
    if (contains(command.flagOptions, key) && equals == std::string::npos) {
      values_.emplace_back(key, "");
    } else if (contains(command.valueOptions, key)) {
      if (equals != std::string::npos) {
        // Only the first '=' separates, so --output=a=b.png gives the value a=b.png.
        values_.emplace_back(key, arg.substr(equals + 1));
      } else if (i + 1 < argc && !isOption(command, argv[i + 1])) {
        values_.emplace_back(key, argv[++i]);
      } else {
        // Another of the command's options where the value should be, as in --colors -o x.png,
        // is a value left out, not the value.
        throw UsageError{"option " + key + " needs a value"};
      }
    } else {
      throw UsageError{"unknown option '" + arg + "' for " + command.name + " (see ormgradient " +
                       command.name + " --help)"};
    }
  }
}

std::optional<std::string> Arguments::value(const std::string& key,
                                            const std::string& alias) const {
  // The search runs to the end so that a later option overrides an earlier one, even when one used
  // the name and the other its alias.
  std::optional<std::string> found;
  for (const auto& [k, v] : values_)
    if (k == key || (!alias.empty() && k == alias)) found = v;
  return found;
}

void Arguments::expectPositional(std::size_t low, std::size_t high) const {
  if (positional_.size() < low || positional_.size() > high)
    throw UsageError{std::string("wrong number of arguments for ") + command_.name +
                     " (see ormgradient " + command_.name + " --help)"};
}

}  // namespace ormgradient
