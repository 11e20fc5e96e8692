// The matrix's frames in the editor window: the commands by key and by button, what each does
// to the frames and the matrix, undo across them, the strip, playing, and the news the user
// hears.
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "core/animation.h"
#include "core/displaymasks.h"
#include "store/preferencesschema.h"
#include "ui/framecommands.h"
#include "ui/frameplayer.h"
#include "ui/framesstrip.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <vector>

using quillet::Animation;
using quillet::Frame;
using quillet::MatrixRows;

namespace {

// The application's preferences store, where the window keeps what it remembers between openings.
classPreferences &prefs()
{
    return *App::instance()->cfgDB;
}

// The status bar's text in a freshly opened window.
const QString kWelcome = "WELCOME!  Click on LED segments to toggle on or off.";

// The accessible names the strip's controls must carry, exactly.
const QStringList kButtonNames = {"New frame",          "Duplicate frame",  "Delete frame",
                                  "Move frame earlier", "Move frame later", "Previous frame",
                                  "Next frame",         "Play animation"};

// Frame n: its top row is n, so each tells itself apart; its delay 10 * (n + 1).
Frame frameNo(int n)
{
    // Example: frameNo(2) has top row 2 and delay 30.
    return {{static_cast<std::uint8_t>(n)}, static_cast<std::uint16_t>(10 * (n + 1))};
}

std::vector<Frame> framesNo(std::initializer_list<int> numbers)
{
    // Kept in the given order, so framesNo({1, 2, 3}) holds frames 1, 2 and 3 at indices 0, 1 and
    // 2.
    std::vector<Frame> frames;
    for (const int n : numbers)
        frames.push_back(frameNo(n));
    return frames;
}

// The top rows of the frames, which framesNo numbers.
std::vector<int> numbersOf(const Animation &animation)
{
    // A blank frame reads 0 here, just like frame 0, which the expected lists in the tests rely
    // on.
    std::vector<int> numbers;
    for (const Frame &frame : animation.frames())
        numbers.push_back(frame.rows[0]);
    return numbers;
}

} // namespace

// The main window, active, with helpers that send frame commands by their keys and find the
// strip's controls by their accessible names.
class FramesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        activate();
    }

    void activate()
    {
        w->activateWindow(); // the shortcuts answer in the active window only
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    void key(QKeyCombination combination)
    {
        // Sent to the QWindow rather than to a widget, so the press takes the way a real key
        // takes, through the focus widget and the window's shortcuts.
        QTest::keyClick(w->windowHandle(), combination.key(), combination.keyboardModifiers());
    }
    // The key comes from the command's spec, so the tests press whatever key that table gives each
    // command.
    void command(FrameCommand command) { key(frameCommandSpec(command).key); }

    // What the matrix shows at this moment, for comparing with the current frame's rows.
    MatrixRows matrixRows() const { return quillet::masksOf(w->displayState()).rows; }
    std::size_t current() const { return w->frames().current(); }
    std::size_t count() const { return w->frames().count(); }

    // Starts from the frames numbered 0 to n - 1, the first current, as a file opened.
    void useFrames(std::initializer_list<int> numbers, std::size_t currentIndex = 0)
    {
        // Replacing the frames makes the first current; one Next per step then reaches the index
        // asked for, e.g. useFrames({0, 1, 2}, 1) presses Next once.
        w->ReplaceFrames(framesNo(numbers));
        for (std::size_t i = 0; i < currentIndex; ++i)
            command(FrameCommand::Next);
    }

    FramesStrip *strip() const { return w->findChild<FramesStrip *>(); }
    // The first widget of that type with the name, or nullptr when there is none; the tests find
    // the controls by what a screen reader hears.
    template <typename Widget> Widget *named(const QString &name) const
    {
        for (Widget *widget : w->findChildren<Widget *>())
            if (widget->accessibleName() == name)
                return widget;
        return nullptr;
    }
    QAbstractButton *button(const QString &name) const { return named<QAbstractButton>(name); }
    QListView *list() const { return named<QListView>("Frames"); }
    QSpinBox *delayBox() const { return named<QSpinBox>("Frame delay"); }
};

// ---- the commands

