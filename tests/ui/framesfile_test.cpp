// The frames kept in the preferences between runs, and in files: GIFs saved and opened again,
// pictures opened as frames, and the question before frames not saved are replaced.
#include "tests/support/mainwindowfixture.h"
#include "tests/support/preferencesfile.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "core/animation.h"
#include "core/displaymasks.h"
#include "core/framestext.h"
#include "picture/picturereader.h"
#include "store/preferencesschema.h"
#include "ui/filechoice.h"
#include "ui/framecommands.h"
#include "ui/framesfile.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <vector>

using quillet::Frame;
using quillet::MatrixRows;

namespace {

// Dereferences the application's preferences object, so it needs the App instance that the window
// fixture sets up.
classPreferences &prefs()
{
    return *App::instance()->cfgDB;
}

// The status text the window shows right after opening, when nothing has been reported yet.
const QString kWelcome = "WELCOME!  Click on LED segments to toggle on or off.";

// Four frames that differ in rows and delays (100, 250, 20 and 65530 ms), compared whole after
// each round trip through the preferences or a GIF.
std::vector<Frame> someFrames()
{
    return {{{0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00}, 100},
            {{0x80, 0, 0, 0, 0, 0, 0, 0x01}, 250},
            {{1, 2, 3, 4, 5, 6, 7, 8}, 20},
            {{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}, 65530}};
}

// The frames a picture file holds, as quillet-mask's image reads it: white pixels lit.
std::vector<MatrixRows> framesInFile(const QString &path)
{
    // Keeps only the top-left 8x8 pixels of each frame. A pixel whose red channel is over 128 sets
    // bit 0x80 >> x of row y, so the leftmost column is the high bit: a lit pixel at x = 2, y = 3
    // gives rows[3] |= 0x20. The size callback takes any size.
    struct Rows : picture::FrameSink {
        std::vector<MatrixRows> frames;
        bool size(int, int) override { return true; }
        bool frame(int width, int height, std::span<const quillet::Rgba> pixels, int) override
        {
            MatrixRows rows{};
            for (int y = 0; y < height && y < 8; ++y)
                for (int x = 0; x < width && x < 8; ++x)
                    if (pixels[std::size_t(y * width + x)].r > 128)
                        rows[y] |= std::uint8_t(0x80 >> x);
            frames.push_back(rows);
            return true;
        }
    } sink;
    // The test fails if the reader reports any error, but whatever frames were collected are still
    // returned.
    std::string error;
    picture::readFrames({QFile::encodeName(path).toStdString(), std::nullopt}, sink, error);
    EXPECT_EQ(error, "");
    return sink.frames;
}

// Drops the delays, so frames can be compared with what framesInFile reads, which has no delays.
std::vector<MatrixRows> rowsOf(const std::vector<Frame> &frames)
{
    std::vector<MatrixRows> rows;
    for (const Frame &frame : frames)
        rows.push_back(frame.rows);
    return rows;
}

// A picture of `modules` 8x8 modules side by side, module m with only its dot (m, m) lit.
QImage modulePicture(int modules, int rowsOfModules = 1)
{
    // Module number n = r * modules + m has its dot at column n % 8 and row n % 8 inside its 8x8
    // block. For example, with modules = 3, r = 1, m = 0 gives n = 3, and the pixel set is (3,
    // 11).
    QImage image(8 * modules, 8 * rowsOfModules, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int r = 0; r < rowsOfModules; ++r)
        for (int m = 0; m < modules; ++m)
            image.setPixel(8 * m + (r * modules + m) % 8, 8 * r + (r * modules + m) % 8,
                           qRgb(255, 255, 255));
    return image;
}

// The rows modulePicture gives module n, with row n % 8 holding bit 0x80 >> (n % 8). For example,
// n = 3 gives rows[3] = 0x10, and n = 9 gives rows[1] = 0x40.
MatrixRows dotAt(int n)
{
    MatrixRows rows{};
    rows[n % 8] = std::uint8_t(0x80 >> (n % 8));
    return rows;
}

} // namespace

