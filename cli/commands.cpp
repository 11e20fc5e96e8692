// Every mask is read by the editor's import (or strictly, with the same normalisation) and
// written by the editor's formatter, in between moved to or from the board's wiring; so the
// program and the editor cannot disagree.
#include "cli/commands.h"

#include "cli/helptext.h"
#include "core/digitstring.h"
#include "core/animationcode.h"
#include "core/displayops.h"
#include "core/glyphs.h"
#include "core/scrollframes.h"
#include "core/maskimport.h"
#include "core/storedframes.h"
#include "core/strictimport.h"
#include "core/utf8.h"

#include <algorithm>

namespace maskcli {

namespace {

using namespace quillet;

// The masks as bare values, `perLine` on a line, lines in paragraphs of `perParagraph` (image's
// modules and frames); or, with --emit or --c, as source code named `name` unless the user named
// it.
std::string written(const Invocation &invocation, const MaskArray &masks, std::size_t perLine,
                    std::size_t perParagraph, const std::string &name)
{
    // With --emit or --c the masks become source code; the array takes the user's --name when one
    // was given, otherwise the `name` the caller passes. The bare-value path below is used only
    // when no language was asked for.
    if (invocation.language) {
        return sourceCode(masks, invocation.origin,
                          {*invocation.language, invocation.name.empty() ? name : invocation.name,
                           invocation.format, invocation.progmem, true});
    }
    // Bare values are joined so that a value starting a paragraph gets a blank line, one starting
    // a line gets a newline, and any other gets ", ". With perLine 8 and perParagraph 16, value 8
    // starts a new line and value 16 starts a new paragraph.
    std::string out;
    for (std::size_t i = 0; i < masks.values.size(); ++i) {
        // The paragraph test comes first, so a value that starts both a paragraph and a line gets
        // only the blank line.
        if (i > 0)
            out += i % perParagraph == 0 ? "\n\n" : i % perLine == 0 ? "\n" : ", ";
        // Each value is written at the width of its display's value bits, in the chosen --format.
        out += maskValueText(masks.values[i], factsOf(masks.display).valueBits, invocation.format);
    }
    // Bare output always ends with one newline, even when there are no values.
    return out + '\n';
}

// One line of values, or source code named "masks".
std::string listing(const Invocation &invocation, Display display,
                    std::vector<std::uint32_t> values)
{
    // Passing the count as both perLine and perParagraph puts every value on one line with no
    // breaks. The count is only used as a divisor once there is a second value, so it is never
    // zero there.
    const std::size_t count = values.size();
    return written(invocation, {display, std::move(values), 0, 0, {}}, count, count, "masks");
}

// How long each frame of a scroll shows unless --delay says otherwise.
constexpr int kScrollFrameDelayMs = 50;

// A success carries its output and an empty error text.
Outcome done(std::string out)
{
    return {std::move(out), "", kDone};
}

// A rejection carries no output, only the message with the program's prefix.
Outcome rejected(std::string_view text)
{
    return {"", message(text), kRejected};
}

// "standard input" for "-", else the file's name.
std::string shownFile(std::string_view file)
{
    return file == "-" ? std::string("standard input") : std::string(file);
}

// The TEXT as characters, or nothing with `failure` set: it must be UTF-8 and hold something
// to `verb`.
std::optional<std::u32string> decodedText(std::string_view text, std::string_view verb,
                                          Outcome &failure)
{
    // The decoder reports the first bad byte counted from zero; the message counts from one, so a
    // bad first byte reads "byte 1".
    Utf8Decoded decoded = decodeUtf8(text);
    if (decoded.badByte) {
        failure = rejected("the text is not valid UTF-8 (byte " +
                           std::to_string(*decoded.badByte + 1) + ")");
        return std::nullopt;
    }
    // Valid UTF-8 that decodes to no characters is refused too, because spelling or scrolling
    // nothing would give an empty result.
    if (decoded.characters.empty()) {
        failure = rejected("the text is empty: there is nothing to " + std::string(verb));
        return std::nullopt;
    }
    return std::move(decoded.characters);
}

// The MASK read into the invocation's display: strictly, or with --lenient as the editor reads
// it. Nothing, or why the MASK is rejected.
std::optional<std::string> readMask(const Invocation &invocation, std::string_view mask,
                                    DisplayState &state)
{
    // Strict reading returns its own reason for a refusal. The lenient editor import only succeeds
    // or fails, so every lenient failure shares the single kMatrixImportError message.
    if (!invocation.lenient)
        return strictImportMask(state, invocation.display, mask);
    if (!importMask(state, invocation.display, mask))
        return kMatrixImportError;
    return std::nullopt;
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
    // The MASK is read in the editor's layout and then moved onto the board's wiring by
    // boardValues. This is the reverse of showMask.
    DisplayState editor;
    if (const auto problem = readMask(invocation, mask, editor))
        return rejected(*problem);
    return done(listing(invocation, invocation.display,
                        boardValues(editor, invocation.display, invocation.wiring)));
}

// The MASK is the board's; it is drawn in the editor's layout.
Outcome showMask(const Invocation &invocation, std::string_view mask, ArtStyle style)
{
    // Here the MASK is taken as the board's own values, and unwire moves it back into the editor's
    // layout before it is drawn.
    DisplayState board;
    if (const auto problem = readMask(invocation, mask, board))
        return rejected(*problem);
    unwire(board, invocation.display, invocation.wiring);
    return done(displayArt(board, invocation.display, style));
}

Outcome spellText(const Invocation &invocation, std::string_view text)
{
    Outcome failure;
    const auto characters = decodedText(text, "spell", failure);
    if (!characters)
        return failure;
    // The digit board, meaning --digits, --align, --digit-order and the named wiring's colon,
    // decides where each character lands. An error comes back as a string in the variant instead
    // of values.
    auto values =
        digitBoardValues(invocation.display, *characters, invocation.board, invocation.wiring);
    if (const auto *problem = std::get_if<std::string>(&values))
        return rejected(*problem);
    return done(listing(invocation, invocation.display,
                        std::move(std::get<std::vector<std::uint32_t>>(values))));
}

Outcome scrollText(const Invocation &invocation, std::string_view text, const ColumnFont &font,
                   std::string_view fontName)
{
    Outcome failure;
    const auto characters = decodedText(text, "scroll", failure);
    if (!characters)
        return failure;
    // --spacing overrides the font's own gap between glyphs. A character with no glyph is reported
    // with its position in the text.
    const auto columns = textColumns(*characters, font, invocation.spacing.value_or(font.spacing));
    if (const auto *unknown = std::get_if<UnknownCharacter>(&columns))
        return rejected("no glyph for " + describeCharacter(unknown->character) + " at position " +
                        std::to_string(unknown->position) + " in " + std::string(fontName));
    const auto &strip = std::get<std::vector<GlyphColumn>>(columns);
    const ScrollOptions options{invocation.modules, invocation.step, invocation.chain};
    // The strip's width is checked against the limits before any frame is built, so an oversized
    // scroll is refused without producing frames.
    if (const auto problem = scrollBeyondLimits(strip.size(), options))
        return rejected(*problem);
    const std::vector<FrameModules> frames = scrollFrames(strip, options);
    // Every scroll frame gets the same 50 ms delay; pictureMasks still lets --delay replace it.
    return pictureMasks(invocation, frames, std::vector<int>(frames.size(), kScrollFrameDelayMs));
}

Outcome pictureMasks(const Invocation &invocation, const std::vector<FrameModules> &frames,
                     const std::vector<int> &delaysMs)
{
    // The module count comes from the first frame alone. Every frame's modules are laid end to end
    // in one list, frame after frame.
    const std::size_t modules = frames.empty() ? 0 : frames.front().size();
    std::vector<MatrixRows> allModules;
    allModules.reserve(frames.size() * modules);
    std::vector<std::uint32_t> delays;
    delays.reserve(frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        allModules.insert(allModules.end(), frames[f].begin(), frames[f].end());
        // A frame beyond the delays given falls back to kDefaultFrameDelayMs, and --delay replaces
        // every frame's delay whatever its source.
        const int own = f < delaysMs.size() ? delaysMs[f] : kDefaultFrameDelayMs;
        delays.push_back(std::uint32_t(invocation.delayMs.value_or(own)));
    }
    const MaskArray masks = framesMasks(allModules, modules, delays, invocation.wiring);
    // Without FILE operands, as with scroll, the array is named from "-".
    const std::string name =
        identifierFromFileName(invocation.files.empty() ? "-" : invocation.files.front());
    // kMatrixSize values go on each line and kMatrixSize times the module count in each paragraph,
    // so each frame stands as its own paragraph.
    return done(written(invocation, masks, kMatrixSize, kMatrixSize * modules, name));
}

Outcome unreadablePicture(std::string_view file, std::string_view readerError)
{
    return rejected("cannot read " + shownFile(file) + ": " + std::string(readerError));
}

Outcome pictureRejected(std::string_view file, const PictureModules &modules)
{
    using Problem = PictureModules::Problem;
    // Every message shows the offending picture's own size, e.g. "12 x 8 pixels", and names
    // standard input as such for "-".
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
    case Problem::NotScalable:
        return rejected(shown + " is " + size +
                        "; --scale averages it by blocks of whole pixels, so its side must be a "
                        "multiple of 8");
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
    // Problem::None leaves the switch and yields a default-constructed Outcome.
    return {};
}

namespace {

// Why the preferences file could not be read at all; nothing when it was.
std::optional<Outcome> unreadStore(const StoredMasks &stored)
{
    using Status = StoredMasks::Status;
    // Only Status::Read returns nothing, which lets the caller go on. A locked file gets its own
    // message in place of the reader's detail.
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
    return std::nullopt;
}

} // namespace

Outcome storedFrameLines(const Invocation &invocation, const StoredMasks &stored)
{
    if (auto unread = unreadStore(stored))
        return *unread;
    const std::optional<std::string> &matrixText = stored.mask(Display::Matrix);
    // At least one of the stored frames or the matrix mask must be present. A matrix mask that the
    // import refuses simply leaves `matrix` empty here.
    if (!stored.frames && !matrixText)
        return rejected("no stored frames or matrix mask in " + stored.path);
    // The editor opens with the matrix's own mask as the current frame, when it reads.
    std::optional<MatrixRows> matrix;
    DisplayState state;
    if (matrixText && importMask(state, Display::Matrix, *matrixText))
        matrix = matrixRowValues(state.mtbm);
    // Absent keys are passed on as empty strings, and the imported matrix, if any, is offered to
    // restoredFrames alongside them.
    const StoredFrames frames =
        restoredFrames(stored.frames.value_or(""), stored.currentFrame.value_or(""), matrix);
    if (frames.status == StoredFrames::Status::Unreadable)
        return rejected("the stored frames in " + stored.path + " cannot be read");
    // With no stored frames, the stored matrix mask had to stand in. Reaching this line means it
    // was present but failed to import.
    if (frames.status == StoredFrames::Status::Absent && !matrix)
        return rejected("the stored matrix mask in " + stored.path + " is rejected: " +
                        kMatrixImportError);
    // Each matrix is written as its own kMatrixSize-value paragraph, under the default name
    // "animation".
    return done(written(invocation,
                        animationMasks(frames.animation.frames(), invocation.wiring),
                        kMatrixSize, kMatrixSize, "animation"));
}

Outcome storedMaskLines(const Invocation &invocation, const StoredMasks &stored)
{
    if (auto unread = unreadStore(stored))
        return *unread;
    // Only a store holding no mask for any display is refused outright. Otherwise each display's
    // missing or refused mask is reported and the rest are still written.
    if (std::none_of(stored.masks.begin(), stored.masks.end(),
                     [](const auto &text) { return text.has_value(); }))
        return rejected("no stored masks in " + stored.path);

    Outcome outcome;
    // Each display on its own: the editor reads each key separately at its start, and so does
    // this. As source code, each is an array of its own (in JSON, one array of the objects).
    std::vector<std::string> sources;
    // As bare values each display's line is prefixed by its name. As source code, each array is
    // named after the base and the display, e.g. "masks_" followed by the display's name when no
    // --name was given.
    const auto line = [&](Display display, std::vector<std::uint32_t> values) {
        const std::string name(displayName(display));
        if (!invocation.language) {
            outcome.out += name + ": " + listing(invocation, display, std::move(values));
            return;
        }
        const std::string base = invocation.name.empty() ? "masks" : invocation.name;
        Invocation named = invocation;
        named.name = base + "_" + name;
        sources.push_back(listing(named, display, std::move(values)));
    };
    const auto missing = [&](Display display) {
        outcome.err +=
            message("no stored " + std::string(displayName(display)) + " mask in " + stored.path);
        // A missing or refused display marks the whole outcome rejected, but the loop keeps going,
        // so the output still holds the displays that imported.
        outcome.status = kRejected;
    };
    for (const Display display : kDisplays) {
        const std::optional<std::string> &text = stored.mask(display);
        DisplayState state;
        if (!text) {
            missing(display);
        } else if (!importMask(state, display, *text)) {
            outcome.err += message("the stored " + std::string(displayName(display)) +
                                   " mask in " + stored.path + " is rejected: " +
                                   kMatrixImportError);
            outcome.status = kRejected;
        } else {
            line(display, boardValues(state, display, invocation.wiring));
        }
    }
    // For JSON, the separate sources are merged into one array. The last character of each is
    // dropped and replaced by ",\n", or by "\n" after the final one.
    if (invocation.language == Language::Json && !sources.empty()) {
        outcome.out += "[\n";
        for (std::size_t i = 0; i < sources.size(); ++i)
            outcome.out += sources[i].substr(0, sources[i].size() - 1) +
                           (i + 1 < sources.size() ? ",\n" : "\n");
        outcome.out += "]\n";
    } else {
        // Any language other than JSON simply writes the arrays one after another.
        for (const std::string &source : sources)
            outcome.out += source;
    }
    return outcome;
}

} // namespace maskcli
