// The font module's entry points, looked up by name when the program loads it.
#include "cli/fontmodule.h"

#include "quilletconfig.h"

extern "C" {

const char *quilletMaskModuleVersion()
{
    return quillet::config::kVersion;
}

void quilletMaskReadFont(const std::string &path, maskcli::FontFileRead &file)
{
    file = maskcli::readFontFile(path);
}

} // extern "C"
