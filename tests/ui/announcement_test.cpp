// What a screen reader is told of its own accord: one announcement per action, with the action's
// message, its errors and the masks it changed; the invalid mark of a refused field; the
// notification object that carries the words; the welcome when the window is first activated.
#include "tests/support/listeningclient.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testdisplays.h"

#include "app/app.h"
#include "ui/accessiblemaskfield.h"
#include "ui/announcer.h"
#include "ui/displaynews.h"
#include "ui/framecommands.h"
#include "ui/frameplayer.h"
#include "ui/invalidentry.h"
#include "ui/radiogroup.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {

const QString kWelcome = "WELCOME!  Click on LED segments to toggle on or off.";
const QString kGreeting = "F1 opens the About window, which tells the keys.";

} // namespace

class AnnouncementTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Activated before anyone listens: the welcome of this opening is told to no one.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    QAccessibleInterface *of(QObject *object) const
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    void typeAndConfirm(QWidget *field, const QString &text)
    {
        field->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->setText(text);
        else
            static_cast<QTextEdit *>(field)->setPlainText(text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QRadioButton *formatButton(int index) const
    {
        return ui->rgOutput->findChildren<QRadioButton *>().at(index);
    }
};

TEST_F(AnnouncementTest, EachActionIsOneAnnouncementOfItsMessageAndTheMasksItChanged)
{
    ListeningClient reader;
    const struct {
        const char *what;
        std::function<void()> action;
        QStringList heard;
    } steps[] = {
        {"fill digit 1", [&] { clickButton(ui->bD1All); }, {"Digit 1 mask 0b11111111."}},
        {"clear digit 2, already clear",
         [&] { clickButton(ui->bD2Clear); },
         {"Digit 2 mask 0b0000000000000000."}},
        {"a click between the displays", [&] { click(QPoint(250, 200)); }, {}},
        {"a row by Shift-click",
         [&] { click(dotCentre(4, 2), Qt::ShiftModifier); },
         {"Matrix row 3 0b11111111."}},
        {"fill the matrix",
         [&] { clickButton(ui->bMtAll); },
         {"Matrix rows 1, 2 and 4 to 8 0b11111111."}},
        {"copy", [&] { clickButton(ui->bD2Export); }, {"Bitmask copied to clipboard."}},
        {"copy again", [&] { clickButton(ui->bD2Export); }, {"Bitmask copied to clipboard."}},
        {"import into digit 1",
         [&] {
             QApplication::clipboard()->setText("0x3F");
             clickButton(ui->bD1Import);
         },
         {"Bitmask successfully imported from clipboard. Digit 1 mask 0b00111111."}},
        {"the format", [&] { clickButton(formatButton(1)); }, {"Masks now in hexadecimal."}},
        {"undo", [&] { w->Undo(); }, {"Digit 1 mask 0xFF."}},
        {"a segment by click", [&] { click(d2Centre(0)); }, {"Digit 2 mask 0x0001."}},
        {"nothing but the status line emptied", [&] { w->showStatus(QString()); }, {}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(reader.takeAnnouncements(), step.heard);
    }
}

TEST_F(AnnouncementTest, UnreadableMaskTextsAreErrorsThatSayWhatTheDisplayBecame)
{
    ListeningClient reader;
    typeAndConfirm(ui->d1Out, "0x1G");
    EXPECT_EQ(reader.takeAnnouncements(),
              QStringList{"Error: '0x1G' is not wholly a number. Digit 1 mask 0b00000001."});
    EXPECT_FALSE(InvalidEntry::isMarked(ui->d1Out)) << "the field shows the mask it became";

    QApplication::clipboard()->setText("   ");
    clickButton(ui->bD2Import);
    EXPECT_EQ(reader.takeAnnouncements(),
              QStringList{"Error: the mask '' holds no number: seg14 takes one number from 0 to "
                          "32767. Bitmask successfully imported from clipboard. Digit 2 mask "
                          "0b0000000000000000."});

    // The matrix takes eight values, each read as the digits read theirs.
    typeAndConfirm(ui->mtOUt, "0x1G, 1, 2, 3, 4, 5, 6, 7");
    const QStringList heard = reader.takeAnnouncements();
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0], "Error: matrix value 1 of 8, '0x1G', is not wholly a number. Matrix "
                        "changed, 8 rows.");

    // A text it refuses is the error the status line shows, said once to be one.
    typeAndConfirm(ui->mtOUt, "1,2");
    EXPECT_EQ(reader.takeAnnouncements(),
              QStringList{"ERROR - expecting an array of 8 values (separated by commas)."});
    // A well-formed mask is no error.
    typeAndConfirm(ui->d2Out, "0x4001");
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{"Digit 2 mask 0b0100000000000001."});
}

