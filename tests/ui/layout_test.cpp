// The window's frame, its 29 controls, the keyboard focus order, and captions at large fonts.
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "store/preferencesschema.h"
#include "ui/radiogroup.h"
#include "ui/rectanglecontrol.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

// Equal minimum and maximum sizes mean the 900 by 450 frame cannot be resized; the flags must lack
// the maximise button while keeping minimise and close.
TEST_F(MainWindowTest, WindowIsFixedSizeWithoutMaximise)
{
    EXPECT_EQ(w->size(), QSize(900, 450));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, ControlsSitWhereTheLayoutPutsThem)
{
    // Each row names a control, its rectangle in the window's coordinates, and the text and
    // tooltip it must show; the caption is compared only when the control is a push button or a
    // label.
    struct Expected {
        QWidget *control;
        QRect inWindow;
        QString caption;
        QString tooltip;
    };
    const QString fill = "Fill all segments", clear = "Clear all segments";
    const QString import = "Import bitmask from clipboard", copy = "Copy bitmask to clipboard";
    const Expected table[] = {
        {ui->bD1All, {188, 43, 20, 30}, "F", fill},
        {ui->bD1Clear, {188, 80, 20, 30}, "C", clear},
        {ui->bD2All, {438, 43, 20, 30}, "F", fill},
        {ui->bD2Clear, {438, 80, 20, 30}, "C", clear},
        {ui->d1place, {43, 43, 165, 255}, {}, {}},
        {ui->d2place, {293, 43, 165, 255}, {}, {}},
        {ui->d1Out, {70, 345, 90, 22}, {}, {}},
        {ui->d2Out, {296, 345, 140, 22}, {}, {}},
        {ui->bD2Import, {261, 345, 30, 22}, ">", import},
        {ui->bD2Export, {441, 345, 30, 22}, ">", copy},
        {ui->bD1Import, {35, 345, 30, 22}, ">", import},
        {ui->bD1Export, {165, 345, 30, 22}, ">", copy},
        {ui->rStatus, {1, 424, 898, 25}, {}, {}},
        {ui->lProgInfo, {735, 427, 157, 20}, "Version 1.22 (12 Jun 2024)",
         "Click to see program information."},
        {ui->lStatus, {9, 427, 493, 20}, "WELCOME!  Click on LED segments to toggle on or off.", {}},
        {ui->bMtAll, {815, 43, 20, 30}, "F", fill},
        {ui->bMtClear, {815, 80, 20, 30}, "C", clear},
        {ui->mtplace, {545, 40, 258, 258}, {}, {}},
        {ui->mtOUt, {537, 345, 300, 38}, {}, {}},
        {ui->bMtExport, {842, 345, 30, 22}, ">", copy},
        {ui->bMtImport, {502, 345, 30, 22}, ">", import},
        {ui->bMtShftD, {815, 278, 20, 20}, "\u2193", "Shift down"},
        {ui->bMtShftU, {815, 253, 20, 20}, "\u2191", "Shift up"},
        {ui->bMtRot, {815, 310, 20, 20}, "O", "Rotate CW (hold Shift for CCW)"},
        {ui->bMtShftR, {783, 310, 20, 20}, "\u2192", "Shift right"},
        {ui->bMtShftL, {758, 310, 20, 20}, "\u2190", "Shift left"},
        {ui->rgOutput, {85, 394, 160, 25}, {}, "Specify display and export format"},
        {ui->lOutputRG, {35, 396, 50, 20}, "Format:", "Display and export format"},
        {ui->bMtInvert, {815, 117, 20, 30}, "I", "Invert all segments"},
    };
    // The loop checks only what is listed, so a row dropped from the table would otherwise go
    // unnoticed.
    EXPECT_EQ(std::size(table), 29u);
    for (const Expected &e : table) {
        const QString name = e.control->metaObject()->className();
        // Mapping the control's origin to w gives its place relative to the window even when it is
        // nested, as the two labels inside rStatus are; the class name and caption in the message
        // tell which row failed.
        EXPECT_EQ(QRect(e.control->mapTo(w, QPoint(0, 0)), e.control->size()), e.inWindow)
            << name.toStdString() << " " << e.caption.toStdString();
        EXPECT_EQ(e.control->toolTip(), e.tooltip) << e.caption.toStdString();
        // qobject_cast yields null for other kinds, so the line edits, the text area, the place
        // widgets and the radio group skip the caption check.
        if (auto *button = qobject_cast<QPushButton *>(e.control)) {
            EXPECT_EQ(button->text(), e.caption);
        }
        if (auto *label = qobject_cast<QLabel *>(e.control)) {
            EXPECT_EQ(label->text(), e.caption);
        }
    }
    // The two labels are children of the status rectangle, so their window positions in the table
    // follow from rStatus's own place.
    EXPECT_EQ(ui->lProgInfo->parentWidget(), ui->rStatus);
    EXPECT_EQ(ui->lStatus->parentWidget(), ui->rStatus);
}

