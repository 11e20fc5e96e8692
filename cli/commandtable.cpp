// Each command's row and the function that fetches its input (an operand, standard input, the Qt
// module) and hands it to the command itself in commands.cpp.
#include "cli/commandtable.h"

#include "core/builtinfont.h"

#include <algorithm>
#include <array>

namespace maskcli {

namespace {

// The MASK operand, or standard input when it is absent or "-".
std::optional<std::string> maskText(const Invocation &invocation, Surroundings &surroundings,
                                    Outcome &failure)
{
    // An operand other than "-" is returned as it stands, so a mask can never be the literal text
    // "-"; when it is absent or "-", all of standard input becomes the mask.
    if (invocation.operand && *invocation.operand != "-")
        return invocation.operand;
    std::string error;
    auto text = surroundings.standardInput(error);
    // `failure` is filled only when standard input cannot be read; the empty optional then tells
    // the caller to return it.
    if (!text)
        failure = {"", message("cannot read standard input: " + error), kRejected};
    return text;
}

// `failure` stays a default Outcome unless maskText fills it, and it is returned only when there
// is no mask.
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

// An absent operand reaches spellText as an empty string.
Outcome text(const Invocation &invocation, Surroundings &)
{
    return spellText(invocation, invocation.operand.value_or(""));
}

// Hands each frame the module reads to the collector of modules, which may refuse it.
class ModuleSink : public picture::FrameSink {
public:
    // Passes the collector's answers straight back to the module's reader.
    explicit ModuleSink(quillet::PictureModules &modules) : modules(modules) {}
    bool size(int width, int height) override { return modules.acceptsSize(width, height); }
    bool frame(int width, int height, std::span<const quillet::Rgba> pixels, int delayMs) override
    {
        return modules.addFrame(width, height, pixels, delayMs);
    }

private:
    quillet::PictureModules &modules;
};

// Loads the Qt module first, then feeds every FILE, in the order given, into one collector, so two
// files of one frame each become a two-frame animation.
Outcome image(const Invocation &invocation, Surroundings &surroundings)
{
    std::string error;
    const auto module = surroundings.qtModule(error);
    if (!module)
        return {"", message(error), kRejected};
    quillet::PictureModules modules(
        {.scale = invocation.scale, .invert = invocation.invert, .chain = invocation.chain});
    for (const std::string &file : invocation.files) {
        // Only "-" carries bytes read here; a named file leaves `bytes` empty.
        picture::PictureRequest request{file, std::nullopt};
        if (file == "-") {
            request.bytes = surroundings.standardInput(error);
            if (!request.bytes)
                return {"", message("cannot read standard input: " + error), kRejected};
        }
        ModuleSink sink(modules);
        module->readFrames(request, sink, error);
        // The collector's refusal is checked before the reader's error, so a frame that breaks a
        // rule is reported by that rule even when the reader also set an error.
        if (modules.problem() != quillet::PictureModules::Problem::None)
            return pictureRejected(file, modules);
        if (!error.empty())
            return unreadablePicture(file, error);
    }
    // Reached only when every file was read and accepted.
    Outcome outcome = pictureMasks(invocation, modules.frames(), modules.delays());
    // Standard input is no file for --depfile, so "-" is left out; a file named twice is listed
    // twice.
    for (const std::string &file : invocation.files)
        if (file != "-")
            outcome.read.push_back(file);
    return outcome;
}

// The built-in font, or a console font through the font module.
Outcome scroll(const Invocation &invocation, Surroundings &surroundings)
{
    const std::string text = invocation.operand.value_or("");
    // Without --font the font module is never loaded and nothing is added to `read`.
    if (!invocation.font)
        return scrollText(invocation, text, quillet::builtinFont(), "the built-in font");
    const std::string &file = *invocation.font;
    std::string error;
    const auto module = surroundings.fontModule(error);
    if (!module)
        return {"", message(error), kRejected};
    FontFileRead font;
    module->readFont(file, font);
    // The file could not be opened or read at all.
    if (!font.readError.empty())
        return {"", message("cannot read " + file + ": " + font.readError), kRejected};
    // The file was read but refused; the problem begins with a verb ("is no console font ..."), so
    // the file name goes before it.
    if (!font.read.font)
        return {"", message(file + " " + font.read.problem), kRejected};
    Outcome outcome = scrollText(invocation, text, *font.read.font, "the font " + file);
    // The font file is listed for --depfile only when scrolling with it succeeded.
    outcome.read.push_back(file);
    return outcome;
}

Outcome stored(const Invocation &invocation, Surroundings &surroundings)
{
    std::string error;
    const auto module = surroundings.qtModule(error);
    if (!module)
        return {"", message(error), kRejected};
    // The lines are built whatever `status` says; the path is listed for --depfile only when the
    // masks were actually read.
    StoredMasks masks;
    module->readStoredMasks(masks);
    Outcome outcome = invocation.frames ? storedFrameLines(invocation, masks)
                                        : storedMaskLines(invocation, masks);
    if (masks.status == StoredMasks::Status::Read)
        outcome.read.push_back(masks.path);
    return outcome;
}

// The order of the rows is the order of --help. For example, convert needs 1 operand and takes 2:
// the DISPLAY, then an optional MASK that falls back to standard input. Text needs both of its
// operands, and stored takes none.
constexpr std::array kCommands{
    CommandRow{Command::Convert, "convert", "DISPLAY [MASK]", 1, 2, true, "", convert,
               "MASK written in the chosen format and wiring\n"
               "$ quillet-mask convert seg7 -f bin 0x3F"},
    CommandRow{Command::Show, "show", "DISPLAY [MASK]", 1, 2, true, "", show,
               "the segments or dots that MASK lights, drawn as text\n"
               "$ quillet-mask show matrix 0,0x66,0xFF,0xFF,0x7E,0x3C,0x18,0"},
    CommandRow{Command::Text, "text", "DISPLAY TEXT", 2, 2, true, "the TEXT to spell", text,
               "the masks that spell TEXT on seg7 or seg14 digits;\n"
               "a \".\" lights the point of the digit before it, and\n"
               "on seg7 a \":\" a board's colon (tm1637, ht16k33)\n"
               "$ quillet-mask text seg7 3.14\n"
               "$ quillet-mask text seg7 --wiring ht16k33 12:34"},
    CommandRow{Command::Image, "image", "FILE...", 1, kAnyNumber, false, "a FILE", image,
               "a picture cut into 8x8 modules, a line of matrix\n"
               "rows each; an animated GIF, or several FILEs,\n"
               "as frames\n"
               "$ quillet-mask image banner32x8.png"},
    CommandRow{Command::Scroll, "scroll", "TEXT", 1, 1, false, "the TEXT to scroll", scroll,
               "TEXT scrolling across a row of 8x8 modules, from\n"
               "the right edge until it has left at the left, a\n"
               "frame a step, written as image writes frames\n"
               "$ quillet-mask scroll --modules 4 --emit c Hello"},
    CommandRow{Command::Stored, "stored", "", 0, 0, false, "", stored,
               "the masks the editor saved, read without changing\n"
               "anything\n"
               "$ quillet-mask stored -f dec"},
};

} // namespace

// A span over a static array, valid for the whole run.
std::span<const CommandRow> commandTable()
{
    return kCommands;
}

// A linear search by exact name; nullptr for any name the table lacks, "help" and "version" among
// them.
const CommandRow *commandNamed(std::string_view name)
{
    const auto row = std::find_if(kCommands.begin(), kCommands.end(),
                                  [name](const CommandRow &r) { return r.name == name; });
    return row == kCommands.end() ? nullptr : &*row;
}

// The same search by enum value, returning a pointer into the static table or nullptr.
const CommandRow *commandRow(Command command)
{
    const auto row = std::find_if(kCommands.begin(), kCommands.end(),
                                  [command](const CommandRow &r) { return r.command == command; });
    return row == kCommands.end() ? nullptr : &*row;
}

} // namespace maskcli