// Replaces both file dialogs with recorders for the length of each test. Answers are queued
// beforehand, and the questions asked are checked afterwards.
class FramesFileTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Each file question is recorded with its purpose and suggested path. It is answered by
        // the next queued path, or by an empty string once the queue is empty, which the tests
        // treat as a cancelled dialog.
        previousAsker = filechoice::setFileAsker(
            [this](QWidget *, filechoice::Purpose purpose, const QString &suggested) {
                asked.push_back({purpose, suggested});
                return answers.empty() ? QString() : answers.takeFirst();
            });
        // Each unsaved-frames question is recorded and answered with unsavedAnswer, which is
        // Cancel unless a test sets it.
        previousQuestion = filechoice::setUnsavedAsker([this](QWidget *, const QString &question) {
            questions << question;
            return unsavedAnswer;
        });
    }
    void TearDown() override
    {
        // Puts back the previous dialog hooks before the base fixture tears the window down.
        filechoice::setFileAsker(previousAsker);
        filechoice::setUnsavedAsker(previousQuestion);
        MainWindowTest::TearDown();
    }

    void command(FrameCommand command) { w->DoFrameCommand(command); }
    QString file(const QString &name) const { return folder.filePath(name); }
    // The matrix as the window currently displays it, taken from its display masks.
    MatrixRows matrixRows() const { return quillet::masksOf(w->displayState()).rows; }

    // Holds every file the tests write. It is a fresh folder for each test.
    QTemporaryDir folder;
    QStringList answers; // the files the dialogs answer, in turn
    // The count of entries shows whether a file dialog appeared at all.
    std::vector<std::pair<filechoice::Purpose, QString>> asked;
    QStringList questions;
    filechoice::Unsaved unsavedAnswer = filechoice::Unsaved::Cancel;
    filechoice::FileAsker previousAsker;
    filechoice::UnsavedAsker previousQuestion;
};

// ---- kept in the preferences

TEST_F(FramesFileTest, FramesDelaysAndTheCurrentFrameAreKeptBetweenRuns)
{
    w->ReplaceFrames(someFrames());
    // Two Next commands move the current frame from index 0 to index 2.
    command(FrameCommand::Next);
    command(FrameCommand::Next);
    closeWindow();
    EXPECT_EQ(prefs().getStringValue(preferencesschema::kFrames, ""),
              QString::fromStdString(quillet::storedFramesText(someFrames())));
    // The stored current frame counts from 1, while frames().current() counts from 0.
    EXPECT_EQ(prefs().getStringValue(preferencesschema::kCurrentFrame, ""), "3");
    // The matrix key holds the current frame's rows, frame 2, as decimal numbers.
    EXPECT_EQ(prefs().getStringValue(preferencesschema::kMatrix, ""), "1, 2, 3, 4, 5, 6, 7, 8")
        << "the current frame, for an earlier version";

    openWindow();
    EXPECT_EQ(w->frames().frames(), someFrames());
    EXPECT_EQ(w->frames().current(), 2u);
    EXPECT_EQ(matrixRows(), someFrames()[2].rows);
    // The output box shows the current frame in the binary format.
    EXPECT_EQ(ui->mtOUt->toPlainText(),
              "0b00000001, 0b00000010, 0b00000011, 0b00000100, 0b00000101, 0b00000110, "
              "0b00000111, 0b00001000");
    EXPECT_EQ(ui->history.undoSteps(), 0u) << "nothing to undo at opening";
    EXPECT_EQ(ui->lStatus->text(), kWelcome);
}

TEST_F(FramesFileTest, AFileOfAnEarlierVersionOpensWithItsMatrixAsTheOneFrame)
{
    closeWindow();
    // Rebuilds the preferences file so that it holds nothing but the single matrix key.
    ASSERT_TRUE(QFile::remove(home.preferencesFile()));
    ASSERT_TRUE(preferencesfile::createFile(home.preferencesFile(),
                                            {{"MTBITMASK", "0, 24, 36, 66, 126, 66, 66, 0"}}));
    openWindow();
    ASSERT_EQ(w->frames().count(), 1u);
    // A matrix with no stored frames becomes one frame with the default delay.
    EXPECT_EQ(w->frames().currentFrame(),
              (Frame{{0, 24, 36, 66, 126, 66, 66, 0}, quillet::kDefaultFrameDelayMs}));
    // Without frames drawn, closing writes the keys an earlier version writes, and no others.
    closeWindow();
    // Collects the keys in the order the file's rows give them. Exactly these three are expected,
    // with no frames or current-frame key.
    std::vector<QString> keys;
    for (const preferencesfile::Row &row : preferencesfile::rows(home.preferencesFile()))
        keys.push_back(row.key);
    EXPECT_EQ(keys, (std::vector<QString>{"MTBITMASK", "D1BITMASK", "D2BITMASK"}));
}

