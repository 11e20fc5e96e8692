// The focus news of the About window: at its opening, and back in the editor at its closing.
#include "ui/aboutfocus.h"

#include "app/wabout.h"
#include "ui/accessiblemainwindow.h"
#include "ui/accessiblenews.h"
#include "ui/main.h"

#include <QAccessibleEvent>
#include <QEvent>
#include <QPointer>

namespace {

// Watches the About window for its closing; made with it and gone with it.
class ClosingWatch : public QObject {
public:
    ClosingWatch(wAbout &about, Main &editor) : QObject(&about), editor(&editor)
    {
        about.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt has given the focus back to the editor by the time the window hides.
        if (event->type() == QEvent::Hide && editor && AccessibleNews::listening())
            tellEditorFocus();
        return false;
    }

private:
    void tellEditorFocus()
    {
        QWidget *focus = editor->focusWidget();
        if (focus == editor) { // on a display's element
            if (AccessibleMainWindow *window = AccessibleMainWindow::whileActive(editor))
                window->tellKeyboardFocus();
        } else if (focus) {
            QAccessibleEvent back(focus, QAccessible::Focus);
            AccessibleNews::tell(back);
        }
    }

    QPointer<Main> editor;
};

} // namespace

void aboutfocus::follow(wAbout &about, Main &editor)
{
    if (!AccessibleNews::listening())
        return;
    new ClosingWatch(about, editor);
    QAccessibleEvent opened(&about, QAccessible::Focus);
    AccessibleNews::tell(opened);
}
