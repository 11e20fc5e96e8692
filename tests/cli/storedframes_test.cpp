// stored --frames: the frames the editor would open with, written as image writes the frames of
// an animation.
#include "cli/commands.h"
#include "core/maskimport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace maskcli;

namespace {

// Fixed path placed in every StoredMasks built here; nothing reads it from disk, it only comes
// back inside the error messages that the SaysWhyThereAreNoFrames cases expect.
const std::string kPath = "/home/u/.local/share/Tovarin/Quillet.preferences";

// Parses the arguments as the command line would; a UsageError is logged as a non-fatal failure
// with its message, and std::get then throws std::bad_variant_access, so the calling test stops at
// that point.
Invocation invocationOf(std::vector<std::string_view> arguments)
{
    const auto parsed = parseCommandLine(arguments);
    if (const auto *error = std::get_if<UsageError>(&parsed))
        ADD_FAILURE() << error->message;
    return std::get<Invocation>(parsed);
}

// Builds the reader's result in memory, with only the path, the frames text, the current frame and
// the matrix mask set, so storedFrameLines can be tried on any stored state without a preferences
// file.
StoredMasks storedFrames(std::optional<std::string> frames, std::optional<std::string> current,
                         std::optional<std::string> matrix)
{
    StoredMasks stored;
    stored.path = kPath;
    stored.frames = std::move(frames);
    stored.currentFrame = std::move(current);
    stored.mask(quillet::Display::Matrix) = std::move(matrix);
    return stored;
}

} // namespace

TEST(StoredFrames, WritesEachFrameAsALineAndTheDelaysWithSourceCode)
{
    // Each frame line is "delay: eight rows"; the current frame "2" counts from 1 and the matrix
    // equals frame 2, so nothing in the frames is replaced.
    const StoredMasks stored =
        storedFrames("250: 128, 0, 0, 0, 0, 0, 0, 1\n20: 0, 102, 255, 255, 126, 60, 24, 0", "2",
                     "0, 102, 255, 255, 126, 60, 24, 0");
    // Plain output has no delays: each frame is one hex line, with an empty line between frames
    // and none after the last.
    const Outcome plain = storedFrameLines(invocationOf({"stored", "--frames"}), stored);
    EXPECT_EQ(plain.out, "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01\n"
                         "\n"
                         "0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00\n");
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(plain.status, kDone);
    // With --c the guard name is the given name in upper case (walk gives WALK_H), and the delays
    // keep the frames' order: 250 then 20.
    EXPECT_EQ(
        storedFrameLines(invocationOf({"stored", "--frames", "--c", "walk", "-f", "dec"}), stored)
            .out,
        "/* matrix, wiring editor, --format=dec */\n"
        "#ifndef WALK_H\n"
        "#define WALK_H\n"
        "#include <stdint.h>\n"
        "#define walk_FRAMES 2\n"
        "#define walk_MODULES 1\n"
        "static const uint8_t walk[walk_FRAMES][walk_MODULES][8] = {\n"
        "    {\n"
        "        { 128, 0, 0, 0, 0, 0, 0, 1 }\n"
        "    },\n"
        "    {\n"
        "        { 0, 102, 255, 255, 126, 60, 24, 0 }\n"
        "    }\n"
        "};\n"
        "static const uint16_t walk_DELAYS_MS[walk_FRAMES] = { 250, 20 };\n"
        "#endif\n");
    // Only the delays array is checked; the rest of the JSON is not pinned here.
    const std::string json =
        storedFrameLines(invocationOf({"stored", "--frames", "--emit", "json"}), stored).out;
    EXPECT_NE(json.find("\"delays_ms\": [250, 20]"), std::string::npos) << json;
    // In a board's wiring, each frame as the matrix alone would be: on the HT16K33 backpack the
    // left column is bit 7 and the right one bit 6.
    EXPECT_EQ(
        storedFrameLines(
            invocationOf({"stored", "--frames", "--wiring", "ht16k33", "--active-low"}), stored)
            .out.substr(0, 48),
        "0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBF\n\n");
}

