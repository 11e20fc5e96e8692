// main() for the Qt tests: offscreen, a private data folder, no modal box ever.
#include "app/app.h"
#include "app/messagesink.h"
#include "tests/support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // gtest_discover_tests runs this binary without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir; // created 0700, as Qt wants it
    QTemporaryDir dataHome;
    QTemporaryDir configHome;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

    ::testing::InitGoogleTest(&argc, argv);
    App app(argc, argv);
    app.isDarkAppearance = [] { return false; };
    MessageSink::setHandler(
        [](const QString &text) { testsupport::unexpectedMessages() << text; });
    return RUN_ALL_TESTS();
}
