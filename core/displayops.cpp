// Every operation here picks the display's elements through `onElements`, the one place that
// matches a Display to its array; the work itself is done by the functions for that array.
#include "core/displayops.h"

#include "core/maskimport.h"
#include "core/sourcecode.h"
#include "core/strictimport.h"

#include <array>

namespace quillet {

namespace {

// Matrix leaves the switch and falls through to the final return. That gives every path a return,
// and any other Display value also reaches the matrix. With decltype(auto), the lambda's result
// (void, bool, string or optional) passes straight through. All three calls must therefore yield
// the same type for the one deduced return type.
template <typename State, typename Work>
decltype(auto) onElements(State &state, Display display, Work &&work)
{
    switch (display) {
    case Display::Seg7:
        return work(state.d1bm);
    case Display::Seg14:
        return work(state.d2bm);
    case Display::Matrix:
        break;
    }
    return work(state.mtbm);
}

void appendValues(const D1Bits &d1bm, std::vector<std::uint32_t> &values)
{
    values.push_back(d1Mask(d1bm));
}
void appendValues(const D2Bits &d2bm, std::vector<std::uint32_t> &values)
{
    values.push_back(d2Mask(d2bm));
}
// Eight values are appended, top row first, each 0..255.
void appendValues(const MatrixBits &mtbm, std::vector<std::uint32_t> &values)
{
    for (const std::uint8_t row : matrixRowValues(mtbm))
        values.push_back(row);
}

std::string textOf(const D1Bits &d1bm, OutputFormat format) { return d1Text(d1bm, format); }
std::string textOf(const D2Bits &d2bm, OutputFormat format) { return d2Text(d2bm, format); }
std::string textOf(const MatrixBits &mtbm, OutputFormat format)
{
    return matrixText(mtbm, format);
}

// A digit always reports success, whatever importD1 made of the text. So importMask can only
// return false for the matrix.
bool importInto(std::string_view text, D1Bits &d1bm)
{
    importD1(text, d1bm);
    return true;
}
bool importInto(std::string_view text, D2Bits &d2bm)
{
    importD2(text, d2bm);
    return true;
}
bool importInto(std::string_view text, MatrixBits &mtbm) { return importMatrix(text, mtbm); }

std::optional<std::string> strictlyInto(std::string_view text, D1Bits &d1bm)
{
    return strictImportD1(text, d1bm);
}
std::optional<std::string> strictlyInto(std::string_view text, D2Bits &d2bm)
{
    return strictImportD2(text, d2bm);
}
std::optional<std::string> strictlyInto(std::string_view text, MatrixBits &mtbm)
{
    return strictImportMatrix(text, mtbm);
}

std::string artOf(const D1Bits &d1bm, ArtStyle style) { return seg7Art(d1bm, style); }
std::string artOf(const D2Bits &d2bm, ArtStyle style) { return seg14Art(d2bm, style); }
std::string artOf(const MatrixBits &mtbm, ArtStyle style) { return matrixArt(mtbm, style); }

// A digit has a single value. Only the first one is split into the digit; an empty span leaves the
// digit untouched.
template <typename Digit> void splitDigit(std::span<const std::int64_t> values, Digit &bits)
{
    if (!values.empty())
        splitInto(values.front(), bits);
}
void splitValues(std::span<const std::int64_t> values, D1Bits &d1bm) { splitDigit(values, d1bm); }
void splitValues(std::span<const std::int64_t> values, D2Bits &d2bm) { splitDigit(values, d2bm); }
// Row r takes values[r]. Fewer than eight values leave the later rows as they were, and values
// past the eighth are ignored.
void splitValues(std::span<const std::int64_t> values, MatrixBits &mtbm)
{
    for (std::size_t r = 0; r < values.size() && r < std::size_t(kMatrixSize); ++r)
        splitIntoRow(values[r], mtbm, int(r));
}

} // namespace

// Reading order maps to [column][row]: index 19 is column 19 % 8 = 3, row 19 / 8 = 2. at() throws
// std::out_of_range for an index outside the array. Every display other than Matrix and Seg7 goes
// to d2bm.
Element &elementOf(DisplayState &state, Display display, int index)
{
    if (display == Display::Matrix)
        return state.mtbm.at(index % kMatrixSize).at(index / kMatrixSize);
    return display == Display::Seg7 ? state.d1bm.at(index) : state.d2bm.at(index);
}

// Reuses the mutable overload. It only reads through the reference and returns the element by
// value, so the const state is never written.
Element elementOf(const DisplayState &state, Display display, int index)
{
    return elementOf(const_cast<DisplayState &>(state), display, index);
}

std::vector<std::uint32_t> maskValues(const DisplayState &state, Display display)
{
    std::vector<std::uint32_t> values;
    // The generic lambda receives the concrete array type, so overload resolution picks the
    // matching appendValues.
    onElements(state, display, [&values](const auto &bits) { appendValues(bits, values); });
    return values;
}

std::vector<std::uint32_t> boardValues(const DisplayState &state, Display display,
                                       const Wiring &wiring)
{
    std::vector<std::uint32_t> values;
    // The elements first pass through wired with the given wiring, then pack exactly as maskValues
    // packs them.
    onElements(state, display,
               [&](const auto &bits) { appendValues(wired(bits, wiring), values); });
    return values;
}

void setMaskValues(DisplayState &state, Display display, std::span<const std::int64_t> values)
{
    // The span is only a view, so the caller's values must stay alive for the call.
    onElements(state, display, [values](auto &bits) { splitValues(values, bits); });
}

void setMatrixRows(DisplayState &state, const MatrixRows &rows)
{
    // Each row byte is widened to the span's element type. All eight are given, so every matrix
    // row is rewritten.
    const std::array<std::int64_t, kMatrixSize> values{rows[0], rows[1], rows[2], rows[3],
                                                       rows[4], rows[5], rows[6], rows[7]};
    setMaskValues(state, Display::Matrix, values);
}

std::string maskText(const DisplayState &state, Display display, OutputFormat format)
{
    return onElements(state, display, [format](const auto &bits) { return textOf(bits, format); });
}

std::string boardMaskText(const DisplayState &state, Display display, const Wiring &wiring,
                          OutputFormat format)
{
    return onElements(state, display,
                      [&](const auto &bits) { return textOf(wired(bits, wiring), format); });
}

// Always decimal, whatever format the output field is set to.
std::string storedMaskText(const DisplayState &state, Display display)
{
    return maskText(state, display, OutputFormat::Dec);
}

bool importMask(DisplayState &state, Display display, std::string_view text)
{
    // For the matrix this is importMatrix's verdict; for a digit it is always true.
    return onElements(state, display, [text](auto &bits) { return importInto(text, bits); });
}

std::optional<std::string> strictImportMask(DisplayState &state, Display display,
                                            std::string_view text)
{
    // An empty optional means the text was accepted and written into the display.
    return onElements(state, display, [text](auto &bits) { return strictlyInto(text, bits); });
}

void unwire(DisplayState &state, Display display, const Wiring &wiring)
{
    // The whole array is replaced by unwired's result, turning board layout back into the editor's
    // layout.
    onElements(state, display, [&wiring](auto &bits) { bits = unwired(bits, wiring); });
}

std::string displayArt(const DisplayState &state, Display display, ArtStyle style)
{
    return onElements(state, display, [style](const auto &bits) { return artOf(bits, style); });
}

std::string declarationOf(const DisplayState &state, Display display, OutputFormat format)
{
    // The values are the editor's own layout, not a board's. The origin records the editor and the
    // matching --format option, and the declaration is always C, named by displayName.
    const MaskArray masks{display, maskValues(state, display), 0, 0, {}};
    const MaskOrigin origin{"editor", {"--format=" + std::string(outputFormatName(format))}};
    return sourceCode(masks, origin, {Language::C, std::string(displayName(display)), format});
}

} // namespace quillet
