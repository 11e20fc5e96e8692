// -o and --depfile: a file replaced whole or left alone, never a half-written one or a stray
// temporary file, and the depfile's rule with its paths made absolute and escaped.
#include "cli/outputfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace maskcli;
namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed afterwards.
class Folder {
public:
    Folder()
    {
        std::string pattern = testing::TempDir() + "outputfile-XXXXXX";
        path = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~Folder() { fs::remove_all(path); }
    std::string file(std::string_view name) const { return path + "/" + std::string(name); }
    // The names in the folder: the output and nothing left over beside it.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto &entry : fs::directory_iterator(path))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string path;
};

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const std::string &path, std::string_view content)
{
    std::ofstream(path, std::ios::binary) << content;
}

struct stat statusOf(const std::string &path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// Sets the file's modification time far into the past, so that a touch cannot go unseen.
void makeOld(const std::string &path)
{
    const timespec times[2] = {{946684800, 0}, {946684800, 0}}; // 2000-01-01
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

} // namespace

TEST(OutputFile, ANewFileGetsTheContentAndTheUsualMode)
{
    Folder folder;
    const mode_t previous = ::umask(027);
    const auto problem = replaceFile(folder.file("masks.h"), "0x3F\n");
    // The umask it asked for is the process's again: the depfile after it gets the same mode.
    const mode_t after = ::umask(previous);
    EXPECT_EQ(after, 027u);
    EXPECT_EQ(problem, std::nullopt);
    EXPECT_EQ(contentOf(folder.file("masks.h")), "0x3F\n");
    EXPECT_EQ(statusOf(folder.file("masks.h")).st_mode & 07777, 0640u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"masks.h"});
}

TEST(OutputFile, TheSameContentLeavesTheFileUntouched)
{
    Folder folder;
    const std::string path = folder.file("masks.h");
    write(path, "0x3F\n");
    makeOld(path);
    const struct stat before = statusOf(path);
    EXPECT_EQ(replaceFile(path, "0x3F\n"), std::nullopt);
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "the file was touched";
}

TEST(OutputFile, AnEmptyFileStaysWhenTheOutputIsEmptyToo)
{
    Folder folder;
    const std::string path = folder.file("empty.h");
    write(path, "");
    makeOld(path);
    EXPECT_EQ(replaceFile(path, ""), std::nullopt);
    EXPECT_EQ(statusOf(path).st_mtim.tv_sec, 946684800) << "the file was touched";
}

// A named pipe in the output's place is replaced, not opened and waited on for a writer.
TEST(OutputFile, APipeInItsPlaceDoesNotHoldItUp)
{
    Folder folder;
    const std::string path = folder.file("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_EQ(replaceFile(path, "0x3F\n"), std::nullopt);
    ASSERT_TRUE(S_ISREG(statusOf(path).st_mode)) << "reading the pipe would wait for a writer";
    EXPECT_EQ(contentOf(path), "0x3F\n");
}

TEST(OutputFile, OtherContentReplacesTheFileAndKeepsItsMode)
{
    for (const std::string_view content : {"0x06\n", "0x3F, 0x06\n", ""}) {
        Folder folder;
        const std::string path = folder.file("masks.h");
        write(path, "0x3F\n"); // as long as the first, longer and shorter
        ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
        makeOld(path);
        EXPECT_EQ(replaceFile(path, content), std::nullopt);
        EXPECT_EQ(contentOf(path), content);
        EXPECT_NE(statusOf(path).st_mtim.tv_sec, 946684800) << "not replaced";
        EXPECT_EQ(statusOf(path).st_mode & 07777, 0604u);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"masks.h"});
    }
}

// A scroll's header is easily larger than one read of the comparison: every part is compared.
TEST(OutputFile, ALargeFileIsComparedWhole)
{
    Folder folder;
    const std::string path = folder.file("scroll.h");
    std::string content;
    for (int i = 0; content.size() < 200'000; ++i)
        content += std::to_string(i) + ", ";
    write(path, content);
    makeOld(path);
    EXPECT_EQ(replaceFile(path, content), std::nullopt);
    EXPECT_EQ(statusOf(path).st_mtim.tv_sec, 946684800) << "the same content was written again";

    std::string changed = content;
    changed[150'000] = changed[150'000] == '9' ? '8' : '9'; // past the first 64 KiB
    EXPECT_EQ(replaceFile(path, changed), std::nullopt);
    EXPECT_EQ(contentOf(path), changed);
}

// quillet-mask writes two files a run, and the functions may be called more often in a
// longer-lived caller: every path closes what it opened.
TEST(OutputFile, NoDescriptorStaysOpen)
{
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    Folder folder;
    ASSERT_TRUE(fs::create_directory(folder.file("sub")));
    const std::string path = folder.file("masks.h");
    const auto before = openDescriptors();
    EXPECT_EQ(replaceFile(path, "new\n"), std::nullopt);
    EXPECT_EQ(replaceFile(path, "new\n"), std::nullopt); // untouched
    EXPECT_EQ(replaceFile(path, "other\n"), std::nullopt);
    EXPECT_NE(replaceFile(folder.file("sub"), "x"), std::nullopt);
    EXPECT_EQ(openDescriptors(), before);
}

TEST(OutputFile, APathInTheWorkingFolderAndThroughDots)
{
    Folder folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path);
    const auto plain = replaceFile("plain.h", "1\n");
    const auto dotted = replaceFile("./dotted.h", "2\n");
    fs::current_path(previous);
    EXPECT_EQ(plain, std::nullopt);
    EXPECT_EQ(dotted, std::nullopt);
    EXPECT_EQ(contentOf(folder.file("plain.h")), "1\n");
    EXPECT_EQ(contentOf(folder.file("dotted.h")), "2\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dotted.h", "plain.h"}));
}

TEST(OutputFile, FailuresSayWhyAndLeaveNothingBehind)
{
    Folder folder;
    ASSERT_TRUE(fs::create_directory(folder.file("sub")));
    EXPECT_EQ(replaceFile(folder.file("sub"), "x"),
              "cannot write " + folder.file("sub") + ": it is a folder");
    EXPECT_EQ(replaceFile(folder.file("none/masks.h"), "x"),
              "cannot write " + folder.file("none/masks.h") + ": No such file or directory");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"sub"});
}

// A disk that fills up while the file is written: the old file stays whole and the temporary
// file goes. A file size limit makes the write fail as a full disk would.
TEST(OutputFile, AWriteThatFailsLeavesTheOldFileWhole)
{
    Folder folder;
    const std::string path = folder.file("masks.h");
    write(path, "old\n");
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto problem = replaceFile(path, std::string(100, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(problem, "cannot write " + path + ": File too large");
    EXPECT_EQ(contentOf(path), "old\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"masks.h"});
}

TEST(Depfile, OneRuleWithAbsoluteEscapedPaths)
{
    const std::vector<std::string> none;
    EXPECT_EQ(depfileText("/build/masks.h", none, "/src"), "/build/masks.h:\n");
    const std::vector<std::string> files{"sprites.gif", "/usr/share/fonts/a b.psf", "x#1$.png"};
    EXPECT_EQ(depfileText("out/masks.h", files, "/src/"), "/src/out/masks.h: \\\n"
                                                          "  /src/sprites.gif \\\n"
                                                          "  /usr/share/fonts/a\\ b.psf \\\n"
                                                          "  /src/x\\#1$$.png\n");
}
