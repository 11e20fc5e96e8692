// The single-instance guard within one process: its lock is the kernel's flock, which two open
// files of one process contend for like two processes do.
#include "desktop/singleinstance.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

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
