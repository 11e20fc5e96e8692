// The copy menu's items come from the table of named wirings, and their texts from the same
// writers as quillet-mask's, so the clipboard holds what `quillet-mask convert` would print.
#include "ui/copymenu.h"

#include "core/animationcode.h"
#include "core/displayops.h"
#include "core/namedwiring.h"
#include "ui/framecommands.h"
#include "ui/main.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

#include <utility>
#include <vector>

// quillet::Display stays qualified: Qt's X11 header declares a global Display.
using quillet::Wiring;

namespace {

// What the animation's array is called: an animation of the matrix, whatever file it came from.
constexpr char kAnimationName[] = "animation";

// One item: what the menu says, what the status line says was done, and how.
struct CopyChoice {
    QString item;
    QString done;
    Wiring wiring;
    bool cDeclaration = false;
};

std::vector<CopyChoice> choicesFor(quillet::Display display)
{
    std::vector<CopyChoice> choices;
    for (const quillet::NamedWiring &named : quillet::kNamedWirings) {
        if (named.chip.empty() || !quillet::drives(named, display))
            continue;
        const QString chip = QString::fromUtf8(named.chip.data(), qsizetype(named.chip.size()));
        choices.push_back({"Copy for " + chip, "for " + chip, withOrdersOf(named, {})});
    }
    choices.push_back(
        {"Copy active-low (common anode)", "active-low (common anode)", Wiring{.activeLow = true}});
    choices.push_back({"Copy as C declaration", "as a C declaration", Wiring{}, true});
    return choices;
}

bool opensMenu(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Menu ||
           (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

// Under the text cursor, where a menu opened from the keyboard belongs.
QPoint keyboardMenuPosition(QWidget *field)
{
    const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return field->mapToGlobal(cursor.isValid() ? cursor.bottomLeft() : QPoint(0, field->height()));
}

} // namespace

CopyMenu::CopyMenu(Main *window)
    : QObject(window), window(window), d1Field(window->maskField(quillet::Display::Seg7)),
      d2Field(window->maskField(quillet::Display::Seg14)),
      matrixField(window->maskField(quillet::Display::Matrix)),
      matrixViewport(static_cast<QTextEdit *>(matrixField)->viewport())
{
    for (QWidget *watched : {d1Field, d2Field, matrixField, matrixViewport})
        watched->installEventFilter(this);
}

bool CopyMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        QWidget *field = fieldOf(watched);
        const auto *request = static_cast<QContextMenuEvent *>(event);
        popUp(field, request->reason() == QContextMenuEvent::Mouse ? request->globalPos()
                                                                   : keyboardMenuPosition(field));
        return true;
    }
    if (event->type() == QEvent::KeyPress && opensMenu(*static_cast<QKeyEvent *>(event))) {
        QWidget *field = fieldOf(watched);
        popUp(field, keyboardMenuPosition(field));
        return true;
    }
    return false;
}

QWidget *CopyMenu::fieldOf(QObject *watched) const
{
    return watched == matrixViewport ? matrixField : static_cast<QWidget *>(watched);
}

quillet::Display CopyMenu::displayOf(const QWidget *field) const
{
    if (field == d1Field)
        return quillet::Display::Seg7;
    return field == d2Field ? quillet::Display::Seg14 : quillet::Display::Matrix;
}

void CopyMenu::popUp(QWidget *field, QPoint globalPosition)
{
    QMenu *menu = nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(field))
        menu = line->createStandardContextMenu();
    else if (auto *area = qobject_cast<QTextEdit *>(field))
        menu = area->createStandardContextMenu(area->viewport()->mapFromGlobal(globalPosition));
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const quillet::Display display = displayOf(field);
    // The frames' items in a submenu of their own: a row, so that the menu still opens below the
    // field on a screen with little room under it.
    if (display == quillet::Display::Matrix)
        addFrameItems(menu->addMenu(QStringLiteral("Frames")));
    menu->addSeparator();
    addCopies(menu, display);
    menu->popup(globalPosition);
}

void CopyMenu::addCopies(QMenu *menu, quillet::Display display)
{
    for (const CopyChoice &choice : choicesFor(display)) {
        menu->addAction(choice.item, this, [this, display, choice] {
            const quillet::OutputFormat format = window->outputFormat();
            const quillet::DisplayState &state = window->displayState();
            const std::string text =
                choice.cDeclaration ? quillet::declarationOf(state, display, format)
                                    : quillet::boardMaskText(state, display, choice.wiring, format);
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
            const std::string_view label = quillet::factsOf(display).label;
            window->showStatus(QString::fromUtf8(label.data(), qsizetype(label.size())) +
                               " mask copied " + choice.done + ".");
        });
    }
}

void CopyMenu::addFrameItems(QMenu *menu)
{
    const FrameCommandSpec &strip = frameCommandSpec(FrameCommand::ShowStrip);
    const QString toggle = window->framesStripShown() ? "Hide frames" : "Show frames";
    menu->addAction(toggle + '\t' + QKeySequence(strip.key).toString(QKeySequence::NativeText),
                    this, [this] { window->DoFrameCommand(FrameCommand::ShowStrip); });
    menu->addSeparator();
    // The frames in each wiring that drives a matrix: the editor's own first, then each chip's.
    for (const quillet::NamedWiring &named : quillet::kNamedWirings) {
        if (!quillet::drives(named, quillet::Display::Matrix))
            continue;
        const QString chip = QString::fromUtf8(named.chip.data(), qsizetype(named.chip.size()));
        const QString how = chip.isEmpty() ? QStringLiteral("as a C declaration")
                                           : QStringLiteral("for %1 as a C declaration").arg(chip);
        const QString item = chip.isEmpty() ? QStringLiteral("Copy animation as C declaration")
                                            : QStringLiteral("Copy animation for %1 as C "
                                                             "declaration")
                                                  .arg(chip);
        menu->addAction(item, this, [this, &named, how] {
            const std::string text =
                quillet::animationDeclaration(window->frames().frames(), withOrdersOf(named, {}),
                                              named.name, window->outputFormat(), kAnimationName);
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
            window->showStatus("Animation copied " + how + ".");
        });
    }
}