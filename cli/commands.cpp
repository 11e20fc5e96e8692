// Every mask is read by the editor's import and written by the editor's formatter, in between
// moved to or from the board's wiring; so the program and the editor cannot disagree.
#include "cli/commands.h"

#include "cli/helptext.h"
#include "core/glyphs.h"
#include "core/maskimport.h"
#include "core/utf8.h"

namespace maskcli {

namespace {

using namespace quillet;

std::string boardText(const D1Bits &editor, const Invocation &invocation)
{
    return d1Text(wired(editor, invocation.wiring), invocation.format);
}

std::string boardText(const D2Bits &editor, const Invocation &invocation)
{
    return d2Text(wired(editor, invocation.wiring), invocation.format);
}

std::string boardText(const MatrixBits &editor, const Invocation &invocation)
{
    return matrixText(wired(editor, invocation.wiring), invocation.format);
}

// The bare values on a line, or a C declaration of them under `name`.
std::string listing(Display display, std::string_view values,
                    const std::optional<std::string> &name)
{
    if (!name)
        return std::string(values) + '\n';
    const std::string_view type = display == Display::Seg14 ? "uint16_t" : "uint8_t";
    return "static const " + std::string(type) + ' ' + *name + "[] = { " + std::string(values) +
           " };\n";
}

Outcome done(std::string out)
{
    return {std::move(out), "", kDone};
}

Outcome rejected(std::string_view text)
{
    return {"", message(text), kRejected};
}

// "standard input" for "-", else the file's name.
std::string shownFile(std::string_view file)
{
    return file == "-" ? std::string("standard input") : std::string(file);
}

Outcome matrixRejected()
{
    return rejected(kMatrixImportError);
}

std::string_view displayName(Display display)
{
    switch (display) {
    case Display::Seg7:
        return "seg7";
    case Display::Seg14:
        return "seg14";
    case Display::Matrix:
        return "matrix";
    }
    return "";
}

} // namespace

std::string message(std::string_view text)
{
    return "quillet-mask: " + std::string(text) + '\n';
}

Outcome usageOutcome(const UsageError &error)
{
    return {"", message(error.message) + message("try 'quillet-mask --help' for more"),
            kUsageError};
}

Outcome helpOutcome()
{
    return {helpText(), "", kDone};
}

Outcome versionOutcome()
{
    return {versionText(), "", kDone};
}

Outcome convertMask(const Invocation &invocation, std::string_view mask)
{
    switch (invocation.display) {
    case Display::Seg7: {
        D1Bits d1{};
        importD1(mask, d1);
        return done(listing(Display::Seg7, boardText(d1, invocation), invocation.cName));
    }
    case Display::Seg14: {
        D2Bits d2{};
        importD2(mask, d2);
        return done(listing(Display::Seg14, boardText(d2, invocation), invocation.cName));
    }
    case Display::Matrix: {
        MatrixBits mtbm{};
        if (!importMatrix(mask, mtbm))
            return matrixRejected();
        return done(listing(Display::Matrix, boardText(mtbm, invocation), invocation.cName));
    }
    }
    return {};
}

Outcome showMask(const Invocation &invocation, std::string_view mask, ArtStyle style)
{
    switch (invocation.display) {
    case Display::Seg7: {
        D1Bits board{};
        importD1(mask, board);
        return done(seg7Art(unwired(board, invocation.wiring), style));
    }
    case Display::Seg14: {
        D2Bits board{};
        importD2(mask, board);
        return done(seg14Art(unwired(board, invocation.wiring), style));
    }
    case Display::Matrix: {
        MatrixBits board{};
        if (!importMatrix(mask, board))
            return matrixRejected();
        return done(matrixArt(unwired(board, invocation.wiring), style));
    }
    }
    return {};
}

Outcome spellText(const Invocation &invocation, std::string_view text)
{
    const Utf8Decoded decoded = decodeUtf8(text);
    if (decoded.badByte)
        return rejected("the text is not valid UTF-8 (byte " +
                        std::to_string(*decoded.badByte + 1) + ")");
    if (decoded.characters.empty())
        return rejected("the text is empty: there is nothing to spell");
    const Digit digit = invocation.display == Display::Seg7 ? Digit::Seg7 : Digit::Seg14;
    const TextMasks spelled = textMasks(digit, decoded.characters);
    if (spelled.unknown)
        return rejected("no " + std::string(displayName(invocation.display)) + " glyph for " +
                        describeCharacter(spelled.unknown->character) + " at position " +
                        std::to_string(spelled.unknown->position));
    std::string values;
    for (const std::uint32_t mask : spelled.masks) {
        if (!values.empty())
            values += ", ";
        // The glyph masks are in the editor's layout and within the display's range.
        if (digit == Digit::Seg7) {
            D1Bits d1{};
            splitInto(mask, d1);
            values += boardText(d1, invocation);
        } else {
            D2Bits d2{};
            splitInto(mask, d2);
            values += boardText(d2, invocation);
        }
    }
    return done(listing(invocation.display, values, invocation.cName));
}

Outcome pictureMasks(const Invocation &invocation,
                     const std::vector<quillet::FrameModules> &frames)
{
    std::string values;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (f > 0)
            values += '\n';
        for (const MatrixRows &rows : frames[f]) {
            MatrixBits mtbm{};
            for (int r = 0; r < kMatrixSize; ++r)
                splitIntoRow(rows[r], mtbm, r);
            values += boardText(mtbm, invocation) + '\n';
        }
    }
    if (!invocation.cName)
        return done(values);
    values.pop_back(); // a single module's line, as the declaration's values
    return done(listing(Display::Matrix, values, invocation.cName));
}