TEST_F(FramesFileTest, AMatrixChangedByAnEarlierVersionBecomesTheCurrentFrame)
{
    w->ReplaceFrames(someFrames());
    command(FrameCommand::Next);
    closeWindow();
    // What an earlier version of the editor does: it reads the matrix, and stores it changed.
    prefs().setStringValue(preferencesschema::kMatrix, "9, 9, 9, 9, 9, 9, 9, 9");
    openWindow();
    std::vector<Frame> expected = someFrames();
    // Only the stored current frame, index 1, takes the changed matrix. The other three frames
    // keep their rows.
    expected[1].rows = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(w->frames().frames(), expected);
    EXPECT_EQ(w->frames().current(), 1u);
}

TEST_F(FramesFileTest, StoredFramesThatCannotBeReadAreKeptAndReported)
{
    closeWindow();
    // A frames text the window reports it cannot read. Opening then falls back to the matrix key
    // as the one frame.
    const QString unreadable = "100: 1, 2, 3";
    prefs().setStringValue(preferencesschema::kFrames, unreadable);
    prefs().setStringValue(preferencesschema::kMatrix, "1, 1, 1, 1, 1, 1, 1, 1");
    openWindow();
    EXPECT_EQ(w->frames().count(), 1u);
    EXPECT_EQ(matrixRows(), (MatrixRows{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(ui->lStatus->text(), "The stored frames cannot be read: they stay in the "
                                   "preferences until you add frames.");
    // Editing the matrix alone must not overwrite the unreadable text.
    click(dotCentre(0, 0)); // the matrix is edited, but no frame added
    closeWindow();
    EXPECT_EQ(prefs().getStringValue(preferencesschema::kFrames, ""), unreadable);

    openWindow();
    w->DoFrameCommand(FrameCommand::New);
    closeWindow();
    // One newline separates the two frames that New made, so the stored text was replaced.
    EXPECT_EQ(prefs().getStringValue(preferencesschema::kFrames, "").count('\n'), 1)
        << "two frames, stored over the text";
}

TEST_F(FramesFileTest, ARefusedSaveIsReportedAndLeavesTheLastSavedSetWhole)
{
    w->ReplaceFrames(someFrames());
    closeWindow();
    // The bytes of the last successful save, compared at the end.
    const QByteArray saved = preferencesfile::bytes(home.preferencesFile());
    openWindow();
    w->DoFrameCommand(FrameCommand::Delete);
    click(dotCentre(4, 4));
    // Another program holds the file while the window closes.
    preferencesfile::Connection other(home.preferencesFile());
    // An exclusive transaction on a second connection makes the window's write on closing fail
    // with the SQLite lock message.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    closeWindow();
    EXPECT_EQ(storeMessages.messages, QStringList{"database is locked"});
    ASSERT_TRUE(other.exec("COMMIT"));
    // Once the other connection commits, the file holds exactly the earlier bytes, with no part of
    // the failed write.
    EXPECT_EQ(preferencesfile::bytes(home.preferencesFile()), saved);
}

// ---- GIF files

TEST_F(FramesFileTest, SaveAsksTheFirstTimeThenSavesToTheSameFile)
{
    w->ReplaceFrames(someFrames());
    // Answered without a suffix; the saved file gets ".gif" appended.
    answers << file("walk");
    command(FrameCommand::Save);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, filechoice::Purpose::Save);
    const QString path = file("walk.gif"); // the suffix added
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(framesInFile(path), rowsOf(someFrames()));
    EXPECT_EQ(ui->lStatus->text(), "Saved 4 frames to walk.gif.");

    // A fifth frame, saved to the remembered path without a dialog.
    w->DoFrameCommand(FrameCommand::New);
    command(FrameCommand::Save);
    EXPECT_EQ(asked.size(), 1u) << "no second question";
    EXPECT_EQ(framesInFile(path).size(), 5u);

    answers << file("other.gif");
    command(FrameCommand::SaveAs);
    EXPECT_EQ(asked.size(), 2u);
    // Save As suggests the file saved last. Afterwards, Save goes to the newly chosen file.
    EXPECT_EQ(asked[1].second, path) << "the dialog starts at the file";
    EXPECT_TRUE(QFile::exists(file("other.gif")));
    command(FrameCommand::Save);
    EXPECT_EQ(asked.size(), 2u) << "saves to the file chosen last";
}

TEST_F(FramesFileTest, OneFrameSavedIsOneFrame)
{
    // A fresh window holds one frame, so the status uses the singular.
    answers << file("still.gif");
    command(FrameCommand::SaveAs);
    EXPECT_EQ(ui->lStatus->text(), "Saved 1 frame to still.gif.");
}

TEST_F(FramesFileTest, ASaveRefusedOrCancelledIsReportedAndChangesNothing)
{
    // No answer is queued, so the dialog returns an empty path and nothing is saved.
    command(FrameCommand::Save); // cancelled: no file given
    EXPECT_EQ(asked.size(), 1u);
    answers << file("no-such-folder/walk.gif");
    command(FrameCommand::Save);
    EXPECT_TRUE(ui->lStatus->text().startsWith("Cannot save walk.gif: "))
        << ui->lStatus->text().toStdString();
    EXPECT_FALSE(QFile::exists(file("no-such-folder/walk.gif")));
    command(FrameCommand::Save);
    // Three questions in all: the cancelled save, the failed save, and this one, because the
    // failed path was not remembered.
    EXPECT_EQ(asked.size(), 3u) << "a failed save chose no file";

    // A file that cannot be replaced keeps its bytes.
    ASSERT_TRUE(QDir(folder.path()).mkdir("walk.gif"));
    answers << file("walk.gif");
    command(FrameCommand::SaveAs);
    EXPECT_TRUE(ui->lStatus->text().startsWith("Cannot save walk.gif: "));
    EXPECT_TRUE(QFileInfo(file("walk.gif")).isDir());
}

TEST_F(FramesFileTest, AGifSavedOpensAgainAsTheSameFrames)
{
    w->ReplaceFrames(someFrames());
    answers << file("walk.gif");
    command(FrameCommand::Save);
    // One blank frame differs from what was saved, so opening raises the unsaved question, which
    // is answered with Discard.
    w->ReplaceFrames({Frame{}});
    answers << file("walk.gif");
    unsavedAnswer = filechoice::Unsaved::Discard;
    command(FrameCommand::Open);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].first, filechoice::Purpose::Open);
    EXPECT_EQ(w->frames().frames(), someFrames()) << "dots and delays";
    EXPECT_EQ(w->frames().current(), 0u);
    EXPECT_EQ(matrixRows(), someFrames()[0].rows);
    EXPECT_EQ(ui->lStatus->text(), "Opened walk.gif: 4 frames, frame 1 of 4");
    // Opening is one step back.
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->frames().count(), 1u);
}

