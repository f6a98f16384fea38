// The game's executable as a function: parse the command line, check it and the input
// script, then open the store, apply --set values, load the first scene and run.
// Exit codes: 0 normal end, 1 the run could not write what was asked (the dump), 2 bad
// command line or input script, or the game cannot start here (no content folder, no
// display for a window, no OpenGL 3.3): one line on standard error, nothing run.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace nw::app {

int runApp(const std::vector<std::string>& args, const EnvLookup& env, std::ostream& out,
           std::ostream& err);
int runApp(int argc, char** argv);

}  // namespace nw::app
