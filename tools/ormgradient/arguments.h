// A command's line: its options, each with its value or as a flag, and its positional arguments.
#ifndef ORMGRADIENT_ARGUMENTS_H
#define ORMGRADIENT_ARGUMENTS_H

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "errors.h"

namespace ormgradient {

class Arguments;

// What a command line asks for, once it has been read and found sound: it writes its output and
// returns the exit status.
using Work = std::function<int()>;

// A command's name, help text, the options it accepts and how it reads its line.
struct Command {
  const char* name;
  const char* help;
  std::vector<std::string> valueOptions;
  std::vector<std::string> flagOptions;
  // Reads every argument and option, throwing UsageError for a mistake before anything is done,
  // and returns the command's work.
  Work (*read)(const Arguments&);
};

// Options and positional arguments of one command. Options take their value as the next argument
// or after '='; an argument that reads as a number is positional even if it starts with '-'.
// Throws UsageError for an unknown option or a value missing.
class Arguments {
 public:
  Arguments(const Command& command, int argc, char** argv);

  bool help() const { return help_; }
  const std::vector<std::string>& positional() const { return positional_; }
  bool flag(const std::string& key) const { return value(key).has_value(); }

  // The last value given for any of the names, or nothing.
  std::optional<std::string> value(const std::string& key,
                                   const std::string& alias = std::string()) const;

  // Throws UsageError unless there are from low to high positional arguments.
  void expectPositional(std::size_t low, std::size_t high) const;

 private:
  const Command& command_;
  std::vector<std::string> positional_;
  std::vector<std::pair<std::string, std::string>> values_;
  bool help_ = false;
};

}  // namespace ormgradient

#endif
