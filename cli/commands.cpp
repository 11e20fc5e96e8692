// Every mask is read by the editor's import (or strictly, with the same normalisation) and
// written by the editor's formatter, in between moved to or from the board's wiring; so the
// program and the editor cannot disagree.
#include "cli/commands.h"

#include "cli/helptext.h"
#include "core/cdeclaration.h"
#include "core/glyphs.h"
#include "core/maskimport.h"
#include "core/strictimport.h"
#include "core/utf8.h"

namespace maskcli {

namespace {

using namespace quillet;

template <typename Bits> std::string boardValues(const Bits &editor, const Invocation &invocation)
{
    return boardText(editor, invocation.wiring, invocation.format);
}

// The bare values on a line, or a C declaration of them under `name`.
std::string listing(Display display, std::string_view values,
                    const std::optional<std::string> &name)
{
    if (!name)
        return std::string(values) + '\n';
    return cDeclaration(display, *name, values);
}

Outcome done(std::string out)
{
    return {std::move(out), "", kDone};
}

Outcome rejected(std::string_view text)
{
    return {"", message(text), kRejected};
}

// A MASK read into a display's elements: strictly, or with --lenient as the editor reads it.
// Nothing, or why the MASK is rejected.
template <typename Bits>
std::optional<std::string>
readDigitMask(const Invocation &invocation, std::string_view mask, Bits &bits,
              std::optional<std::string> (*strict)(std::string_view, Bits &),
              void (*lenient)(std::string_view, Bits &))
{
    if (!invocation.lenient)
        return strict(mask, bits);
    lenient(mask, bits);
    return std::nullopt;
}

std::optional<std::string> readMask(const Invocation &invocation, std::string_view mask,
                                    D1Bits &d1bm)
{
    return readDigitMask(invocation, mask, d1bm, strictImportD1, importD1);
}

std::optional<std::string> readMask(const Invocation &invocation, std::string_view mask,
                                    D2Bits &d2bm)
{
    return readDigitMask(invocation, mask, d2bm, strictImportD2, importD2);
}

std::optional<std::string> readMask(const Invocation &invocation, std::string_view mask,
                                    MatrixBits &mtbm)
{
    if (!invocation.lenient)
        return strictImportMatrix(mask, mtbm);
    if (!importMatrix(mask, mtbm))
        return kMatrixImportError;
    return std::nullopt;
}

template <typename Bits> Outcome convertAs(const Invocation &invocation, std::string_view mask)
{
    Bits editor{};
    if (const auto problem = readMask(invocation, mask, editor))
        return rejected(*problem);
    return done(listing(invocation.display, boardValues(editor, invocation), invocation.cName));
}

// The MASK is the board's; it is drawn in the editor's layout.
template <typename Bits>
Outcome showAs(const Invocation &invocation, std::string_view mask, ArtStyle style,
               std::string (*art)(const Bits &, ArtStyle))
{
    Bits board{};
    if (const auto problem = readMask(invocation, mask, board))
        return rejected(*problem);
    return done(art(unwired(board, invocation.wiring), style));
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
    case Display::Seg7:
        return convertAs<D1Bits>(invocation, mask);
    case Display::Seg14:
        return convertAs<D2Bits>(invocation, mask);
    case Display::Matrix:
        return convertAs<MatrixBits>(invocation, mask);
    }
    return {};
}

Outcome showMask(const Invocation &invocation, std::string_view mask, ArtStyle style)
{
    switch (invocation.display) {
    case Display::Seg7:
        return showAs(invocation, mask, style, seg7Art);
    case Display::Seg14:
        return showAs(invocation, mask, style, seg14Art);
    case Display::Matrix:
        return showAs(invocation, mask, style, matrixArt);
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
            values += boardValues(d1, invocation);
        } else {
            D2Bits d2{};
            splitInto(mask, d2);
            values += boardValues(d2, invocation);
        }
    }
    return done(listing(invocation.display, values, invocation.cName));
}

Outcome pictureMasks(const Invocation &invocation, const Picture &picture)
{
    const std::string file = invocation.operand.value_or("-");
    const std::string shown = file == "-" ? "standard input" : file;
    if (!picture.error.empty())
        return rejected("cannot read " + shown + ": " + picture.error);
    const auto mtbm =
        matrixFromPixels(picture.width, picture.height, picture.pixels, invocation.invert);
    if (!mtbm)
        return rejected(shown + " is " + std::to_string(picture.width) + " x " +
                        std::to_string(picture.height) +
                        " pixels; a picture must be 8 x 8, or a multiple of 8 on both sides");
    return done(listing(Display::Matrix, boardValues(*mtbm, invocation), invocation.cName));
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
        line(Display::Seg7, boardValues(d1, invocation));
    } else {
        missing(Display::Seg7);
    }
    if (stored.d2) {
        D2Bits d2{};
        importD2(*stored.d2, d2);
        line(Display::Seg14, boardValues(d2, invocation));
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
        line(Display::Matrix, boardValues(mtbm, invocation));
    }
    return outcome;
}

} // namespace maskcli
