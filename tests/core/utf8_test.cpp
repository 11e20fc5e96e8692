// Command-line text decoded strictly, and characters named readably in messages.
#include "core/utf8.h"

#include <gtest/gtest.h>

using namespace quillet;

TEST(Utf8, DecodesEveryLength)
{
    // One character of each encoded length: one, two, three and four bytes.
    const Utf8Decoded decoded = decodeUtf8("A\xC2\xB0\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_FALSE(decoded.badByte);
    EXPECT_EQ(decoded.characters, U"A\u00B0\u20AC\U0001F600");
}

TEST(Utf8, ReportsTheFirstInvalidByte)
{
    // The offset is where the invalid sequence starts. For "\xC2\x41" that is the lead byte at 0,
    // not the 'A' that breaks it; for the surrogate it is 1, after the 'x'.
    const std::pair<std::string, std::size_t> cases[] = {
        {"\x80", 0},             // a continuation byte alone
        {"ab\xC2", 2},           // cut short
        {"\xC2\x41", 0},         // a lead byte without its continuation
        {"\xC0\xAF", 0},         // overlong "/"
        {"\xE0\x80\xAF", 0},     // overlong in three bytes
        {"x\xED\xA0\x80", 1},    // a surrogate
        {"\xF4\x90\x80\x80", 0}, // above U+10FFFF
        {"ok\xFF", 2},
    };
    for (const auto &[bytes, offset] : cases) {
        const Utf8Decoded decoded = decodeUtf8(bytes);
        ASSERT_TRUE(decoded.badByte) << offset;
        EXPECT_EQ(*decoded.badByte, offset);
    }
}

TEST(Utf8, EncodingReadsBack)
{
    // The first and last code point of each encoded length, and the code points on either side of
    // the surrogate range.
    for (char32_t ch : {U'\0', U'A', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000',
                        U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        const Utf8Decoded decoded = decodeUtf8(encodeUtf8(ch));
        EXPECT_FALSE(decoded.badByte);
        EXPECT_EQ(decoded.characters, std::u32string(1, ch));
    }
}

TEST(Utf8, CharactersAreNamedSoThatEveryOneCanBeSeen)
{
    // A printable character is quoted as itself, a double quote included. A control character, DEL
    // and U+0085 are given by code point alone. Any other character beyond ASCII gets both its
    // quoted form and its code point.
    EXPECT_EQ(describeCharacter(U'~'), "\"~\"");
    EXPECT_EQ(describeCharacter(U'"'), "\"\"\"");
    EXPECT_EQ(describeCharacter(U'\t'), "U+0009");
    EXPECT_EQ(describeCharacter(U'\x7F'), "U+007F");
    EXPECT_EQ(describeCharacter(U'\x85'), "U+0085");
    EXPECT_EQ(describeCharacter(U'\u00E9'), "\"\xC3\xA9\" (U+00E9)");
    EXPECT_EQ(describeCharacter(U'\U0001F600'), "\"\xF0\x9F\x98\x80\" (U+1F600)");
}
