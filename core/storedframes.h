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

// `framesText` as storedFramesText wrote it (empty: none stored), the current frame's number
// counted from 1 (brought within the frames), and the matrix's own stored mask when it reads.
// The matrix's mask is the current frame: an earlier version of the editor, which knows nothing
// of frames, keeps its matrix there and may have changed it since the frames were stored.
StoredFrames restoredFrames(std::string_view framesText, long long currentNumber,
                            const std::optional<MatrixRows> &matrix);

} // namespace quillet
