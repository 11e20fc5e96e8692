// What libraries print to standard error while a picture is read reaches it with the program's
// prefix, line by line, after the reading.
#include "cli/prefixedstderr.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/mman.h>
#include <unistd.h>

using maskcli::prefixedLines;

TEST(PrefixedStandardError, EveryLineGetsThePrefixOnce)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"libpng error: IHDR: CRC error", "quillet-mask: libpng error: IHDR: CRC error\n"},
        {"TIFFFetchDirectory: short read\nTIFFReadDirectory: failed\n",
         "quillet-mask: TIFFFetchDirectory: short read\nquillet-mask: TIFFReadDirectory: failed\n"},
        {"quillet-mask: already said\n", "quillet-mask: already said\n"},
        {"\n", "quillet-mask: \n"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(prefixedLines(text), expected) << text;
}

// The guard holds what is written to file descriptor 2, by stdio or directly, while it lives.
TEST(PrefixedStandardError, WhatIsWrittenMeanwhileComesAfterwardsPrefixed)
{
    // This test's own standard error, caught in a file to read back.
    std::fflush(stderr);
    const int caught = ::memfd_create("test-stderr", 0);
    ASSERT_GE(caught, 0);
    const int original = ::dup(STDERR_FILENO);
    ASSERT_EQ(::dup2(caught, STDERR_FILENO), STDERR_FILENO);
    {
        const maskcli::PrefixedStandardError guard;
        std::fprintf(stderr, "libpng error: one");
        std::fprintf(stderr, "\nTIFF: two\n");
        EXPECT_EQ(::write(STDERR_FILENO, "three\n", 6), 6);
        // Nothing has reached standard error yet.
        EXPECT_EQ(::lseek(caught, 0, SEEK_END), 0);
    }
    std::fprintf(stderr, "after\n");
    std::fflush(stderr);
    ::dup2(original, STDERR_FILENO);
    ::close(original);
    char buffer[256] = {};
    const ssize_t got = ::pread(caught, buffer, sizeof buffer - 1, 0);
    ::close(caught);
    EXPECT_EQ(std::string(buffer, std::size_t(std::max<ssize_t>(got, 0))),
              "quillet-mask: libpng error: one\nquillet-mask: TIFF: two\nquillet-mask: three\n"
              "after\n");
}
