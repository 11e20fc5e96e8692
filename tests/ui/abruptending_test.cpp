// Endings the program does not choose: a closed standard error, and the display going away.
// Neither may cost the masks.
#include "store/preferencesschema.h"
#include "tests/support/virtualscreen.h"
#include "tests/ui/programrun.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

using namespace programrun;

namespace {

// quillet 2>&1 | true: whatever the program writes goes to a pipe nobody reads any more.
TEST(AbruptEnding, ClosedStandardErrorDoesNotEndTheProgram)
{
    QTemporaryDir home;
    ASSERT_TRUE(seedMasks(home.path()));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);

    QProcess program;
    QProcessEnvironment environment = environmentWith(home.path());
    environment.insert("QT_DEBUG_PLUGINS", "1"); // certain to write at start
    program.setProcessEnvironment(environment);
    const int writeEnd = ends[1];
    program.setChildProcessModifier([writeEnd] {
        ::dup2(writeEnd, STDOUT_FILENO);
        ::dup2(writeEnd, STDERR_FILENO);
    });
    program.start(QUILLET_BINARY, {});
    const bool started = program.waitForStarted(10000);
    ::close(writeEnd);
    ASSERT_TRUE(started);

    ASSERT_TRUE(waitUntilWindowIsOpen(program));
    EXPECT_TRUE(endsWithZeroAfter(program, SIGTERM));
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSavedD1);
}

// An X server of the test's own, ended while the program shows its window on it.
TEST(AbruptEnding, LostDisplayConnectionSavesTheMasksFirst)
{
    if (!testsupport::VirtualScreen::isInstalled())
        GTEST_SKIP() << "Xvfb is not installed";
    testsupport::VirtualScreen screen(QSize(1024, 768));
    ASSERT_FALSE(screen.display().isEmpty()) << "Xvfb did not start";

    QTemporaryDir home;
    ASSERT_TRUE(seedMasks(home.path()));
    QProcess program;
    QProcessEnvironment environment = environmentWith(home.path());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", screen.display());
    program.setProcessEnvironment(environment);
    program.start(QUILLET_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(waitUntilWindowIsOpen(program));

    screen.kill();
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSavedD1);
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD2), kSavedD2);
}

} // namespace
