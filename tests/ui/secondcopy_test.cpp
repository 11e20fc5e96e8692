// One running program per preferences file: a second start hands over to the first and ends,
// so two copies never write their masks over each other; other files are independent.
#include "store/preferencesschema.h"
#include "tests/ui/programrun.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace programrun;

namespace {

std::unique_ptr<QProcess> startProgram(const QString &dataHome)
{
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environmentWith(dataHome));
    program->start(QUILLET_BINARY, {});
    program->waitForStarted(10000);
    return program;
}

TEST(SecondCopy, EndsWithZeroAndLeavesTheFileToTheFirst)
{
    QTemporaryDir home;
    ASSERT_TRUE(seedMasks(home.path()));
    auto first = startProgram(home.path());
    ASSERT_TRUE(waitUntilWindowIsOpen(*first));

    // The same file by another path: a symbolic link to the data folder.
    const QString link = home.path() + "-link";
    ASSERT_TRUE(QFile::link(home.path(), link));
    for (const QString &dataHome : {home.path(), link}) {
        SCOPED_TRACE(dataHome.toStdString());
        auto second = startProgram(dataHome);
        ASSERT_TRUE(second->waitForFinished(20000));
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0);
    }
    QFile::remove(link);

    // The first copy runs on untouched and saves as usual.
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSeededD1);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(endsWithZeroAfter(*first, SIGTERM));
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSavedD1);
}

TEST(SecondCopy, CopiesOnDifferentFilesRunSideBySide)
{
    QTemporaryDir oneHome, otherHome;
    auto one = startProgram(oneHome.path());
    auto other = startProgram(otherHome.path());
    EXPECT_TRUE(waitUntilWindowIsOpen(*one));
    EXPECT_TRUE(waitUntilWindowIsOpen(*other));
    EXPECT_TRUE(endsWithZeroAfter(*one, SIGTERM));
    EXPECT_TRUE(endsWithZeroAfter(*other, SIGTERM));
}

// Nor the frames: only the first copy saves them, as the editor would open them.
TEST(SecondCopy, LeavesTheFramesToTheFirst)
{
    QTemporaryDir home;
    const QString frames = "100: 1, 0, 0, 0, 0, 0, 0, 0\n250: 2, 0, 0, 0, 0, 0, 0, 0";
    // The matrix differs from the current frame, as after an earlier version changed it: the
    // first copy takes it as that frame, and its save pass stores the frames changed.
    ASSERT_TRUE(storeValue(home.path(), preferencesschema::kFrames, frames));
    ASSERT_TRUE(storeValue(home.path(), preferencesschema::kCurrentFrame, "2"));
    ASSERT_TRUE(storeValue(home.path(), preferencesschema::kMatrix, "9, 0, 0, 0, 0, 0, 0, 0"));
    auto first = startProgram(home.path());
    ASSERT_TRUE(waitUntilWindowIsOpen(*first));
    auto second = startProgram(home.path());
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kFrames), frames);
    EXPECT_TRUE(endsWithZeroAfter(*first, SIGTERM));
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kFrames),
              "100: 1, 0, 0, 0, 0, 0, 0, 0\n250: 9, 0, 0, 0, 0, 0, 0, 0");
}

// The lock dies with the process that held it, however it ended.
TEST(SecondCopy, AKilledCopyNeverStopsTheNextStart)
{
    QTemporaryDir home;
    ASSERT_TRUE(seedMasks(home.path()));
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        auto killed = startProgram(home.path());
        ASSERT_TRUE(waitUntilWindowIsOpen(*killed));
        killed->kill();
        ASSERT_TRUE(killed->waitForFinished(20000));
    }
    auto next = startProgram(home.path());
    EXPECT_TRUE(waitUntilWindowIsOpen(*next));
    EXPECT_TRUE(endsWithZeroAfter(*next, SIGTERM));
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSavedD1);
}

} // namespace
