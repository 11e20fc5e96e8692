// The module is found from the program's own file, never from the working folder or the
// environment, so what is loaded is what was installed with the program.
#include "giffile/gifmodule.h"

#include "quilletconfig.h"

#include <climits>
#include <cstring>

#include <dlfcn.h>
#include <unistd.h>

namespace giffile {

namespace {

std::optional<std::string> programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::nullopt;
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::nullopt
                                      : std::optional<std::string>(program.substr(0, slash));
}

std::optional<EncodeGifFunction> load(std::string &error)
{
    const auto folder = programFolder();
    if (!folder) {
        error = "cannot tell where the program lies, to find its GIF module";
        return std::nullopt;
    }
    const std::string path = *folder + "/" + QUILLET_GIF_MODULE_PATH;
    void *module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *why = ::dlerror();
        error = "cannot load the GIF module: " + std::string(why ? why : path.c_str());
        return std::nullopt;
    }
    const auto version =
        reinterpret_cast<GifModuleVersionFunction>(::dlsym(module, kGifModuleVersionSymbol));
    const auto encode = reinterpret_cast<EncodeGifFunction>(::dlsym(module, kEncodeGifSymbol));
    if (!version || std::strcmp(version(), quillet::config::kVersion) != 0 || !encode) {
        ::dlclose(module);
        error = path + " is not the GIF module of Quillet " + quillet::config::kVersion;
        return std::nullopt;
    }
    return encode; // the module stays loaded until the program ends
}

} // namespace

std::optional<EncodeGifFunction> loadGifModule(std::string &error)
{
    static std::optional<EncodeGifFunction> loaded;
    if (!loaded)
        loaded = load(error);
    return loaded;
}

} // namespace giffile