TEST_F(AnnouncementTest, ARefusedMatrixTextMarksItsFieldUntilValidOrLeft)
{
    ListeningClient reader;
    QAccessibleInterface *field = of(ui->mtOUt);
    const QString usage = field->text(QAccessible::Description);
    ASSERT_FALSE(usage.isEmpty());

    typeAndConfirm(ui->mtOUt, "1,2");
    EXPECT_TRUE(InvalidEntry::isMarked(ui->mtOUt));
    EXPECT_EQ(field->text(QAccessible::Description), AccessibleMaskField::kInvalid);
    EXPECT_EQ(reader.count(QAccessible::DescriptionChanged, field), 1) << "told when it comes";
    ui->mtOUt->setPlainText("1,2,3"); // still refused
    EXPECT_TRUE(InvalidEntry::isMarked(ui->mtOUt));
    ui->mtOUt->setPlainText("1,2,3,4,5,6,7,8"); // would be taken
    EXPECT_FALSE(InvalidEntry::isMarked(ui->mtOUt));
    EXPECT_EQ(field->text(QAccessible::Description), usage);
    EXPECT_EQ(reader.count(QAccessible::DescriptionChanged, field), 2) << "and when it goes";

    // Another window or a menu taking the focus for a while is no leaving; Tab is.
    typeAndConfirm(ui->mtOUt, "1,2");
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent away(QEvent::FocusOut, reason);
        QApplication::sendEvent(ui->mtOUt, &away);
        EXPECT_TRUE(InvalidEntry::isMarked(ui->mtOUt)) << reason;
    }
    QTest::keyClick(ui->mtOUt, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), ui->mtOUt);
    EXPECT_FALSE(InvalidEntry::isMarked(ui->mtOUt));

    // A refused clipboard leaves the field's text, and the field, as they were.
    QApplication::clipboard()->setText("1,2");
    clickButton(ui->bMtImport);
    EXPECT_FALSE(InvalidEntry::isMarked(ui->mtOUt));
}

TEST_F(AnnouncementTest, TheNotificationIsTheStatusBarsChildAndShowsWithEachAnnouncement)
{
    QAccessibleInterface *status = of(ui->lStatus);
    clickButton(ui->bD1All);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(status->childCount(), 0) << "nothing is made while no one listens";
    EXPECT_EQ(ui->lStatus->announcer().notification(), nullptr);

    ListeningClient reader;
    clickButton(ui->bD1Export);
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{"Bitmask copied to clipboard."});
    ASSERT_EQ(status->childCount(), 1);
    QAccessibleInterface *note = status->child(0);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->role(), QAccessible::Notification);
    EXPECT_EQ(note->text(QAccessible::Name), "Bitmask copied to clipboard.");
    EXPECT_EQ(note->parent(), status);
    EXPECT_EQ(status->indexOfChild(note), 0);
    EXPECT_EQ(status->indexOfChild(status), -1);
    EXPECT_EQ(status->child(1), nullptr);
    EXPECT_FALSE(note->state().invisible);
    EXPECT_EQ(note->childCount(), 0);
    EXPECT_TRUE(
        note->rect().intersects(QRect(ui->lStatus->mapToGlobal(QPoint()), ui->lStatus->size())));

    // Made once; each announcement renames it, then shows it.
    clickButton(ui->bD1Clear);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(reader.count(QAccessible::ObjectCreated, note), 1);
    EXPECT_EQ(reader.count(QAccessible::ObjectShow, note), 2);
    EXPECT_EQ(reader.count(QAccessible::NameChanged, note), 2);
    for (std::size_t i = 1; i < reader.heard.size(); ++i) {
        if (reader.heard[i].type == QAccessible::ObjectShow) {
            EXPECT_EQ(reader.heard[i - 1].type, QAccessible::NameChanged);
        }
    }
    EXPECT_EQ(note->text(QAccessible::Name), "Digit 1 mask 0b00000000.");
}

