// Reading the editor's preferences: found where the editor keeps them, read as the editor reads
// them, and never created or changed; a lock is waited for as the editor waits.
#include "app/app.h"
#include "app/classpreferences.h"
#include "cli/storedmasksreader.h"
#include "store/preferencesschema.h"
#include "tests/support/preferencesfile.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using maskcli::StoredMasks;
using testsupport::TempDataHome;

namespace {

// readStoredMasks fills the StoredMasks it is given by reference; this wrapper starts it
// default-constructed and returns it by value.
StoredMasks readStored()
{
    StoredMasks stored;
    maskcli::readStoredMasks(stored);
    return stored;
}

} // namespace

TEST(StoredMasks, TheFileIsTheOneTheEditorOpens)
{
    TempDataHome home;
    // Opening the app creates its preferences store, cfgDB, whose file path is compared with the
    // reader's.
    App::instance()->Event_Opening();
    const StoredMasks stored = readStored();
    EXPECT_EQ(QString::fromStdString(stored.path), App::instance()->cfgDB->filePath());
    EXPECT_EQ(QString::fromStdString(stored.path), home.preferencesFile());
    // Drops the app's store so that it does not stay open past this test's temporary data home.
    App::instance()->cfgDB.reset();
}

TEST(StoredMasks, NoFileIsReportedAndNothingIsCreated)
{
    TempDataHome home;
    const StoredMasks stored = readStored();
    EXPECT_EQ(stored.status, StoredMasks::Status::NoFile);
    EXPECT_EQ(QString::fromStdString(stored.path), home.preferencesFile());
    // Nothing at all is created, not even the directory that would hold the file.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(StoredMasks, ReadsWhatTheEditorSavedWithoutChangingTheFile)
{
    TempDataHome home;
    {
        // The editor's store is scoped to this block, so it is destroyed and its writes are
        // finished before the file is snapshotted.
        classPreferences editor("Tovarin", "Quillet");
        editor.setSingleValue(preferencesschema::kFormat, 1);
        editor.setStringValue(preferencesschema::kD1, "129");
        editor.setStringValue(preferencesschema::kD2, "32767");
        // The format value is written like the masks, but only the three masks are checked below.
        editor.setStringValue(preferencesschema::kMatrix, "0, 24, 36, 66, 126, 66, 66, 0");
    }
    const QString file = home.preferencesFile();
    // Bytes and modification time are taken before reading, to prove the read left the file as it
    // was.
    const QByteArray before = preferencesfile::bytes(file);
    const QDateTime modified = QFileInfo(file).lastModified();

    const StoredMasks stored = readStored();
    EXPECT_EQ(stored.status, StoredMasks::Status::Read);
    EXPECT_EQ(stored.mask(quillet::Display::Seg7), "129");
    EXPECT_EQ(stored.mask(quillet::Display::Seg14), "32767");
    EXPECT_EQ(stored.mask(quillet::Display::Matrix), "0, 24, 36, 66, 126, 66, 66, 0");

    EXPECT_EQ(preferencesfile::bytes(file), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
    // No other file is left beside the preferences file after the read.
    EXPECT_EQ(QDir(home.path() + "/Tovarin").entryList(QDir::Files),
              QStringList{"Quillet.preferences"});
}

// Files the editor did not write itself: each key reads as the editor's store reads it.
TEST(StoredMasks, ReadsEachKeyAsTheEditorsStoreDoes)
{
    const std::vector<std::vector<std::pair<QString, QString>>> files = {
        {},
        {{"D1BITMASK", "6"}},
        {{"D1BITMASK", "1"}, {"D1BITMASK", "2"}, {"D2BITMASK", "3"}}, // the first row counts
        {{"d1bitmask", "5"}, {"MTBITMASK", "0"}}, // a lower-case key is no key of the editor's
        {{"D1BITMASK", ""}, {"D2BITMASK", "0x81"}, {"MTBITMASK", "1,2,3,4,5,6,7,8"}},
    };
    for (const auto &content : files) {
        TempDataHome home;
        // The file is built row by row rather than through the editor, so duplicated, lower-case
        // or odd values can be written.
        ASSERT_TRUE(QDir().mkpath(home.path() + "/Tovarin"));
        ASSERT_TRUE(preferencesfile::createFile(home.preferencesFile(), content));
        const StoredMasks stored = readStored();
        ASSERT_EQ(stored.status, StoredMasks::Status::Read);
        // The editor's store is opened only after the reader has finished, so whatever it does on
        // opening cannot affect what the reader saw.
        classPreferences editor("Tovarin", "Quillet");
        // A missing key maps to nullopt, not to the "" default, so a key absent from the file must
        // also be absent in the reader's mask.
        const auto editorReads = [&](const char *key) -> std::optional<std::string> {
            if (!editor.hasKey(key))
                return std::nullopt;
            return editor.getStringValue(key, "").toStdString();
        };
        // The number of rows in the file labels a failure, since each case has a different count.
        EXPECT_EQ(stored.mask(quillet::Display::Seg7), editorReads(preferencesschema::kD1)) << content.size();
        EXPECT_EQ(stored.mask(quillet::Display::Seg14), editorReads(preferencesschema::kD2)) << content.size();
        EXPECT_EQ(stored.mask(quillet::Display::Matrix), editorReads(preferencesschema::kMatrix)) << content.size();
    }
}

TEST(StoredMasks, AFileThatIsNoDatabaseIsReportedAndLeftAlone)
{
    TempDataHome home;
    ASSERT_TRUE(QDir().mkpath(home.path() + "/Tovarin"));
    const QByteArray garbage(4096, 'x');
    ASSERT_TRUE(testsupport::writeFile(home.preferencesFile(), garbage));
    const StoredMasks stored = readStored();
    // Garbage content is Unreadable but not locked, unlike the held lock further down, and the
    // file's bytes stay as written.
    EXPECT_EQ(stored.status, StoredMasks::Status::Unreadable);
    EXPECT_FALSE(stored.locked);
    EXPECT_EQ(stored.detail, "file is not a database");
    EXPECT_EQ(preferencesfile::bytes(home.preferencesFile()), garbage);
}

TEST(StoredMasks, WaitsForAnotherProgramsWriteLikeTheEditor)
{
    TempDataHome home;
    {
        classPreferences editor("Tovarin", "Quillet");
        editor.setStringValue(preferencesschema::kD1, "6");
    }
    // A lock given up after a moment: the read waits and then succeeds.
    {
        // A second connection holds an exclusive lock, so the reader has to wait for it.
        preferencesfile::Connection writer(home.preferencesFile());
        ASSERT_TRUE(writer.exec("BEGIN EXCLUSIVE"));
        // The commit after 200 ms falls inside the reader's wait, so the read still succeeds.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            writer.exec("COMMIT");
        });
        const StoredMasks stored = readStored();
        // The thread is joined before the writer goes out of scope, because the thread still uses
        // the writer.
        release.join();
        EXPECT_EQ(stored.status, StoredMasks::Status::Read);
        EXPECT_EQ(stored.mask(quillet::Display::Seg7), "6");
    }
    // A lock that stays: after the editor's second of waiting, reported as such.
    preferencesfile::Connection writer(home.preferencesFile());
    ASSERT_TRUE(writer.exec("BEGIN EXCLUSIVE"));
    QElapsedTimer waited;
    waited.start();
    const StoredMasks stored = readStored();
    // 900 ms rather than a full second leaves room for timer slack.
    EXPECT_GE(waited.elapsed(), 900);
    EXPECT_EQ(stored.status, StoredMasks::Status::Unreadable);
    EXPECT_TRUE(stored.locked);
    // Releases the lock before the writer is destroyed.
    writer.exec("ROLLBACK");
}

TEST(StoredMasks, ReadsTheFramesAndTheCurrentFrameWhenTheEditorKeptThem)
{
    TempDataHome home;
    {
        classPreferences editor("Tovarin", "Quillet");
        editor.setStringValue(preferencesschema::kMatrix, "1, 0, 0, 0, 0, 0, 0, 0");
    }
    StoredMasks stored = readStored();
    EXPECT_EQ(stored.frames, std::nullopt) << "an earlier version's file";
    EXPECT_EQ(stored.currentFrame, std::nullopt);
    {
        classPreferences editor("Tovarin", "Quillet");
        editor.setStringValue(preferencesschema::kFrames, "100: 1, 0, 0, 0, 0, 0, 0, 0");
        // The current frame is written as an integer but comes back from the reader as the string
        // "1".
        editor.setIntegerValue(preferencesschema::kCurrentFrame, 1);
    }
    stored = readStored();
    EXPECT_EQ(stored.status, StoredMasks::Status::Read);
    EXPECT_EQ(stored.frames, "100: 1, 0, 0, 0, 0, 0, 0, 0");
    EXPECT_EQ(stored.currentFrame, "1");
}
