// Fuzzes the reading of the frames the preferences keep, a text a hand, another program or a
// damaged disk may have changed: whatever it reads must write back to a text that reads the
// same, within the limits, and the frames the editor opens with must have a current frame.
#include "core/framestext.h"
#include "core/storedframes.h"
#include "fuzz/fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

using namespace quillet;
using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string number = input.ConsumeRandomLengthString(24);
    const bool withMatrix = input.ConsumeBool();
    MatrixRows matrix{};
    for (std::uint8_t &row : matrix)
        row = input.ConsumeIntegral<std::uint8_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    if (const auto frames = framesFromStoredText(text)) {
        check(!frames->empty() && frames->size() <= std::size_t(kMostFrames), "the frames' count");
        for (const Frame &frame : *frames)
            check(frame.delay >= kShortestFrameDelayMs && frame.delay <= kLongestFrameDelayMs,
                  "a delay within its limits");
        check(framesFromStoredText(storedFramesText(*frames)) == frames,
              "the frames written back read the same");
    }
    const StoredFrames stored =
        restoredFrames(text, number, withMatrix ? std::optional(matrix) : std::nullopt);
    const long long current = storedFrameNumber(number);
    check(current >= 1, "a frame's number counts from 1");
    check(stored.animation.count() >= 1 && stored.animation.current() < stored.animation.count(),
          "a current frame among the frames");
    check(!withMatrix || stored.animation.currentFrame().rows == matrix,
          "the matrix is the current frame");
    check((stored.status == StoredFrames::Status::Absent) == text.empty(),
          "no frames stored only for no text");
    return 0;
}
