// The module is found from the program's own file, never from the working folder or the
// environment, so what is loaded is what was installed with the program.
#include "cli/qtmoduleloader.h"

#include "cli/terminal.h"

#include "quilletconfig.h"

#include <cstring>

#include <dlfcn.h>

namespace maskcli {

namespace {

std::optional<std::string> programFolder()
{
    const auto program = programFile();
    const std::size_t slash = program ? program->rfind('/') : std::string::npos;
    return slash == std::string::npos ? std::nullopt
                                      : std::optional<std::string>(program->substr(0, slash));
}

// The module at `relativePath` from the program's folder, of this very version; `what` names it
// in messages ("Qt module"). The module stays loaded until the program ends.
void *openModule(const char *relativePath, const std::string &what, std::string &path,
                 std::string &error)
{
    const auto folder = programFolder();
    if (!folder) {
        error = "cannot tell where quillet-mask lies, to find its " + what;
        return nullptr;
    }
    path = *folder + "/" + relativePath;
    void *module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *why = ::dlerror();
        error = "cannot load the " + what + ": " + std::string(why ? why : path.c_str());
        return nullptr;
    }
    const auto version =
        reinterpret_cast<ModuleVersionFunction>(::dlsym(module, kModuleVersionSymbol));
    if (!version || std::strcmp(version(), quillet::config::kVersion) != 0) {
        error = path + " is not the " + what + " of quillet-mask " + quillet::config::kVersion;
        return nullptr;
    }
    return module;
}

} // namespace

std::optional<QtModuleFunctions> loadQtModule(std::string &error)
{
    std::string path;
    void *module = openModule(QUILLET_MASK_MODULE_PATH, "Qt module", path, error);
    if (!module)
        return std::nullopt;
    QtModuleFunctions functions{
        reinterpret_cast<ReadFramesFunction>(::dlsym(module, kReadFramesSymbol)),
        reinterpret_cast<ReadStoredMasksFunction>(::dlsym(module, kReadStoredMasksSymbol))};
    if (!functions.readFrames || !functions.readStoredMasks) {
        error = path + " lacks the functions of quillet-mask's Qt module";
        return std::nullopt;
    }
    return functions;
}

std::optional<FontModuleFunctions> loadFontModule(std::string &error)
{
    std::string path;
    void *module = openModule(QUILLET_MASK_FONT_MODULE_PATH, "font module", path, error);
    if (!module)
        return std::nullopt;
    FontModuleFunctions functions{
        reinterpret_cast<ReadFontFunction>(::dlsym(module, kReadFontSymbol))};
    if (!functions.readFont) {
        error = path + " lacks the functions of quillet-mask's font module";
        return std::nullopt;
    }
    return functions;
}

} // namespace maskcli
