// The GIF module's entry points, looked up by name when the editor loads it.
#include "giffile/gifencoder.h"
#include "giffile/gifmodule.h"

#include "quilletconfig.h"

extern "C" {

const char *quilletGifModuleVersion()
{
    return quillet::config::kVersion;
}

bool quilletEncodeGif(const quillet::Frame *frames, std::size_t count, std::string &gif,
                      std::string &error)
{
    return giffile::encodeGif({frames, count}, gif, error);
}

} // extern "C"
