// The stored frames with the matrix's own mask as their current frame.
#include "core/storedframes.h"

#include "core/framestext.h"

#include <utility>

namespace quillet {

long long storedFrameNumber(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return 1;
    long long number = 0;
    for (const char digit : text) {
        number = number * 10 + (digit - '0');
        if (number > kMostFrames) // beyond every frame: the last, whatever digits follow
            return number;
    }
    return number > 0 ? number : 1; // there is no frame 0
}

StoredFrames restoredFrames(std::string_view framesText, std::string_view currentFrameText,
                            const std::optional<MatrixRows> &matrix)
{
    const long long currentNumber = storedFrameNumber(currentFrameText);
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