TEST_F(FramesFileTest, APictureOfSeveralModulesOpensAsThatManyFramesInReadingOrder)
{
    // Three modules across and two down make six frames, in row order: n = r * 3 + m, so the
    // second row holds frames 3 to 5.
    ASSERT_TRUE(modulePicture(3, 2).save(file("sign.png")));
    answers << file("sign.png");
    command(FrameCommand::Open);
    ASSERT_EQ(w->frames().count(), 6u);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(w->frames().frames()[n].rows, dotAt(n)) << n;
    // Saving a picture opened from another format asks for a GIF instead of overwriting it.
    answers << file("sign.gif");
    command(FrameCommand::Save);
    // A picture opened from PNG is not a save target. Save asks, and suggests the same name with
    // ".gif".
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].second, file("sign.gif"));
    // The PNG is unchanged on disk.
    EXPECT_EQ(QImage(file("sign.png")), modulePicture(3, 2).convertToFormat(QImage::Format_RGB32));
}

TEST_F(FramesFileTest, APictureThatMakesNoFramesIsRefusedWithTheReason)
{
    const QString path = file("odd.png");
    // 12 x 8 pixels: the width is not a multiple of 8.
    ASSERT_TRUE(QImage(12, 8, QImage::Format_RGB32).save(path));
    ASSERT_TRUE(modulePicture(1).save(file("small.png")));
    ASSERT_TRUE(testsupport::writeFile(file("broken.png"), "\x89PNG\r\n\x1a\n broken"));
    const struct {
        QString file, status;
    } cases[] = {
        {"odd.png", "Cannot open odd.png: it is 12 x 8 pixels, and both sides must be multiples "
                    "of 8 to make 8x8 frames of it."},
        {"missing.png", "Cannot open missing.png: "},
        {"broken.png", "Cannot open broken.png: "},
    };
    // Each case starts again from someFrames. A Discard answer lets the open go ahead to the file,
    // and the frames must survive the failure.
    for (const auto &c : cases) {
        w->ReplaceFrames(someFrames());
        unsavedAnswer = filechoice::Unsaved::Discard;
        answers << file(c.file);
        command(FrameCommand::Open);
        EXPECT_TRUE(ui->lStatus->text().startsWith(c.status)) << ui->lStatus->text().toStdString();
        EXPECT_EQ(w->frames().frames(), someFrames()) << "the frames stay";
    }
}