Outcome unreadablePicture(std::string_view file, std::string_view readerError)
{
    return rejected("cannot read " + shownFile(file) + ": " + std::string(readerError));
}

Outcome pictureRejected(std::string_view file, const PictureModules &modules)
{
    using Problem = PictureModules::Problem;
    const std::string size = std::to_string(modules.problemWidth()) + " x " +
                             std::to_string(modules.problemHeight()) + " pixels";
    const std::string shown = shownFile(file);
    const PictureLimits &limits = modules.limitsInForce();
    switch (modules.problem()) {
    case Problem::NotModules:
        return rejected(shown + " is " + size +
                        "; both sides must be multiples of 8 to cut it into 8x8 modules");
    case Problem::NotSquare:
        return rejected(shown + " is " + size + "; --scale reduces square pictures only");
    case Problem::SizeChanged:
        return rejected(shown + " is " + size + ", but the frames before it are " +
                        std::to_string(modules.frameWidth()) + " x " +
                        std::to_string(modules.frameHeight()) +
                        " pixels: every frame must be the same size");
    case Problem::SideTooLarge:
        return rejected(shown + " is " + size + "; a side may be at most " +
                        std::to_string(limits.largestSide) + " pixels");
    case Problem::FrameTooLarge:
        return rejected(shown + " is " + size + "; a frame may hold at most " +
                        std::to_string(limits.mostFramePixels) + " pixels");
    case Problem::TooManyFrames:
        return rejected(shown + " brings the frames beyond the limit of " +
                        std::to_string(limits.mostFrames));
    case Problem::TooManyModules:
        return rejected(shown + " brings the modules of all frames beyond the limit of " +
                        std::to_string(limits.mostModules));
    case Problem::None:
        break;
    }
    return {};
}

Outcome storedMaskLines(const Invocation &invocation, const StoredMasks &stored)
{
    using Status = StoredMasks::Status;
    switch (stored.status) {
    case Status::NoDataFolder:
        return rejected("cannot tell the user's data folder, where the editor keeps its "
                        "preferences");
    case Status::NoFile:
        return rejected("no preferences file at " + stored.path);
    case Status::Unreadable:
        return rejected(
            stored.locked
                ? "the preferences file " + stored.path + " stayed locked by another program"
                : "cannot read the preferences file " + stored.path + ": " + stored.detail);
    case Status::Read:
        break;
    }
    if (!stored.d1 && !stored.d2 && !stored.matrix)
        return rejected("no stored masks in " + stored.path);

    Outcome outcome;
    // Each line on its own: the editor reads each key separately at its start, and so does this.
    const auto line = [&](Display display, const std::string &values) {
        const std::string name(displayName(display));
        outcome.out += invocation.cName ? listing(display, values, *invocation.cName + "_" + name)
                                        : name + ": " + values + '\n';
    };
    const auto missing = [&](Display display) {
        outcome.err +=
            message("no stored " + std::string(displayName(display)) + " mask in " + stored.path);
        outcome.status = kRejected;
    };
    if (stored.d1) {
        D1Bits d1{};
        importD1(*stored.d1, d1);
        line(Display::Seg7, boardText(d1, invocation));
    } else {
        missing(Display::Seg7);
    }
    if (stored.d2) {
        D2Bits d2{};
        importD2(*stored.d2, d2);
        line(Display::Seg14, boardText(d2, invocation));
    } else {
        missing(Display::Seg14);
    }
    MatrixBits mtbm{};
    if (!stored.matrix) {
        missing(Display::Matrix);
    } else if (!importMatrix(*stored.matrix, mtbm)) {
        outcome.err += message("the stored matrix mask in " + stored.path +
                               " is rejected: " + kMatrixImportError);
        outcome.status = kRejected;
    } else {
        line(Display::Matrix, boardText(mtbm, invocation));
    }
    return outcome;
}

} // namespace maskcli
