// The tool's command line: the commands, their help texts and how each reads its arguments.
#ifndef ORMGRADIENT_COMMANDS_H
#define ORMGRADIENT_COMMANDS_H

#include "arguments.h"

namespace ormgradient {

// Reads the whole line, argv[0] the tool's name, and returns the work it asks for; nothing is
// done before that work is called. Throws UsageError, naming the mistake, for a line that is not
// sound.
Work readCommandLine(int argc, char** argv);

}  // namespace ormgradient

#endif