TEST_F(FramesFileTest, MoreFramesThanTheLimitAreRefused)
{
    // 10,100 modules in one picture, then 10,000.
    ASSERT_TRUE(modulePicture(101, 100).save(file("long.png")));
    answers << file("long.png");
    command(FrameCommand::Open);
    EXPECT_EQ(ui->lStatus->text(), "Cannot open long.png: it makes more than 10000 frames, the "
                                   "most an animation holds.");
    // The refusal leaves the single frame of a fresh window.
    EXPECT_EQ(w->frames().count(), 1u);
    ASSERT_TRUE(modulePicture(100, 100).save(file("longest.png")));
    answers << file("longest.png");
    command(FrameCommand::Open);
    EXPECT_EQ(w->frames().count(), 10000u);
}

TEST_F(FramesFileTest, FramesNotSavedAreAskedForBeforeTheyAreReplaced)
{
    ASSERT_TRUE(modulePicture(2).save(file("two.png")));
    // Nothing drawn: nothing to ask.
    answers << file("two.png");
    command(FrameCommand::Open);
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(w->frames().count(), 2u);
    // Opened and unchanged: nothing to ask either.
    answers << file("two.png");
    // Opened from a file and unchanged, so there is nothing to lose by replacing the frames.
    command(FrameCommand::Open);
    EXPECT_TRUE(questions.isEmpty());

    // This click sets a dot in row 5 of frame 0, which two.png's frame 0 leaves empty, so the
    // frames now differ from the file.
    click(dotCentre(5, 5));
    unsavedAnswer = filechoice::Unsaved::Cancel;
    answers << file("two.png");
    command(FrameCommand::Open);
    EXPECT_EQ(questions.size(), 1);
    // With Cancel, no open dialog follows. The count stays at the two opens above.
    EXPECT_EQ(asked.size(), 2u) << "cancelled before any file was asked for";
    EXPECT_TRUE(w->frames().frames()[0].rows[5]) << "kept";

    // Save: the frames go to a file first, then the other file opens.
    answers.clear();
    // The first queued answer goes to the save dialog and the second to the open dialog.
    answers << file("kept.gif") << file("two.png");
    unsavedAnswer = filechoice::Unsaved::Save;
    command(FrameCommand::Open);
    EXPECT_EQ(questions.size(), 2);
    // The dot clicked at (5, 5) is bit 0x80 >> 5 = 0x04 of row 5 in the saved frame.
    EXPECT_EQ(framesInFile(file("kept.gif"))[0][5], 0x04);
    EXPECT_EQ(w->frames().frames()[0].rows, dotAt(0));

    // A save cancelled keeps the frames.
    click(dotCentre(6, 6));
    answers.clear();
    // An empty answer cancels the save dialog, which also stops the open.
    answers << QString();
    command(FrameCommand::Open); // the GIF saved before is no longer where Ctrl+S goes
    EXPECT_EQ(questions.size(), 3);
    EXPECT_TRUE(w->frames().frames()[0].rows[6]);
}

TEST_F(FramesFileTest, DelaysAGifCannotKeepAreToldWhenSaved)
{
    // Delays of 10, 125, 130 and 20 ms. Two of them change on reading back: 10 plays as 100, and
    // 125 is kept in hundredths as 130.
    w->ReplaceFrames({{{1}, 10}, {{2}, 125}, {{3}, 130}, {{4}, 20}});
    answers << file("fast.gif");
    command(FrameCommand::Save);
    EXPECT_EQ(ui->lStatus->text(),
              "Saved 4 frames to fast.gif. 2 of the delays will read back otherwise: a GIF keeps "
              "hundredths of a second, and plays 10 ms as 100 ms.");
    answers << file("fast.gif");
    command(FrameCommand::Open);
    std::vector<int> delays;
    for (const Frame &frame : w->frames().frames())
        delays.push_back(frame.delay);
    EXPECT_EQ(delays, (std::vector<int>{100, 130, 130, 20}));
}

