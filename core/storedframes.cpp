// The stored frames with the matrix's own mask as their current frame.
#include "core/storedframes.h"

#include "core/framestext.h"

#include <utility>

namespace quillet {

StoredFrames restoredFrames(std::string_view framesText, long long currentNumber,
                            const std::optional<MatrixRows> &matrix)
{
    StoredFrames stored;
    std::optional<std::vector<Frame>> frames;
    if (!framesText.empty())
        frames = framesFromStoredText(framesText);
    if (frames) {
        stored.status = StoredFrames::Status::Read;
        stored.animation =
            Animation(std::move(*frames), currentNumber > 1 ? std::size_t(currentNumber - 1) : 0);
    } else if (!framesText.empty()) {
        stored.status = StoredFrames::Status::Unreadable;
    }
    if (matrix)
        stored.animation.setRows(*matrix);
    return stored;
}

} // namespace quillet