TEST_F(FramesTest, EachCommandByItsKeyAndByItsButton)
{
    // From frames 0 1 2 with 1 current: Duplicate inserts a copy after frame 1 and moves to it,
    // giving 0 1 1 2 with 2 current; New inserts a blank, which reads as 0.
    const struct {
        FrameCommand command;
        std::vector<int> frames; // after, from frames 0 1 2 with 1 current
        std::size_t current;
    } cases[] = {
        {FrameCommand::Duplicate, {0, 1, 1, 2}, 2}, {FrameCommand::Delete, {0, 2}, 1},
        {FrameCommand::MoveEarlier, {1, 0, 2}, 0},  {FrameCommand::MoveLater, {0, 2, 1}, 2},
        {FrameCommand::Previous, {0, 1, 2}, 0},     {FrameCommand::Next, {0, 1, 2}, 2},
        {FrameCommand::New, {0, 1, 0, 2}, 2}, // blank: its top row is 0
    };
    // The strip is only made once it is shown, and the button cases need its buttons.
    w->ShowFramesStrip(true);
    for (const bool byButton : {false, true}) {
        for (const auto &c : cases) {
            const FrameCommandSpec &spec = frameCommandSpec(c.command);
            SCOPED_TRACE(std::string(spec.name) + (byButton ? ", button" : ", key"));
            useFrames({0, 1, 2}, 1);
            if (byButton)
                QTest::mouseClick(button(spec.name), Qt::LeftButton);
            else
                command(c.command);
            EXPECT_EQ(numbersOf(w->frames()), c.frames);
            EXPECT_EQ(current(), c.current);
            EXPECT_EQ(matrixRows(), w->frames().currentFrame().rows) << "the matrix shows it";
            // Example: after Duplicate the status reads "Frame 3 of 4".
            EXPECT_EQ(ui->lStatus->text(),
                      QString("Frame %1 of %2").arg(c.current + 1).arg(c.frames.size()));
        }
    }
}

TEST_F(FramesTest, KeysWorkWhereverTheFocusIs)
{
    // A digit field, the matrix field, a button and one more widget each have the focus in turn,
    // and each gets one New.
    QWidget *places[] = {ui->d1Out, ui->mtOUt, ui->bMtInvert, ui->rgOutput};
    for (QWidget *place : places) {
        place->setFocus();
        const std::size_t before = count();
        command(FrameCommand::New);
        EXPECT_EQ(count(), before + 1) << place->accessibleName().toStdString();
    }
    // A typed character would leave the matrix field with text at its ends.
    EXPECT_EQ(ui->mtOUt->toPlainText(), ui->mtOUt->toPlainText().trimmed()) << "no key typed";
    // In a display, with the displays' keyboard on a dot: the arrows alone stay the display's.
    ui->displayKeyboard->focusElement({quillet::Display::Matrix, 9});
    command(FrameCommand::Previous);
    EXPECT_EQ(current(), 3u);
    command(FrameCommand::MoveEarlier);
    EXPECT_EQ(current(), 2u);
    ASSERT_TRUE(ui->displayKeyboard->current());
    EXPECT_EQ(ui->displayKeyboard->current()->index, 9);
    // The strip's own list keeps its arrows too.
    w->ShowFramesStrip(true, true);
    ASSERT_TRUE(list()->hasFocus());
    key(Qt::ALT | Qt::Key_Right);
    EXPECT_EQ(current(), 3u);
}

TEST_F(FramesTest, NewFramesTakeTheDelayOfTheOneTheyFollow)
{
    // Frame 1 is current, with delay 20: the blank New and the Duplicate after it both get 20.
    useFrames({0, 1}, 1);
    command(FrameCommand::New);
    EXPECT_EQ(w->frames().currentFrame().delay, frameNo(1).delay);
    EXPECT_EQ(w->frames().currentFrame().rows, MatrixRows{});
    command(FrameCommand::Duplicate);
    EXPECT_EQ(w->frames().currentFrame().delay, frameNo(1).delay);
    // A fresh animation's single frame starts at 100.
    EXPECT_EQ(Animation().currentFrame().delay, 100) << "the first frame's";
}

TEST_F(FramesTest, TheLastFrameIsClearedInsteadOfDeleted)
{
    // One lit dot and a delay of 300 on the only frame: deleting it blanks the dots but keeps the
    // delay.
    click(dotCentre(2, 3));
    w->SetFrameDelay(300);
    command(FrameCommand::Delete);
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(matrixRows(), MatrixRows{});
    EXPECT_EQ(w->frames().currentFrame().delay, 300);
    EXPECT_EQ(ui->lStatus->text(), "Frame 1 of 1");
}