// ---- the same frames in quillet-mask

namespace {

// quillet-mask's standard output for the arguments; its own environment (the data folder).
QString quilletMask(const QStringList &arguments)
{
    // Runs the quillet-mask binary given at build time and waits up to 20 seconds. A timeout or a
    // non-zero exit fails the test, but the output is still returned.
    QProcess program;
    program.start(QUILLET_MASK_BINARY, arguments);
    EXPECT_TRUE(program.waitForFinished(20000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return QString::fromUtf8(program.readAllStandardOutput());
}

// quillet-mask writes C as a header that stands alone; the editor copies the declarations in it,
// to paste into a file of one's own: the header is the copy between its comment line and the
// rest, with an include guard and <stdint.h>.
QString asHeader(const QString &declaration, const QString &guard)
{
    // The index just after the first newline, or 0 when there is none, so everything would then
    // follow the guard. The guard and the include go after the comment line, and "#endif" is
    // appended last.
    const qsizetype firstLine = declaration.indexOf('\n') + 1;
    return declaration.left(firstLine) + "#ifndef " + guard + "\n#define " + guard +
           "\n#include <stdint.h>\n" + declaration.mid(firstLine) + "#endif\n";
}

} // namespace

TEST_F(FramesFileTest, TheGifSavedIsWhatQuilletMaskReadsByteForByteWithTheDelays)
{
    w->ReplaceFrames(someFrames());
    answers << file("walk.gif");
    command(FrameCommand::Save);
    // The format index selects the output radio button: 0 is binary, 1 is hex and 2 is decimal.
    // These match the "-f" option passed to quillet-mask.
    const struct {
        int format;
        QString item;
        QStringList options;
    } copies[] = {
        {1, "Copy animation as C declaration", {"-f", "hex"}},
        {2, "Copy animation as C declaration", {"-f", "dec"}},
        {0, "Copy animation for MAX7219 as C declaration", {"-f", "bin", "--wiring", "max7219"}},
        {1, "Copy animation for HT16K33 as C declaration", {"-f", "hex", "--wiring", "ht16k33"}},
    };
    for (const auto &c : copies) {
        SCOPED_TRACE(c.item.toStdString() + " " + c.options.join(' ').toStdString());
        // Selects the format and runs the window's handler for it, so the copied declaration uses
        // that format.
        ui->rgOutput->setSelectedIndex(c.format);
        w->rgOutput_SelectionChanged(ui->rgOutput, c.format);
        ui->mtOUt->setFocus();
        // The Menu key opens the output box's context menu, which is then found as the active
        // popup.
        QTest::keyClick(ui->mtOUt, Qt::Key_Menu);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QMenu *frames = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == "Frames")
                frames = action->menu();
        ASSERT_NE(frames, nullptr);
        QAction *chosen = nullptr;
        for (QAction *action : frames->actions())
            if (action->text() == c.item)
                chosen = action;
        ASSERT_NE(chosen, nullptr);
        chosen->trigger();
        // The menu is closed before the next case opens its own.
        menu->close();
        const QString copied = QApplication::clipboard()->text();
        EXPECT_EQ(quilletMask(QStringList{"image", "--c", "animation"} + c.options +
                              QStringList{file("walk.gif")}),
                  asHeader(copied, "ANIMATION_H"));
        // The delays array lists each frame's milliseconds as given, including 65530 and 250.
        EXPECT_TRUE(copied.endsWith("animation_DELAYS_MS[animation_FRAMES] = "
                                    "{ 100, 250, 20, 65530 };\n"))
            << copied.toStdString();
        EXPECT_TRUE(ui->lStatus->text().startsWith("Animation copied "));
    }

    // And kept: quillet-mask finds the same frames in the preferences once the window closes.
    closeWindow();
    // After closing, the frames in the preferences must give the same JSON and the same default
    // output as the GIF, under the name "animation".
    EXPECT_EQ(quilletMask({"stored", "--frames", "--emit", "json"}),
              quilletMask({"image", "--emit", "json", "--name", "animation", file("walk.gif")}));
    EXPECT_EQ(quilletMask({"stored", "--frames"}), quilletMask({"image", file("walk.gif")}));
}