TEST_F(AnnouncementTest, AnyPartOfTheWindowAnnouncesThroughOneCall)
{
    ListeningClient reader;
    w->announce("Frame 3 of 12");
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{"Frame 3 of 12."});
    // Within one action, one announcement, in the order said, the masks last.
    clickButton(ui->bD1All);
    w->announce("Frame 3 of 12");
    w->showStatus("Frame 4 of 12");
    EXPECT_EQ(reader.takeAnnouncements(),
              QStringList{"Frame 3 of 12. Frame 4 of 12. Digit 1 mask 0b11111111."});
    w->announce("Frame 5 is empty", Announcement::Error);
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{"Error: Frame 5 is empty."});
    w->announce(QString());
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{});
}

// A listener that comes after the window's first activation meets the welcome at the next one,
// and only once.
TEST_F(AnnouncementTest, AListenerComingLaterHearsTheWelcomeAtTheNextActivation)
{
    ListeningClient reader;
    ui->lStatus->repaint();
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{}) << "not before an activation";
    QWidget other;
    other.show();
    const auto activate = [](QWidget *window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    };
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{kWelcome + " " + kGreeting});
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(w));
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{});
}

// The window's news of the displays gives the announcer its last words while it lives.
TEST_F(AnnouncementTest, TheDisplaysNewsLeavesNoLastWordsBehind)
{
    Announcer elsewhere(ui->lStatus);
    {
        DisplayNews news(*w, elsewhere);
        EXPECT_TRUE(bool(elsewhere.lastWords));
    }
    EXPECT_FALSE(bool(elsewhere.lastWords));
}

// Assistive technology cannot listen before the program starts: the opening's message is told
// when the window is first activated, with a word on where the keys are, once; the masks the
// opening restored are no news.
TEST(AnnouncementAtOpening, TheWelcomeIsToldWhenTheWindowIsFirstActivated)
{
    testsupport::TempDataHome home;
    App::instance()->Event_Opening();
    Main *first = Main::instance();
    first->ImportD1("0x3F");
    first->close();
    delete first;

    ListeningClient reader;
    App::instance()->Event_Opening();
    Main *w = Main::instance();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{kWelcome + " " + kGreeting});
    WindowParts(*w).bD1Clear->click();
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{"Digit 1 mask 0b00000000."});
    w->close();
    delete w;
}

// The frames' own news says which frame the matrix shows, with what changed beside it; a playing
// animation is told when it starts and when it stops, never frame by frame.
TEST_F(AnnouncementTest, FramesAreToldByNumberAndPlayingOnlyByItsStartAndStop)
{
    ListeningClient reader;
    w->DoFrameCommand(FrameCommand::New); // a blank frame after a blank one
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{"Frame 2 of 2. Matrix unchanged."});
    click(dotCentre(0, 0));
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{"Matrix row 1 0b10000000."});
    w->DoFrameCommand(FrameCommand::Previous);
    EXPECT_EQ(reader.takeAnnouncements(), QStringList{"Frame 1 of 2. Matrix row 1 0b00000000."});

    int advances = 0;
    QObject watcher;
    QObject::connect(w->framePlayer(), &FramePlayer::advance, &watcher, [&] { ++advances; });
    w->DoFrameCommand(FrameCommand::Play);
    ASSERT_TRUE(QTest::qWaitFor([&] { return advances >= 3; }, 20000));
    w->DoFrameCommand(FrameCommand::Play);
    ASSERT_FALSE(w->isPlaying());
    const QString stopped = QString("Stopped at frame %1 of 2.").arg(w->frames().current() + 1);
    EXPECT_EQ(reader.takeAnnouncements(), (QStringList{"Playing 2 frames.", stopped}));
}
