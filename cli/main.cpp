// quillet-mask: the masks of Quillet's displays from the command line.
#include "cli/program.h"

int main(int argc, char **argv)
{
    return maskcli::runProgram(argc, argv);
}
