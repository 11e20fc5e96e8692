// The stored frames are read strictly: the text comes from a file another program, a hand or a
// damaged disk may have changed, and frames read wrongly would be saved back over the right ones.
#include "core/framestext.h"

#include <charconv>

namespace quillet {

namespace {

constexpr std::string_view kAfterDelay = ": ";
constexpr std::string_view kBetweenRows = ", ";

void appendDecimal(std::string &out, unsigned value)
{
    char buffer[8];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

// Reads a decimal number of one to five digits at the start of `text` and moves past it.
std::optional<unsigned> takeNumber(std::string_view &text)
{
    std::size_t digits = 0;
    unsigned value = 0;
    while (digits < text.size() && digits < 5 && text[digits] >= '0' && text[digits] <= '9')
        value = value * 10 + unsigned(text[digits++] - '0');
    if (digits == 0 || (digits < text.size() && text[digits] >= '0' && text[digits] <= '9'))
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool take(std::string_view &text, std::string_view expected)
{
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

std::optional<Frame> frameFromLine(std::string_view line)
{
    Frame frame;
    const auto delay = takeNumber(line);
    if (!delay || *delay < unsigned(kShortestFrameDelayMs) || *delay > unsigned(kLongestFrameDelayMs) ||
        !take(line, kAfterDelay))
        return std::nullopt;
    frame.delay = static_cast<std::uint16_t>(*delay);
    for (std::size_t r = 0; r < frame.rows.size(); ++r) {
        if (r > 0 && !take(line, kBetweenRows))
            return std::nullopt;
        const auto row = takeNumber(line);
        if (!row || *row > 255)
            return std::nullopt;
        frame.rows[r] = static_cast<std::uint8_t>(*row);
    }
    if (!line.empty())
        return std::nullopt;
    return frame;
}

} // namespace

std::string storedFramesText(std::span<const Frame> frames)
{
    std::string out;
    out.reserve(frames.size() * 40);
    for (const Frame &frame : frames) {
        if (!out.empty())
            out += '\n';
        appendDecimal(out, frame.delay);
        out += kAfterDelay;
        for (std::size_t r = 0; r < frame.rows.size(); ++r) {
            if (r > 0)
                out += kBetweenRows;
            appendDecimal(out, frame.rows[r]);
        }
    }
    return out;
}

std::optional<std::vector<Frame>> framesFromStoredText(std::string_view text)
{
    std::vector<Frame> frames;
    while (true) {
        if (frames.size() == std::size_t(kMostFrames))
            return std::nullopt;
        const std::size_t end = text.find('\n');
        const auto frame = frameFromLine(text.substr(0, end));
        if (!frame)
            return std::nullopt;
        frames.push_back(*frame);
        if (end == std::string_view::npos)
            return frames;
        text.remove_prefix(end + 1);
    }
}

} // namespace quillet
