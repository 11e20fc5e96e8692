// quillet-mask from its command line to its exit status.
#pragma once

namespace maskcli {

int runProgram(int argc, char **argv);

} // namespace maskcli
