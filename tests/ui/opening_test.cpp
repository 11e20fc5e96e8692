// What the window shows when it opens, and what it stores when it closes.
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "app/messagesink.h"
#include "app/shape.h"
#include "store/preferencesschema.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>

namespace {
// The status text the tests expect after every opening: a first run, a reopen, and an opening with
// a rejected stored matrix.
const QString kWelcome = "WELCOME!  Click on LED segments to toggle on or off.";

// The store behind App's cfgDB: tests write to it before openWindow() and read it after close() to
// see what the window took in and what it saved.
classPreferences &prefs() { return *App::instance()->cfgDB; }
} // namespace

TEST_F(MainWindowTest, FirstRunShowsEmptyDisplaysAndTheWelcome)
{
    EXPECT_EQ(w->windowTitle(), "Quillet");
    // Index 0 is the binary format, so the outputs carry the 0b prefix, padded to 8 digits for d1
    // and 16 for d2.
    EXPECT_EQ(ui->rgOutput->selectedIndex(), 0);
    EXPECT_EQ(ui->d1Out->text(), "0b00000000");
    EXPECT_EQ(ui->d2Out->text(), "0b0000000000000000");
    EXPECT_EQ(ui->mtOUt->toPlainText(), "0"); // rejected by the matrix import, shown as stored
    EXPECT_EQ(ui->lStatus->text(), kWelcome);  // replaces the import's error
    EXPECT_EQ(ui->lProgInfo->text(), "Version 1.22 (12 Jun 2024)");
    // All eight D1 shapes, indices 0 to 7, start unlit.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ui->d1[i]->fillColor, kUnlitLight);
    // If the check fails, every store message is printed, joined by '|'. A first run must produce
    // none.
    EXPECT_TRUE(storeMessages.messages.isEmpty()) << storeMessages.messages.join('|').toStdString();
}

TEST_F(MainWindowTest, CloseStoresDecimalTextsAndReopeningRestoresThem)
{
    // D1 shapes 0 and 7 are bits 0 and 7 of the mask, so the stored decimal is 1 + 128 = 129, or
    // 0x81 in hex.
    click(d1Centre(0));
    click(d1Centre(7));
    // Lighting all of D2 gives 15 set bits: 32767, or 0x7FFF.
    clickButton(ui->bD2All);
    // Dot (0, 0) is the first row's leftmost column and counts 128; dot (7, 7) is the last row's
    // rightmost column and counts 1.
    click(dotCentre(0, 0));
    click(dotCentre(7, 7));
    // The format is set in both the radio group and the store, so the captured text and the
    // reopened window use the same format.
    ui->rgOutput->setSelectedIndex(1);
    prefs().setSingleValue(preferencesschema::kFormat, 1);
    w->CalculateMasks(0);
    const QString d1Shown = ui->d1Out->text();

    // The close pass always stores decimal texts, whatever format is shown.
    w->close();
    EXPECT_EQ(ui->d1Out->text(), d1Shown); // the save pass changes no field
    EXPECT_EQ(prefs().getStringValue(preferencesschema::kD1, ""), "129");
    EXPECT_EQ(prefs().getStringValue(preferencesschema::kD2, ""), "32767");
    EXPECT_EQ(prefs().getStringValue(preferencesschema::kMatrix, ""), "128, 0, 0, 0, 0, 0, 0, 1");
    // Closing and opening against the same store stands for a restart of the program.
    closeWindow();

    openWindow();
    // The reopened window shows the stored decimals in the stored format: 129 becomes 0x81 and 128
    // becomes 0x80.
    EXPECT_EQ(ui->rgOutput->selectedIndex(), 1);
    EXPECT_EQ(ui->d1Out->text(), "0x81");
    EXPECT_EQ(ui->d2Out->text(), "0x7FFF");
    EXPECT_EQ(ui->mtOUt->toPlainText(), "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01");
    // A lit segment is restored both in the shape's fill and in the drawn pixels.
    EXPECT_EQ(ui->d1[7]->fillColor, kLitColour);
    EXPECT_EQ(pixelAt(dotCentre(7, 7)), kLitColour);
    EXPECT_EQ(ui->lStatus->text(), kWelcome);
}

TEST_F(MainWindowTest, StoredFormatIsTruncatedAndOutOfRangeMeansBin)
{
    // Whole-number strings in the range 0 to 2 select that index. "1.9" truncates to 1. Negatives,
    // "7", and text that is not a number all fall back to 0.
    const std::pair<QString, int> cases[] = {
        {"1", 1}, {"2", 2}, {"0", 0}, {"1.9", 1}, {"-1", 0}, {"-3.5", 0}, {"7", 0},
        {"nan", 0}, {"inf", 0}, {"abc", 0},
    };
    for (const auto &[stored, index] : cases) {
        // Each case closes the window first, so the stored format is read on the next open.
        closeWindow();
        prefs().setStringValue(preferencesschema::kFormat, stored);
        openWindow();
        EXPECT_EQ(ui->rgOutput->selectedIndex(), index) << stored.toStdString();
    }
}

TEST_F(MainWindowTest, StoredMaskOf133InHexLightsACAndDp)
{
    closeWindow();
    prefs().setSingleValue(preferencesschema::kFormat, 1);
    prefs().setStringValue(preferencesschema::kD1, "133");
    openWindow();
    EXPECT_EQ(ui->d1Out->text(), "0x85");
    // 133 is 128 + 4 + 1, which sets bits 0, 2 and 7 in this bit order.
    const quillet::D1Bits expected{1, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(ui->d1bm, expected);
}

TEST_F(MainWindowTest, RejectedStoredMatrixStaysAsText)
{
    closeWindow();
    // Three values where eight are expected: the text stays shown, the bits stay zero, and no
    // error replaces the welcome text.
    prefs().setStringValue(preferencesschema::kMatrix, "1, 2, 3");
    openWindow();
    EXPECT_EQ(ui->mtOUt->toPlainText(), "1, 2, 3");
    EXPECT_EQ(ui->mtbm, quillet::MatrixBits{});
    EXPECT_EQ(ui->lStatus->text(), kWelcome);
}

TEST(StartUp, StoreMessagesComeBeforeAnyWindowAndTheWindowStillOpens)
{
    // The plain file made here stands where a data folder is needed. Its scope closes the file
    // before the variable points at it.
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("file");
    {
        QFile blocker(notAFolder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // "Tovarin" cannot be made in a file.
    testsupport::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", notAFolder.toLocal8Bit());

    QStringList messages;
    // The value -1 means the sink never ran.
    int visibleWindowsAtMessage = -1;
    const auto visibleWindows = [] {
        const QWidgetList all = QApplication::topLevelWidgets();
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [](QWidget *w) { return w->isVisible(); }));
    };
    testsupport::ScopedMessageSink sink([&](const QString &text) {
        messages << text;
        visibleWindowsAtMessage = visibleWindows();
    });

    // Start-up is driven directly, outside the fixture, so this test owns and deletes the window.
    App::instance()->Event_Opening();
    Main *w = Main::instance();
    const WindowParts ui(*w);
    EXPECT_EQ(messages, QStringList{"Error creating preferences file"});
    EXPECT_EQ(visibleWindowsAtMessage, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui.d1Out->text(), "0b00000000");
    EXPECT_EQ(ui.lStatus->text(), kWelcome);

    w->close(); // the save pass goes nowhere, silently
    delete w;
    // Closing adds no second message.
    EXPECT_EQ(messages.size(), 1);
}
