// The application as assistive technology sees it: its windows, the About window among them.
#pragma once

#include <QAccessibleObject>

// Qt's interface for the application leaves out every window of the popup kind, and with them
// the About window, which is one: this one lists an open About window after Qt's windows.
class AccessibleApplication : public QAccessibleApplication {
public:
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    static QList<QWidget *> openAboutWindows();
};
