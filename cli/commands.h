// The commands of quillet-mask as functions from their input to what they print: the standard
// output, the messages and the exit status. The program does the reading and writing.
#pragma once

#include "cli/commandline.h"
#include "cli/qtmodule.h"
#include "core/columnfont.h"
#include "core/maskart.h"
#include "core/picturemodules.h"

#include <string>
#include <string_view>
#include <vector>

namespace maskcli {

inline constexpr int kDone = 0;
inline constexpr int kRejected = 1;
inline constexpr int kUsageError = 2;

struct Outcome {
    std::string out;
    std::string err; // whole lines, each beginning with "quillet-mask: "
    int status = kDone;
    std::vector<std::string> read = {}; // the files the command read, for --depfile
};

// One line of the standard error.
std::string message(std::string_view text);

Outcome usageOutcome(const UsageError &error);
Outcome helpOutcome();
Outcome versionOutcome();

Outcome convertMask(const Invocation &invocation, std::string_view mask);
Outcome showMask(const Invocation &invocation, std::string_view mask, quillet::ArtStyle style);
Outcome spellText(const Invocation &invocation, std::string_view text);
// The frames of TEXT scrolling in `font` (named so in messages: "the built-in font"), written as
// pictureMasks writes them, each frame shown 50 ms unless --delay says otherwise.
Outcome scrollText(const Invocation &invocation, std::string_view text,
                   const quillet::ColumnFont &font, std::string_view fontName);
// The frames of image: one line per module, frames separated by an empty line; as source code,
// with several frames, each frame's delay beside them (`delaysMs` by frame, unless --delay gives
// one for all).
Outcome pictureMasks(const Invocation &invocation, const std::vector<quillet::FrameModules> &frames,
                     const std::vector<int> &delaysMs);
// Why a picture, FILE ("-" is standard input), was refused: the reader's words, or the rule the
// collected frames would have broken.
Outcome unreadablePicture(std::string_view file, std::string_view readerError);
Outcome pictureRejected(std::string_view file, const quillet::PictureModules &modules);
Outcome storedMaskLines(const Invocation &invocation, const StoredMasks &stored);
// stored --frames: the frames the editor would open with, as image writes an animation's frames
// (one line a frame, an empty line between frames; with --emit, named "animation" and with the
// delays).
Outcome storedFrameLines(const Invocation &invocation, const StoredMasks &stored);

} // namespace maskcli
