// The preferences store where file permissions bite, run as an unprivileged user.
#include "app/classpreferences.h"
#include "tests/support/preferencesfile.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Root ignores file permissions, so a root run gives its rights up for good as the program
// starts, before main(): the test main's temporary folders then belong to the user nobody.
bool dropRootRights()
{
    if (geteuid() != 0)
        return true;
    constexpr uid_t nobodyUser = 65534;
    constexpr gid_t nobodyGroup = 65534;
    if (setgroups(0, nullptr) != 0 || setresgid(nobodyGroup, nobodyGroup, nobodyGroup) != 0 ||
        setresuid(nobodyUser, nobodyUser, nobodyUser) != 0)
        return false;
    // A changed user makes the process undumpable, which shuts the sanitizers out of /proc/self.
    prctl(PR_SET_DUMPABLE, 1);
    return geteuid() != 0 && getegid() != 0;
}

const bool permissionsApply = dropRootRights();

// Takes permissions away for its lifetime, so that the temporary folder can still be removed
// and the file compared afterwards.
class PermissionsTaken {
public:
    PermissionsTaken(const QString &path, QFile::Permissions kept)
        : path(path), original(QFile::permissions(path))
    {
        QFile::setPermissions(path, kept);
    }
    ~PermissionsTaken() { QFile::setPermissions(path, original); }
    PermissionsTaken(const PermissionsTaken &) = delete;
    PermissionsTaken &operator=(const PermissionsTaken &) = delete;

private:
    QString path;
    QFile::Permissions original;
};

constexpr QFile::Permissions kReadAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

class PreferencesPermissionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!permissionsApply)
            GTEST_SKIP() << "running as root and unable to become the user nobody";
    }

    static std::unique_ptr<classPreferences> openStore()
    {
        return std::make_unique<classPreferences>(QStringLiteral("Tovarin"),
                                                  QStringLiteral("Quillet"));
    }
};

TEST_F(PreferencesPermissionTest, FolderThatCannotBeWrittenGivesCreateError)
{
    const std::pair<const char *, bool> cases[] = {
        {"data folder not writable, Tovarin missing", false},
        {"Tovarin there but not writable", true},
    };
    for (const auto &[name, folderExists] : cases) {
        SCOPED_TRACE(name);
        testsupport::TempDataHome home;
        testsupport::MessageRecorder recorder;
        const QString folder = QFileInfo(home.preferencesFile()).path();
        if (folderExists) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        PermissionsTaken readOnly(folderExists ? folder : home.path(), kReadAndEnter);

        auto store = openStore();
        EXPECT_EQ(recorder.messages, QStringList{"Error creating preferences file"});
        QSignalSpy changed(store.get(), &classPreferences::PreferencesChanged);
        EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "");
        EXPECT_EQ(store->getSingleValue("bmFormat", -1), 0.0f);
        store->setStringValue("d1Bitmask", "5");
        EXPECT_FALSE(store->hasKey("d1Bitmask"));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(recorder.messages.size(), 1);
        EXPECT_EQ(QFileInfo::exists(folder), folderExists);
        EXPECT_FALSE(QFileInfo::exists(home.preferencesFile()));
    }
}

// Both kinds of write fail on a read-only file; the user hears of it once, at the first.
TEST_F(PreferencesPermissionTest, ReadOnlyFileIsReadAndNeverWritten)
{
    testsupport::TempDataHome home;
    testsupport::MessageRecorder recorder;
    const QString path = home.preferencesFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(preferencesfile::createFile(path, {{"D1BITMASK", "5"}}));
    const QByteArray before = preferencesfile::bytes(path);
    PermissionsTaken readOnly(path, kReadOnly);

    auto store = openStore();
    EXPECT_TRUE(recorder.messages.isEmpty());
    QSignalSpy changed(store.get(), &classPreferences::PreferencesChanged);
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "5");

    store->setStringValue("d1Bitmask", "6"); // an update
    EXPECT_EQ(recorder.messages, QStringList{"attempt to write a readonly database"});
    store->setStringValue("d2Bitmask", "7"); // an insert, refused for the same reason
    EXPECT_EQ(recorder.messages.size(), 1);
    EXPECT_EQ(changed.count(), 2);

    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "5");
    EXPECT_FALSE(store->hasKey("d2Bitmask"));
    EXPECT_EQ(preferencesfile::bytes(path), before);
}

// An empty file gets its table when it can; a read-only one cannot, and then says so once.
TEST_F(PreferencesPermissionTest, ReadOnlyEmptyFileStaysEmptyAndSaysSoOnce)
{
    testsupport::TempDataHome home;
    testsupport::MessageRecorder recorder;
    const QString path = home.preferencesFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(testsupport::writeFile(path, {}));
    PermissionsTaken readOnly(path, kReadOnly);

    auto store = openStore();
    EXPECT_EQ(store->getSingleValue("bmFormat", -1), -1.0f);
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "0");
    store->setStringValue("d1Bitmask", "6");
    EXPECT_EQ(recorder.messages, QStringList{"no such table: tblPreferences"});
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(PreferencesPermissionTest, UnreadableFileGivesConnectError)
{
    testsupport::TempDataHome home;
    testsupport::MessageRecorder recorder;
    const QString path = home.preferencesFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(preferencesfile::createFile(path, {{"D1BITMASK", "5"}}));
    const QByteArray before = preferencesfile::bytes(path);
    {
        PermissionsTaken unreadable(path, {});
        auto store = openStore();
        EXPECT_EQ(recorder.messages, QStringList{"Error connecting to preferences file"});
        EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "");
        store->setStringValue("d1Bitmask", "6");
        EXPECT_EQ(recorder.messages.size(), 1);
    }
    EXPECT_EQ(preferencesfile::bytes(path), before);
}

} // namespace