TEST_F(FramesTest, EveryMatrixEditActsOnTheCurrentFrameOnly)
{
    // What the import edit reads.
    QApplication::clipboard()->setText("1, 2, 3, 4, 5, 6, 7, 8");
    const struct {
        const char *what;
        std::function<void()> edit;
    } edits[] = {
        {"click", [&] { click(dotCentre(0, 0)); }},
        {"shift-click", [&] { click(dotCentre(0, 2), Qt::ShiftModifier); }},
        {"fill", [&] { clickButton(ui->bMtAll); }},
        {"invert", [&] { clickButton(ui->bMtInvert); }},
        {"shift", [&] { clickButton(ui->bMtShftD); }},
        {"rotate", [&] { clickButton(ui->bMtRot); }},
        {"import", [&] { clickButton(ui->bMtImport); }},
        {"typed",
         [&] {
             ui->mtOUt->setPlainText("9, 9, 9, 9, 9, 9, 9, 9");
             pressKey(ui->mtOUt, Qt::Key_Return, "\r");
         }},
        {"keyboard",
         [&] {
             ui->displayKeyboard->focusElement({quillet::Display::Matrix, 63});
             key(QKeyCombination(Qt::Key_Space));
         }},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.what);
        // Each edit must change the middle frame only, leave its delay alone, and keep it current.
        useFrames({1, 2, 3}, 1);
        e.edit();
        const std::vector<Frame> &frames = w->frames().frames();
        EXPECT_EQ(frames[0], frameNo(1));
        EXPECT_EQ(frames[2], frameNo(3));
        EXPECT_NE(frames[1].rows, frameNo(2).rows);
        EXPECT_EQ(frames[1].rows, matrixRows());
        EXPECT_EQ(frames[1].delay, frameNo(2).delay);
        EXPECT_EQ(current(), 1u);
    }
}

TEST_F(FramesTest, AFullAnimationRefusesAnotherFrameAndSaysWhy)
{
    // Default frames one short of the limit, the first current; the Duplicate fills the animation
    // and moves to index 1, where each refused command must leave it.
    w->ReplaceFrames(std::vector<Frame>(quillet::kMostFrames - 1));
    command(FrameCommand::Duplicate);
    EXPECT_EQ(count(), std::size_t(quillet::kMostFrames));
    for (const FrameCommand refused : {FrameCommand::New, FrameCommand::Duplicate}) {
        command(refused);
        EXPECT_EQ(count(), std::size_t(quillet::kMostFrames));
        EXPECT_EQ(current(), 1u);
        EXPECT_EQ(ui->lStatus->text(), "No frame added: an animation holds at most 10000 frames.");
    }
}

TEST_F(FramesTest, MovesAtTheEndsChangeNothing)
{
    // MoveEarlier on the first frame and MoveLater on the last change no order and add no undo
    // step.
    useFrames({0, 1});
    const std::size_t steps = ui->history.undoSteps();
    command(FrameCommand::MoveEarlier);
    command(FrameCommand::Next);
    command(FrameCommand::MoveLater);
    EXPECT_EQ(numbersOf(w->frames()), (std::vector{0, 1}));
    EXPECT_EQ(ui->history.undoSteps(), steps) << "nothing to undo";
    EXPECT_EQ(ui->lStatus->text(), "Frame 2 of 2");
}

// ---- undo and redo