TEST_F(MainWindowTest, PlaceholdersHiddenAndOutputFieldsEditable)
{
    EXPECT_FALSE(ui->d1place->isVisible());
    EXPECT_FALSE(ui->d2place->isVisible());
    EXPECT_FALSE(ui->mtplace->isVisible());
    EXPECT_FALSE(ui->d1Out->isReadOnly());
    EXPECT_FALSE(ui->d2Out->isReadOnly());
    EXPECT_FALSE(ui->mtOUt->isReadOnly());
    // With both scroll bars off, text that overflows mtOUt cannot be scrolled into view, which is
    // why the mask test below measures that it fits.
    EXPECT_EQ(ui->mtOUt->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(ui->mtOUt->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QString pasted(100000, QLatin1Char('7')); // no length limit: nothing is cut off
    ui->d1Out->setText(pasted);
    EXPECT_EQ(ui->d1Out->text(), pasted);
}

TEST_F(MainWindowTest, TabWalksTheControlsInTabIndexOrder)
{
    // The list ends with bD1All again: Tab from the last stop, bMtInvert, must wrap round to the
    // first. The labels, the status rectangle and the place widgets are not stops in this chain.
    const QWidget *expected[] = {
        ui->bD1All,    ui->bD1Clear,  ui->bD2All,   ui->bD2Clear,  ui->d1Out,    ui->d2Out,
        ui->bD2Import, ui->bD2Export, ui->bD1Import, ui->bD1Export, ui->bMtAll,  ui->bMtClear,
        ui->mtOUt,     ui->bMtExport, ui->bMtImport, ui->bMtShftD, ui->bMtShftU, ui->bMtRot,
        ui->bMtShftR,  ui->bMtShftL,  ui->rgOutput, ui->bMtInvert, ui->bD1All,
    };
    // QApplication::focusWidget reports focus only for the active window, so the test waits for
    // activation before setting the starting focus.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ui->bD1All->setFocus();
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->parentWidget() == ui->rgOutput)
            focus = ui->rgOutput; // the group's checked button holds its focus
        ASSERT_EQ(focus, expected[i]) << "stop " << i;
        // The key goes to the real focus widget, the checked radio button inside the group, not to
        // rgOutput, which only stands for it in the comparison.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(MainWindowTest, WholeMaskStaysVisibleInItsFieldInEveryFormat)
{
    // A line fits when its text's advance is more than 8 pixels narrower than the field's contents
    // rectangle.
    const auto fitsLine = [](const QLineEdit *field) {
        const QFontMetricsF metrics(field->font());
        return metrics.horizontalAdvance(field->text()) < field->contentsRect().width() - 8;
    };
    // A document laid out with the area's margin, font, text and width shows how tall the wrapped
    // text is; any height beyond the contents rectangle would be hidden, since the area cannot
    // scroll.
    const auto fitsArea = [](const QTextEdit *area) {
        QTextDocument probe;
        probe.setDocumentMargin(area->document()->documentMargin());
        probe.setDefaultFont(area->font());
        probe.setPlainText(area->toPlainText());
        probe.setTextWidth(area->contentsRect().width());
        return probe.size().height() <= area->contentsRect().height();
    };
    // Stored masks are shown by the opening, before the window is first on screen.
    closeWindow();
    // Every dot and all 15 segments of the second digit lit give the longest masks; they are
    // stored while the window is closed so the fresh window shows them from its opening.
    App::instance()->cfgDB->setStringValue(preferencesschema::kMatrix, "255, 255, 255, 255, 255, 255, 255, 255");
    App::instance()->cfgDB->setStringValue(preferencesschema::kD2, "32767");
    App::instance()->cfgDB->setSingleValue(preferencesschema::kFormat, 1);
    openWindow();
    // Hex fits at the standard size: nothing shrinks that need not.
    EXPECT_EQ(ui->mtOUt->font().pointSizeF(), QApplication::font().pointSizeF());
    // Each format is selected and the fields recomputed with CalculateMasks(0) before measuring; a
    // shrunken font must still be at least 6 points.
    for (int format : {0, 1, 2}) {
        ui->rgOutput->setSelectedIndex(format);
        w->CalculateMasks(0);
        EXPECT_TRUE(fitsLine(ui->d1Out)) << format;
        EXPECT_TRUE(fitsLine(ui->d2Out)) << ui->d2Out->text().toStdString();
        EXPECT_TRUE(fitsArea(ui->mtOUt)) << ui->mtOUt->toPlainText().toStdString();
        EXPECT_GE(ui->mtOUt->font().pointSizeF(), 6.0);
    }
    // The single-digit field keeps the standard size through all three formats.
    EXPECT_EQ(ui->d1Out->font().pointSizeF(), QApplication::font().pointSizeF());
}

TEST_F(MainWindowTest, FormatCaptionKeepsClearOfTheFirstRadioAtEveryStandardFont)
{
    // The desktop's standard font differs: 9 points here, 10 on a plain X11 desktop, more on
    // some. Between the last column of the caption's text and the first indicator's left edge
    // there must be blank columns, showing nothing but the window's colour.
    const QFont standard = QApplication::font();
    // The desktop's own size comes first, then 10 to 12 points; each pass sets the application
    // font and reopens the window so its layout is built at that size, and SCOPED_TRACE names the
    // size in any failure.
    for (const qreal points : {standard.pointSizeF(), 10.0, 11.0, 12.0}) {
        SCOPED_TRACE(points);
        QFont font = standard;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        closeWindow();
        openWindow();
        ASSERT_FALSE(QFontInfo(ui->lOutputRG->font()).family().isEmpty());

        // The style gives the indicator in the button's coordinates; mapping its top left to w
        // puts it in the same coordinates as the grabbed image.
        auto *first = ui->rgOutput->findChildren<QRadioButton *>().at(0);
        QStyleOptionButton option;
        option.initFrom(first);
        const QRect indicator =
            first->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, first);
        const int indicatorLeft = first->mapTo(w, indicator.topLeft()).x();
        const QImage image = w->grab().toImage();
        // The colour two pixels left of the caption stands for the window's background; a column
        // with any other colour over the caption's height counts as inked.
        const QColor window = image.pixelColor(ui->lOutputRG->x() - 2, ui->lOutputRG->y());
        const auto inked = [&](int x) {
            for (int y = ui->lOutputRG->y(); y < ui->lOutputRG->y() + ui->lOutputRG->height(); ++y)
                if (image.pixelColor(x, y) != window)
                    return true;
            return false;
        };
        // lastInk starts at the caption's left edge, so a caption drawing nothing still needs 4
        // blank columns. Example: with the label at x 35, last ink at 78 and the indicator at 85,
        // 85 - 78 - 1 = 6 columns pass.
        int lastInk = ui->lOutputRG->x();
        for (int x = ui->lOutputRG->x(); x < indicatorLeft; ++x)
            if (inked(x))
                lastInk = x;
        EXPECT_GE(indicatorLeft - lastInk - 1, 4) << "blank columns between caption and radio";
        // The caption must also fit its label, or the blank columns could merely come from clipped
        // text.
        EXPECT_LE(QFontMetricsF(ui->lOutputRG->font()).horizontalAdvance("Format:"),
                  ui->lOutputRG->width())
            << "the caption is cut off";
    }
    // Restoring the desktop's font keeps later tests in the same program from running at 12
    // points.
    QApplication::setFont(standard);
}

TEST_F(MainWindowTest, EveryCaptionFitsItsControlAtDesktopFontsUpTo14Points)
{
    const QFont standard = QApplication::font();
    const QString messages[] = {"WELCOME!  Click on LED segments to toggle on or off.",
                                "Bitmask copied to clipboard.",
                                "Bitmask successfully imported from clipboard.",
                                "ERROR - expecting an array of 8 values (separated by commas)"};
    // Six sizes, from the desktop's own up to 14 points, each reopening the window as in the
    // caption test above.
    for (const qreal points : {standard.pointSizeF(), 10.0, 11.0, 12.0, 13.0, 14.0}) {
        SCOPED_TRACE(points);
        QFont font = standard;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        closeWindow();
        openWindow();
        // The welcome text is measured as the window opens, before the messages below replace it.
        EXPECT_LE(QFontMetricsF(ui->lStatus->font()).horizontalAdvance(ui->lStatus->text()),
                  ui->lStatus->contentsRect().width())
            << "the welcome message, as the window opens";

        // The radio buttons side by side within the group, each as large as it asks to be, in the
        // desktop's font if it fits, else in the largest that does.
        const qreal radioPoints = ui->rgOutput->font().pointSizeF();
        // A second group with the same three captions, half a point larger than the window chose,
        // proves the choice is the largest that fits: at 14 points, a group shrunk to 11 must need
        // more than rgOutput's width or height at 11.5.
        RadioGroup larger(QStringLiteral("Bin\nHex\nDec"));
        QFont largerFont = font;
        largerFont.setPointSizeF(radioPoints + 0.5);
        larger.setFont(largerFont);
        const QSize largerNeeds = larger.layout()->minimumSize();
        EXPECT_TRUE(radioPoints == points || largerNeeds.width() > ui->rgOutput->width() ||
                    largerNeeds.height() > ui->rgOutput->height())
            << "shrunk to " << radioPoints << " points where " << radioPoints + 0.5 << " fit";
        // Each radio button must lie inside the group's rectangle and be no smaller than its size
        // hint either way.
        for (QRadioButton *radio : ui->rgOutput->findChildren<QRadioButton *>()) {
            EXPECT_TRUE(ui->rgOutput->rect().contains(radio->geometry())) << radio->text().toStdString();
            EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
            EXPECT_GE(radio->height(), radio->sizeHint().height()) << radio->text().toStdString();
        }
        // Each button's caption within its contents, across and from top to foot.
        for (QPushButton *button : w->findChildren<QPushButton *>()) {
            // SE_PushButtonContents gives the area inside the button's frame; both the caption's
            // advance and its tight height must fit there. The tooltip names the button, since
            // several captions are just F or C.
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QFontMetricsF metrics(button->font());
            EXPECT_LE(metrics.horizontalAdvance(button->text()), contents.width())
                << button->toolTip().toStdString();
            EXPECT_LE(metrics.tightBoundingRect(button->text()).height(), contents.height())
                << button->toolTip().toStdString();
        }
        // Every message of the status line, whole.
        for (const QString &message : messages) {
            // Each message is shown in turn and measured in the label's current font against its
            // contents width.
            ui->lStatus->setText(message);
            EXPECT_LE(QFontMetricsF(ui->lStatus->font()).horizontalAdvance(message),
                      ui->lStatus->contentsRect().width())
                << message.toStdString();
        }
        // The version text must fit its label at every size too.
        EXPECT_LE(QFontMetricsF(ui->lProgInfo->font()).horizontalAdvance(ui->lProgInfo->text()),
                  ui->lProgInfo->contentsRect().width());
    }
    QApplication::setFont(standard);
}
