// Mask text in the three output formats and the stored (decimal) form.
#pragma once

#include "core/displaymodel.h"

#include <string>
#include <string_view>

namespace quillet {

// The index of the selected output format item.
enum class OutputFormat { Bin = 0, Hex = 1, Dec = 2 };
inline constexpr int kOutputFormatCount = 3;

// "bin", "hex" or "dec", as quillet-mask's --format names it.
std::string_view outputFormatName(OutputFormat format);

// The format a stored format number selects: truncated toward zero, and Bin for anything that
// names no format (negative, NaN, too large), since the number comes from a file that may have
// been edited by hand.
OutputFormat outputFormatFromStored(double stored);

// One value as the fields write it: "0b" and `bitWidth` binary digits, "0x" and `bitWidth / 4`
// upper-case hexadecimal digits, or decimal.
std::string maskValueText(std::uint32_t value, int bitWidth, OutputFormat format);

std::string d1Text(const D1Bits &d1bm, OutputFormat format);
std::string d2Text(const D2Bits &d2bm, OutputFormat format);
// The eight row values, top row first, joined by ", ".
std::string matrixText(const MatrixBits &mtbm, OutputFormat format);

// What the preferences keep: the decimal text, whatever format is shown.
inline std::string storedD1Text(const D1Bits &d1bm) { return d1Text(d1bm, OutputFormat::Dec); }
inline std::string storedD2Text(const D2Bits &d2bm) { return d2Text(d2bm, OutputFormat::Dec); }
inline std::string storedMatrixText(const MatrixBits &mtbm)
{
    return matrixText(mtbm, OutputFormat::Dec);
}

} // namespace quillet