TEST_F(FramesTest, UndoAndRedoWalkThroughFrameOperationsAndEditsInOneHistory)
{
    // A snapshot of the frames and the current index after every step, the start included: nine in
    // all, so eight undos lead back to the first.
    std::vector<std::pair<std::vector<Frame>, std::size_t>> seen;
    const auto remember = [&] { seen.emplace_back(w->frames().frames(), current()); };
    remember();
    click(dotCentre(1, 1));
    remember();
    command(FrameCommand::New);
    remember();
    click(dotCentre(2, 2));
    remember();
    command(FrameCommand::Duplicate);
    remember();
    w->SetFrameDelay(450);
    remember();
    command(FrameCommand::MoveEarlier);
    remember();
    clickButton(ui->bD1All); // a digit's edit, in the same history
    remember();
    command(FrameCommand::Delete);
    remember();

    // Undoing step n must restore snapshot n - 1, and the matrix must show the current frame every
    // time.
    for (std::size_t n = seen.size() - 1; n > 0; --n) {
        key(Qt::CTRL | Qt::Key_Z);
        EXPECT_EQ(w->frames().frames(), seen[n - 1].first) << n;
        EXPECT_EQ(current(), seen[n - 1].second) << n;
        EXPECT_EQ(matrixRows(), w->frames().currentFrame().rows) << n;
    }
    // The fixture's history starts empty, so walking back over every step leaves nothing to undo.
    EXPECT_EQ(ui->history.undoSteps(), 0u);
    for (std::size_t n = 1; n < seen.size(); ++n) {
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        EXPECT_EQ(w->frames().frames(), seen[n].first) << n;
        EXPECT_EQ(current(), seen[n].second) << n;
    }
}

TEST_F(FramesTest, ChoosingAFrameIsNoStepAndUndoReturnsToTheFrameChanged)
{
    useFrames({0, 1, 2});
    // The edit falls on the first frame, index 0; moving away from it afterwards and back again
    // adds no undo step, yet undo returns there.
    click(dotCentre(7, 7)); // on frame 1
    command(FrameCommand::Next);
    command(FrameCommand::Next);
    const std::size_t steps = ui->history.undoSteps();
    command(FrameCommand::Previous);
    EXPECT_EQ(ui->history.undoSteps(), steps);
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(current(), 0u);
    EXPECT_EQ(w->frames().frames(), framesNo({0, 1, 2}));
    EXPECT_EQ(ui->lStatus->text(), "Frame 1 of 3") << "undo says where it took the user";
}

// ---- the strip

TEST_F(FramesTest, TheStripIsHiddenAtFirstAndTheWindowIsAsItWas)
{
    // A fresh window: no strip, its usual size, and the welcome text.
    EXPECT_FALSE(w->framesStripShown());
    EXPECT_EQ(strip(), nullptr) << "not even made";
    EXPECT_EQ(w->size(), QSize(900, 450));
    EXPECT_EQ(ui->lStatus->text(), kWelcome);
}

