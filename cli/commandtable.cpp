// Each command's row and the function that fetches its input (an operand, standard input, the Qt
// module) and hands it to the command itself in commands.cpp.
#include "cli/commandtable.h"

#include <algorithm>
#include <array>

namespace maskcli {

namespace {

// The MASK operand, or standard input when it is absent or "-".
std::optional<std::string> maskText(const Invocation &invocation, Surroundings &surroundings,
                                    Outcome &failure)
{
    if (invocation.operand && *invocation.operand != "-")
        return invocation.operand;
    std::string error;
    auto text = surroundings.standardInput(error);
    if (!text)
        failure = {"", message("cannot read standard input: " + error), kRejected};
    return text;
}

Outcome convert(const Invocation &invocation, Surroundings &surroundings)
{
    Outcome failure;
    const auto mask = maskText(invocation, surroundings, failure);
    return mask ? convertMask(invocation, *mask) : failure;
}

Outcome show(const Invocation &invocation, Surroundings &surroundings)
{
    Outcome failure;
    const auto mask = maskText(invocation, surroundings, failure);
    return mask ? showMask(invocation, *mask, surroundings.artStyle()) : failure;
}

Outcome text(const Invocation &invocation, Surroundings &)
{
    return spellText(invocation, invocation.operand.value_or(""));
}

// Hands each frame the module reads to the collector of modules, which may refuse it.
class ModuleSink : public picture::FrameSink {
public:
    explicit ModuleSink(quillet::PictureModules &modules) : modules(modules) {}
    bool size(int width, int height) override { return modules.acceptsSize(width, height); }
    bool frame(int width, int height, std::span<const quillet::Rgba> pixels, int delayMs) override
    {
        return modules.addFrame(width, height, pixels, delayMs);
    }

private:
    quillet::PictureModules &modules;
};

Outcome image(const Invocation &invocation, Surroundings &surroundings)
{
    std::string error;
    const auto module = surroundings.qtModule(error);
    if (!module)
        return {"", message(error), kRejected};
    quillet::PictureModules modules(
        {.scale = invocation.scale, .invert = invocation.invert, .chain = invocation.chain});
    for (const std::string &file : invocation.files) {
        picture::PictureRequest request{file, std::nullopt};
        if (file == "-") {
            request.bytes = surroundings.standardInput(error);
            if (!request.bytes)
                return {"", message("cannot read standard input: " + error), kRejected};
        }
        ModuleSink sink(modules);
        module->readFrames(request, sink, error);
        if (modules.problem() != quillet::PictureModules::Problem::None)
            return pictureRejected(file, modules);
        if (!error.empty())
            return unreadablePicture(file, error);
    }
    return pictureMasks(invocation, modules.frames(), modules.delays());
}

Outcome stored(const Invocation &invocation, Surroundings &surroundings)
{
    std::string error;
    const auto module = surroundings.qtModule(error);
    if (!module)
        return {"", message(error), kRejected};
    StoredMasks masks;
    module->readStoredMasks(masks);
    return invocation.frames ? storedFrameLines(invocation, masks)
                             : storedMaskLines(invocation, masks);
}

constexpr std::array kCommands{
    CommandRow{Command::Convert, "convert", "DISPLAY [MASK]", 1, 2, true, "", convert,
               "MASK written in the chosen format and wiring\n"
               "$ quillet-mask convert seg7 -f bin 0x3F"},
    CommandRow{Command::Show, "show", "DISPLAY [MASK]", 1, 2, true, "", show,
               "the segments or dots that MASK lights, drawn as text\n"
               "$ quillet-mask show matrix 0,0x66,0xFF,0xFF,0x7E,0x3C,0x18,0"},
    CommandRow{Command::Text, "text", "DISPLAY TEXT", 2, 2, true, "the TEXT to spell", text,
               "the masks that spell TEXT on seg7 or seg14 digits,\n"
               "one per digit; a \".\" lights the point of the digit\n"
               "before it\n"
               "$ quillet-mask text seg7 3.14"},
    CommandRow{Command::Image, "image", "FILE...", 1, kAnyNumber, false, "a FILE", image,
               "a picture cut into 8x8 modules, a line of matrix\n"
               "rows each; an animated GIF, or several FILEs,\n"
               "as frames\n"
               "$ quillet-mask image banner32x8.png"},
    CommandRow{Command::Stored, "stored", "", 0, 0, false, "", stored,
               "the masks the editor saved, read without changing\n"
               "anything\n"
               "$ quillet-mask stored -f dec"},
};

} // namespace

std::span<const CommandRow> commandTable()
{
    return kCommands;
}

const CommandRow *commandNamed(std::string_view name)
{
    const auto row = std::find_if(kCommands.begin(), kCommands.end(),
                                  [name](const CommandRow &r) { return r.name == name; });
    return row == kCommands.end() ? nullptr : &*row;
}

const CommandRow *commandRow(Command command)
{
    const auto row = std::find_if(kCommands.begin(), kCommands.end(),
                                  [command](const CommandRow &r) { return r.command == command; });
    return row == kCommands.end() ? nullptr : &*row;
}

} // namespace maskcli
