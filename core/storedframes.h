// The frames the editor opens with, from what its preferences hold: one rule for the editor and
// for quillet-mask's `stored --frames`.
#pragma once

#include "core/animation.h"

#include <optional>
#include <string_view>

namespace quillet {

struct StoredFrames {
    // Absent: no frames were stored (a file of an earlier version, or no frames ever drawn);
    // Unreadable: their text cannot be read, and the matrix is the one frame.
    enum class Status { Absent, Read, Unreadable };
    Status status = Status::Absent;
    Animation animation;
};

// `framesText` as storedFramesText wrote it (empty: none stored), the current frame's stored
// number (storedFrameNumber), and the matrix's own stored mask when it reads. The matrix's mask
// is the current frame: an earlier version of the editor, which knows nothing of frames, keeps
// its matrix there and may have changed it since the frames were stored.
StoredFrames restoredFrames(std::string_view framesText, std::string_view currentFrameText,
                            const std::optional<MatrixRows> &matrix);

// The current frame's number, counted from 1, from its stored decimal text (the editor writes
// it so); anything else, nothing or 0 is the first frame, and a number beyond the frames the
// last one.
long long storedFrameNumber(std::string_view text);

} // namespace quillet
