// The single-instance guard within one process: its lock is the kernel's flock, which two open
// files of one process contend for like two processes do.
#include "desktop/singleinstance.h"

#include "desktop/activationtoken.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

// Files of a first start do not exist yet, nor need their folders: two such files in sibling
// folders are two files, and each copy is the first on its own.
TEST(SingleInstance, FilesNotMadeYetInSiblingFoldersHaveLocksOfTheirOwn)
{
    QTemporaryDir home;
    const QString first = QDir(home.path()).filePath("one/Tovarin/Quillet.preferences");
    const QString second = QDir(home.path()).filePath("two/Tovarin/Quillet.preferences");
    const SingleInstance running(first);
    ASSERT_TRUE(running.isFirst());
    EXPECT_TRUE(SingleInstance(second).isFirst());
    // The same file by another spelling is the same file: its lock is taken.
    EXPECT_FALSE(
        SingleInstance(QDir(home.path()).filePath("two/../one/Tovarin/Quillet.preferences"))
            .isFirst());
}

// A later copy on the same file is told it is not the first, and the running copy hears that
// it should show its window.
TEST(SingleInstance, ALaterCopyAsksTheRunningOneToShowItsWindow)
{
    QTemporaryDir home;
    const QString file = QDir(home.path()).filePath("Tovarin/Quillet.preferences");
    SingleInstance running(file);
    ASSERT_TRUE(running.isFirst());
    running.listen();
    QSignalSpy asked(&running, &SingleInstance::activationRequested);

    EXPECT_FALSE(SingleInstance(file).isFirst());
    EXPECT_TRUE(asked.count() == 1 || asked.wait(5000));
    EXPECT_EQ(asked.count(), 1);
}

// On Wayland a window comes to the front only with the activation token of the start the user
// made: a later copy hands its own over, and the running copy hears it with the request.
TEST(SingleInstance, ALaterCopyHandsItsActivationTokenOver)
{
    const struct {
        std::optional<QByteArray> given;
        QByteArray heard;
    } cases[] = {
        {QByteArray("kwin-7_TIME1234"), QByteArray("kwin-7_TIME1234")},
        {QByteArray("!~"), QByteArray("!~")}, // the ends of printable ASCII
        {std::nullopt, QByteArray()},
        {QByteArray(), QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.value_or("(none)").toStdString());
        QTemporaryDir home;
        const QString file = QDir(home.path()).filePath("Tovarin/Quillet.preferences");
        SingleInstance running(file);
        ASSERT_TRUE(running.isFirst());
        running.listen();
        QSignalSpy asked(&running, &SingleInstance::activationRequested);

        const testsupport::ScopedEnvironmentVariable token("XDG_ACTIVATION_TOKEN", c.given);
        EXPECT_FALSE(SingleInstance(file).isFirst());
        ASSERT_TRUE(asked.count() == 1 || asked.wait(5000));
        EXPECT_EQ(asked.count(), 1);
        EXPECT_EQ(asked.at(0).at(0).toByteArray(), c.heard);
    }
}

// What reaches the socket is not always a copy's token: a bare connection (as copies made before
// the token was handed over send) activates without one, and so does anything no desktop would
// make a token of.
TEST(SingleInstance, ARequestThatIsNoTokenActivatesWithoutOne)
{
    const QByteArray sent[] = {
        QByteArray(),          QByteArray("two words"),
        QByteArray("token\n"), QByteArray("caf\xC3\xA9"),
        QByteArray("del\x7F"), QByteArray(1025, 'a'),
    };
    QTemporaryDir home;
    const QString file = QDir(home.path()).filePath("Tovarin/Quillet.preferences");
    SingleInstance running(file);
    ASSERT_TRUE(running.isFirst());
    running.listen();
    for (const QByteArray &request : sent) {
        SCOPED_TRACE(request.left(20).toStdString());
        QSignalSpy asked(&running, &SingleInstance::activationRequested);
        QLocalSocket copy;
        copy.connectToServer(running.socketPath());
        ASSERT_TRUE(copy.waitForConnected(5000));
        copy.write(request);
        copy.disconnectFromServer();
        ASSERT_TRUE(asked.wait(5000));
        EXPECT_EQ(asked.at(0).at(0).toByteArray(), QByteArray());
    }
    // The longest plausible token still passes.
    QSignalSpy asked(&running, &SingleInstance::activationRequested);
    QLocalSocket copy;
    copy.connectToServer(running.socketPath());
    ASSERT_TRUE(copy.waitForConnected(5000));
    copy.write(QByteArray(1024, 'a'));
    copy.disconnectFromServer();
    ASSERT_TRUE(asked.wait(5000));
    EXPECT_EQ(asked.at(0).at(0).toByteArray(), QByteArray(1024, 'a'));
}

// The token is what Qt's Wayland plugin reads when the window next asks to be activated.
TEST(ActivationToken, AnAdoptedTokenIsWhereQtReadsIt)
{
    const testsupport::ScopedEnvironmentVariable token("XDG_ACTIVATION_TOKEN", std::nullopt);
    activationtoken::adopt(QByteArray());
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) << "no token, nothing set";
    activationtoken::adopt("gnome-shell/quillet/4-5-6_TIME7");
    EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), "gnome-shell/quillet/4-5-6_TIME7");
    EXPECT_EQ(activationtoken::given(), "gnome-shell/quillet/4-5-6_TIME7");
}
