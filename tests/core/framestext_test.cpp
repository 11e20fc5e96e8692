// The stored frames: the text written, read back exactly, and every other text refused.
#include "core/framestext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillet;

TEST(FramesText, WritesALinePerFrameDelayFirst)
{
    const std::vector<Frame> frames{
        {{0, 24, 36, 66, 126, 66, 66, 0}, 100}, {{255, 1, 2, 3, 4, 5, 6, 128}, 65535}, {{}, 10}};
    EXPECT_EQ(storedFramesText(frames), "100: 0, 24, 36, 66, 126, 66, 66, 0\n"
                                        "65535: 255, 1, 2, 3, 4, 5, 6, 128\n"
                                        "10: 0, 0, 0, 0, 0, 0, 0, 0");
    EXPECT_EQ(framesFromStoredText(storedFramesText(frames)), frames);
}

TEST(FramesText, ReadsBackTheLimitOfFramesAndNoMore)
{
    std::vector<Frame> frames(kMostFrames);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].rows[i % 8] = static_cast<std::uint8_t>(i);
        frames[i].delay = static_cast<std::uint16_t>(10 + i);
    }
    const std::string text = storedFramesText(frames);
    EXPECT_EQ(framesFromStoredText(text), frames);
    EXPECT_EQ(framesFromStoredText(text + "\n100: 0, 0, 0, 0, 0, 0, 0, 0"), std::nullopt);
}

TEST(FramesText, RefusesEveryOtherText)
{
    const char *const texts[] = {
        "",
        "\n",
        "100: 0, 0, 0, 0, 0, 0, 0, 0\n",  // a line feed with no frame after it
        "100: 0, 0, 0, 0, 0, 0, 0",       // seven rows
        "100: 0, 0, 0, 0, 0, 0, 0, 0, 0", // nine
        "100: 0, 0, 0, 0, 0, 0, 0, 256",  // a row beyond 8 bits
        "100: 0, 0, 0, 0, 0, 0, 0, 100000",
        "9: 0, 0, 0, 0, 0, 0, 0, 0",     // a delay below the shortest
        "65536: 0, 0, 0, 0, 0, 0, 0, 0", // beyond the longest
        "100000: 0, 0, 0, 0, 0, 0, 0, 0",
        "000100: 0, 0, 0, 0, 0, 0, 0, 0", // six digits, though the value is small
        "100: 0, 0, 0, 0, 0, 0, 0, 000255",
        "100: 0, , 0, 0, 0, 0, 0, 0", // a row without its number
        "100 : 0, 0, 0, 0, 0, 0, 0, 0",
        "100:0, 0, 0, 0, 0, 0, 0, 0",
        "100: 0,0, 0, 0, 0, 0, 0, 0",
        "100: 0x1, 0, 0, 0, 0, 0, 0, 0",
        "100: -1, 0, 0, 0, 0, 0, 0, 0",
        "100: 0, 0, 0, 0, 0, 0, 0, 0 ",
        "100: 0, 0, 0, 0, 0, 0, 0, 0\r\n100: 0, 0, 0, 0, 0, 0, 0, 0",
        ": 0, 0, 0, 0, 0, 0, 0, 0",
        "0, 24, 36, 66, 126, 66, 66, 0", // the matrix's own stored text
    };
    for (const char *text : texts)
        EXPECT_EQ(framesFromStoredText(text), std::nullopt) << '"' << text << '"';
}

TEST(FramesText, ReadsLeadingZerosAsTheSameNumbers)
{
    const auto frames = framesFromStoredText("00100: 000, 1, 2, 3, 4, 5, 6, 00255");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->front(), (Frame{{0, 1, 2, 3, 4, 5, 6, 255}, 100}));
}