TEST_F(FramesTest, ItsKeyOpensTheStripBelowTheStatusBarAndClosesIt)
{
    // Kept from before the strip opens, to show the controls above do not move.
    const QRect statusBar = ui->rStatus->geometry();
    const QRect matrixField = ui->mtOUt->geometry();
    ui->d1Out->setFocus();
    command(FrameCommand::ShowStrip);
    ASSERT_TRUE(w->framesStripShown());
    // The window's own content is 450 high, so the strip starts right under it and the window
    // grows by the strip's height.
    EXPECT_EQ(strip()->geometry().top(), 450);
    EXPECT_EQ(strip()->geometry().left(), 0);
    EXPECT_EQ(strip()->width(), 900) << "the strip spans the window";
    EXPECT_EQ(w->width(), 900);
    EXPECT_EQ(w->height(), 450 + strip()->height());
    EXPECT_GT(strip()->height(), 60);
    EXPECT_EQ(ui->rStatus->geometry(), statusBar) << "the layout above is unchanged";
    EXPECT_EQ(ui->mtOUt->geometry(), matrixField);
    EXPECT_TRUE(list()->hasFocus()) << "the key takes the keyboard to the frames";

    command(FrameCommand::ShowStrip);
    EXPECT_FALSE(w->framesStripShown());
    EXPECT_EQ(w->size(), QSize(900, 450));
    // Hiding the strip takes the focus out of it.
    EXPECT_FALSE(strip()->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(FramesTest, WhetherTheStripIsOpenIsRemembered)
{
    // Showing the strip writes the kFramesShown preference; a reopened window reads it back.
    w->ShowFramesStrip(true);
    EXPECT_TRUE(prefs().getBooleanValue(preferencesschema::kFramesShown, false));
    closeWindow();
    openWindow();
    EXPECT_TRUE(w->framesStripShown());
    EXPECT_EQ(w->height(), 450 + strip()->height());
    w->ShowFramesStrip(false);
    closeWindow();
    openWindow();
    EXPECT_FALSE(w->framesStripShown());
}

TEST_F(FramesTest, TheStripsControlsAreNamedAndTellTheirKeys)
{
    w->ShowFramesStrip(true);
    for (const QString &name : kButtonNames) {
        QAbstractButton *b = button(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_TRUE(strip()->isAncestorOf(b));
        // Example: "New frame (Alt+N)".
        EXPECT_TRUE(b->toolTip().startsWith(name + " (Alt+")) << b->toolTip().toStdString();
        // Only the play button toggles, so only it is checkable.
        EXPECT_EQ(b->isCheckable(), name == "Play animation");
    }
    EXPECT_EQ(button("New frame")->toolTip(), "New frame (Alt+N)");
    EXPECT_EQ(button("Play animation")->toolTip(), "Play animation (Alt+Return)");
    ASSERT_NE(delayBox(), nullptr);
    // Delays run from 10 up to 65535, the largest 16-bit value.
    EXPECT_EQ(delayBox()->minimum(), 10);
    EXPECT_EQ(delayBox()->maximum(), 65535);
    ASSERT_NE(list(), nullptr);

    // As a screen reader finds them.
    QAccessibleInterface *frames = QAccessible::queryAccessibleInterface(list());
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->role(), QAccessible::List);
    EXPECT_EQ(frames->text(QAccessible::Name), "Frames");
    QAccessibleInterface *play = QAccessible::queryAccessibleInterface(button("Play animation"));
    EXPECT_TRUE(play->state().checkable);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(delayBox())->role(), QAccessible::SpinBox);
}

TEST_F(FramesTest, TheListShowsEveryFrameAndSelectsTheCurrentOne)
{
    // Four frames with index 2 current.
    useFrames({0, 1, 2, 3}, 2);
    w->ShowFramesStrip(true);
    QAbstractItemModel *model = list()->model();
    ASSERT_EQ(model->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        // The rows' accessible names count from 1: row 0 is "Frame 1".
        EXPECT_EQ(model->index(row, 0).data(Qt::AccessibleTextRole).toString(),
                  QString("Frame %1").arg(row + 1));
        EXPECT_EQ(list()->selectionModel()->isSelected(model->index(row, 0)), row == 2) << row;
    }
    EXPECT_EQ(list()->currentIndex().row(), 2);
    EXPECT_EQ(delayBox()->value(), frameNo(2).delay);

    // The list follows the commands and the commands follow the list.
    command(FrameCommand::Duplicate);
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(list()->currentIndex().row(), 3);
    list()->setFocus();
    // Home in the list chooses the first frame, and the matrix and status follow.
    key(QKeyCombination(Qt::Key_Home));
    EXPECT_EQ(current(), 0u);
    EXPECT_EQ(matrixRows(), frameNo(0).rows);
    EXPECT_EQ(ui->lStatus->text(), "Frame 1 of 5");
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list()->visualRect(model->index(4, 0)).center());
    EXPECT_EQ(current(), 4u);
}

TEST_F(FramesTest, TheDelayBoxSetsTheCurrentFramesDelay)
{
    useFrames({0, 1});
    w->ShowFramesStrip(true);
    // Frame 0 is current, so the box changes its delay alone; after Next the box shows frame 1's
    // 20, and undo brings back frame 0's 10 and frame 0 with it.
    delayBox()->setValue(1250);
    EXPECT_EQ(w->frames().currentFrame().delay, 1250);
    EXPECT_EQ(w->frames().frames()[1].delay, frameNo(1).delay);
    command(FrameCommand::Next);
    EXPECT_EQ(delayBox()->value(), frameNo(1).delay);
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(w->frames().frames()[0].delay, frameNo(0).delay) << "undone";
    EXPECT_EQ(current(), 0u);
    EXPECT_EQ(delayBox()->value(), frameNo(0).delay);
}

// ---- playing