TEST(StoredFrames, AreTheFramesTheEditorOpensWith)
{
    // The matrix mask stands for the current frame (counted from 1) and replaces it; frames with
    // no current frame are left alone, and a current frame past the end is clamped to the last.
    const struct {
        const char *what;
        StoredMasks stored;
        std::string out;
    } cases[] = {
        {"an earlier version's file: the matrix is the one frame",
         storedFrames(std::nullopt, std::nullopt, "1, 2, 3, 4, 5, 6, 7, 8"),
         "0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08\n"},
        {"the matrix changed since by an earlier version is the current frame",
         storedFrames("100: 1, 0, 0, 0, 0, 0, 0, 0\n100: 2, 0, 0, 0, 0, 0, 0, 0", "1",
                      "9, 9, 9, 9, "
                      "9, 9, 9, 9"),
         "0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09\n\n"
         "0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"},
        {"a matrix mask that does not read leaves the frames as they are",
         storedFrames("100: 1, 0, 0, 0, 0, 0, 0, 0\n100: 2, 0, 0, 0, 0, 0, 0, 0", "2", "0"),
         "0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n\n"
         "0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"},
        {"a current frame beyond the last is the last",
         storedFrames("100: 1, 0, 0, 0, 0, 0, 0, 0\n100: 2, 0, 0, 0, 0, 0, 0, 0", "77",
                      "5, 0, 0, 0, 0, 0, 0, 0"),
         "0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n\n"
         "0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"},
    };
    // A matrix that fails to read is passed over here without error, whereas with no frames the
    // same "0" is rejected, as the next test shows.
    for (const auto &c : cases) {
        const Outcome outcome = storedFrameLines(invocationOf({"stored", "--frames"}), c.stored);
        EXPECT_EQ(outcome.out, c.out) << c.what;
        EXPECT_EQ(outcome.status, kDone) << c.what;
    }
}

TEST(StoredFrames, SaysWhyThereAreNoFrames)
{
    // Frames that fail to read ("100: 1, 2, 3" has three rows, not eight) are an error even though
    // the matrix mask would read, so there is no fallback to it.
    const struct {
        StoredMasks stored;
        std::string err;
    } cases[] = {
        {storedFrames(std::nullopt, std::nullopt, std::nullopt),
         "no stored frames or matrix mask in " + kPath},
        {storedFrames("100: 1, 2, 3", "1", "1, 2, 3, 4, 5, 6, 7, 8"),
         "the stored frames in " + kPath + " cannot be read"},
        {storedFrames(std::nullopt, std::nullopt, "0"),
         "the stored matrix mask in " + kPath + " is rejected: " + quillet::kMatrixImportError},
        {StoredMasks{StoredMasks::Status::NoFile, kPath, "", false, {}},
         "no preferences file at " + kPath},
    };
    // Every failure writes nothing to out, writes one line to err prefixed "quillet-mask: ", and
    // returns kRejected.
    for (const auto &c : cases) {
        const Outcome outcome = storedFrameLines(invocationOf({"stored", "--frames"}), c.stored);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "quillet-mask: " + c.err + "\n");
        EXPECT_EQ(outcome.status, kRejected);
    }
}

TEST(StoredFrames, TheOptionIsStoredsOnly)
{
    // The parser itself turns --frames down after any command but stored, so the check does not
    // depend on the other arguments.
    const std::vector<std::vector<std::string_view>> lines = {{"image", "--frames", "a.png"},
                                                              {"convert", "seg7", "--frames", "1"},
                                                              {"text", "seg7", "--frames", "A"}};
    for (const auto &line : lines) {
        const auto parsed = parseCommandLine(line);
        const auto *error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr) << line.front();
        EXPECT_EQ(error->message, "--frames applies to stored only");
    }
    // The option is a plain flag on the Invocation, false when absent.
    EXPECT_TRUE(invocationOf({"stored", "--frames"}).frames);
    EXPECT_FALSE(invocationOf({"stored"}).frames);
}
