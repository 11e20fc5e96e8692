// The C declarations' shape: the display's type, the name and the values as given.
#include "core/cdeclaration.h"

#include <gtest/gtest.h>

using namespace quillet;

TEST(CDeclaration, TheDisplaysTypeTheNameAndTheValues)
{
    EXPECT_EQ(cDeclaration(Display::Seg7, "seg7", "0x3F"),
              "static const uint8_t seg7[] = { 0x3F };\n");
    EXPECT_EQ(cDeclaration(Display::Seg14, "word", "0x00F6, 0x1209"),
              "static const uint16_t word[] = { 0x00F6, 0x1209 };\n");
    EXPECT_EQ(cDeclaration(Display::Matrix, "matrix", "1, 2, 3, 4, 5, 6, 7, 8"),
              "static const uint8_t matrix[] = { 1, 2, 3, 4, 5, 6, 7, 8 };\n");
    // The editor names its declarations after the displays: each must be a C identifier.
    for (const Display display : {Display::Seg7, Display::Seg14, Display::Matrix})
        EXPECT_TRUE(isCIdentifier(displayName(display))) << displayName(display);
}