TEST_F(FramesTest, PlayingShowsEachFrameForItsDelayRoundAndRound)
{
    useFrames({0, 1, 2});
    w->ShowFramesStrip(true);
    FramePlayer *player = w->framePlayer();
    // Each frame the playing shows, as it shows it (however late a busy machine lets it come).
    std::vector<std::size_t> shown;
    // The watcher is the connection's context, so the lambda is disconnected when the test ends.
    QObject watcher;
    QObject::connect(player, &FramePlayer::advance, &watcher, [&] {
        shown.push_back(current());
        EXPECT_EQ(matrixRows(), w->frames().currentFrame().rows);
    });
    command(FrameCommand::Play);
    ASSERT_TRUE(w->isPlaying());
    EXPECT_TRUE(button("Play animation")->isChecked());
    EXPECT_EQ(ui->lStatus->text(), "Playing 3 frames");
    // Each wait allows 20 seconds for one more advance.
    for (std::size_t seen = 1; seen <= 4; ++seen) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= seen; }, 20000));
        // Between two frames the wait under way is always the current frame's own delay.
        EXPECT_EQ(player->scheduledDelay(), w->frames().currentFrame().delay);
    }
    // More advances may arrive while the test waits, so only the first four are compared; from
    // frame 0 they wrap round as 1, 2, 0, 1.
    shown.resize(4);
    EXPECT_EQ(shown, (std::vector<std::size_t>{1, 2, 0, 1}));
    EXPECT_TRUE(w->isPlaying());
    EXPECT_EQ(w->frames().frames(), framesNo({0, 1, 2})) << "playing changes no frame";

    command(FrameCommand::Play);
    EXPECT_FALSE(w->isPlaying());
    // With nothing playing the player reports -1.
    EXPECT_EQ(player->scheduledDelay(), -1);
    EXPECT_FALSE(button("Play animation")->isChecked());
    EXPECT_EQ(ui->lStatus->text(), QString("Stopped at frame %1 of 3").arg(current() + 1));
}

TEST_F(FramesTest, AnyEditOrKeyStopsThePlaying)
{
    const struct {
        const char *what;
        std::function<void()> act;
    } stoppers[] = {
        {"a click on the matrix", [&] { click(dotCentre(3, 3)); }},
        {"a click on a control", [&] { clickButton(ui->bD1Clear); }},
        {"a click into a field", [&] { clickButton(ui->d1Out); }},
        {"a key in a field",
         [&] {
             ui->d1Out->setFocus();
             key(QKeyCombination(Qt::Key_Left));
         }},
        {"Tab", [&] { key(QKeyCombination(Qt::Key_Tab)); }},
        {"a frame command", [&] { command(FrameCommand::New); }},
        {"undo", [&] { key(Qt::CTRL | Qt::Key_Z); }},
        {"the About key", [&] { key(QKeyCombination(Qt::Key_F1)); }},
    };
    w->ShowFramesStrip(true); // its play button is the one place where input does not stop it
    for (const auto &s : stoppers) {
        SCOPED_TRACE(s.what);
        useFrames({0, 1, 2});
        // A step for the undo case to undo.
        click(dotCentre(0, 7)); // something to undo
        command(FrameCommand::Play);
        ASSERT_TRUE(w->isPlaying());
        s.act();
        EXPECT_FALSE(w->isPlaying());
        // The F1 case opens the About window; closing it lets the next case start without it.
        if (ui->oPopoverReference)
            ui->oPopoverReference->close();
        // The click on a field or the About window may take the activation, and the shortcuts
        // answer in the active window only.
        activate();
    }
}

TEST_F(FramesTest, ThePlayButtonAndKeyToggleWithoutStoppingThemselves)
{
    useFrames({0, 1});
    w->ShowFramesStrip(true);
    QAbstractButton *play = button("Play animation");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(w->isPlaying());
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(w->isPlaying());
    play->setFocus();
    QTest::keyClick(play, Qt::Key_Space);
    EXPECT_TRUE(w->isPlaying()) << "Space on the focused button";
    key(Qt::ALT | Qt::Key_Return);
    EXPECT_FALSE(w->isPlaying());
    // Alt pressed first and alone, as fingers press it, stops nothing.
    QTest::keyPress(w->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    key(Qt::ALT | Qt::Key_Enter);
    QTest::keyRelease(w->windowHandle(), Qt::Key_Alt);
    EXPECT_TRUE(w->isPlaying()) << "the keypad's Enter";
    // Nor any other modifier alone.
    for (const Qt::Key modifier :
         {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr}) {
        // A bare modifier press sent straight to the window while it plays.
        QKeyEvent press(QEvent::KeyPress, modifier, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        EXPECT_TRUE(w->isPlaying()) << modifier;
    }
}

TEST_F(FramesTest, AnEditWithoutKeyOrClickStopsThePlayingToo)
{
    // A screen reader's action toggles a dot without any input event; so does an import.
    const std::function<void()> edits[] = {
        [&] { w->Event_MouseDown(dotCentre(2, 2).x(), dotCentre(2, 2).y()); },
        [&] { w->ImportMT("1, 2, 3, 4, 5, 6, 7, 8"); },
        [&] { w->SetFrameDelay(500); },
    };
    for (const auto &edit : edits) {
        useFrames({0, 1, 2});
        command(FrameCommand::Play);
        // After a frame of its own, which must not count as an edit.
        const std::size_t before = current();
        ASSERT_TRUE(QTest::qWaitFor([&] { return current() != before; }, 10000));
        ASSERT_TRUE(w->isPlaying());
        edit();
        EXPECT_FALSE(w->isPlaying());
    }
}

TEST_F(FramesTest, TheMatrixFieldsMenuShowsAndHidesTheStrip)
{
    // The texts of the Frames submenu of the field's menu, whose first item may be chosen.
    const auto frameItems = [](QWidget *field, bool chooseFirst = false) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Menu);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList texts;
        QAction *first = nullptr;
        for (QAction *action : menu ? menu->actions() : QList<QAction *>{})
            if (action->text() == "Frames" && action->menu())
                for (QAction *item : action->menu()->actions())
                    if (!item->isSeparator()) {
                        texts << item->text();
                        first = first ? first : item;
                    }
        if (first && chooseFirst)
            first->trigger();
        if (menu)
            menu->close();
        return texts;
    };
    // The digit fields' menus have no Frames submenu.
    EXPECT_TRUE(frameItems(ui->d1Out).isEmpty());
    EXPECT_TRUE(frameItems(ui->d2Out).isEmpty());
    // On the first pass the strip is hidden and the first item shows it; on the second it reads
    // Hide and hides it again.
    for (const bool shown : {false, true}) {
        const QStringList items = frameItems(ui->mtOUt, true);
        ASSERT_EQ(items.size(), 4);
        EXPECT_EQ(items[0], shown ? "Hide frames\tAlt+T" : "Show frames\tAlt+T");
        EXPECT_EQ(items[1], "Copy animation as C declaration");
        EXPECT_EQ(w->framesStripShown(), !shown);
    }
}

TEST_F(FramesTest, TheStripFitsTheWindowAtDesktopFontsUpTo14Points)
{
    // Each size gets a fresh window laid out in it; the standard font is restored at the end so
    // later tests are unaffected.
    const QFont standard = QApplication::font();
    for (const qreal points : {standard.pointSizeF(), 10.0, 12.0, 14.0}) {
        SCOPED_TRACE(points);
        QFont font = standard;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        closeWindow();
        openWindow();
        w->ShowFramesStrip(true);
        EXPECT_LE(strip()->minimumSizeHint().width(), w->width());
        EXPECT_EQ(w->height(), 450 + strip()->height());
        for (QAbstractButton *b : strip()->findChildren<QAbstractButton *>()) {
            EXPECT_TRUE(strip()->rect().contains(b->geometry())) << b->text().toStdString();
            // Each button is at least 8 pixels wider than its text.
            EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8)
                << b->text().toStdString();
        }
        EXPECT_GE(delayBox()->width(), delayBox()->sizeHint().width());
        // A whole frame's picture and its number show in the list.
        const QRect item = list()->visualRect(list()->model()->index(0, 0));
        EXPECT_TRUE(list()->viewport()->rect().contains(item)) << points;
    }
    QApplication::setFont(standard);
}

TEST_F(FramesTest, TabReachesTheStripAfterTheWindowsOwnControlsAndComesRound)
{
    w->ShowFramesStrip(true);
    // Forward Tab order from the last control of the window: through the strip's buttons, the
    // delay box and the list, then round to the window's first control.
    QWidget *const order[] = {ui->bMtInvert,
                              button("New frame"),
                              button("Duplicate frame"),
                              button("Delete frame"),
                              button("Move frame earlier"),
                              button("Move frame later"),
                              button("Previous frame"),
                              button("Next frame"),
                              button("Play animation"),
                              delayBox(),
                              list(),
                              ui->bD1All};
    ui->bMtInvert->setFocus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
        key(QKeyCombination(Qt::Key_Tab));
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
    for (std::size_t i = std::size(order) - 1; i > 0; --i) {
        // Backtab walks the same order in reverse, ending at the control it started from.
        key(Qt::SHIFT | Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), order[i - 1]) << i;
    }
}
