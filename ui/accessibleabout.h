// The About window as assistive technology sees it: a dialog titled "About Quillet" whose texts
// read in order, its link a link, and a text of the keys for readers alone.
#pragma once

#include <QAccessibleWidget>

class wAbout;

// The window is a popover, which takes no focus of its own: while no control of it has the
// focus, the dialog itself reports it, so that a reader told of the focus presents the dialog.
class AccessibleAbout : public QAccessibleWidget {
public:
    explicit AccessibleAbout(wAbout *about);
    ~AccessibleAbout() override;
    AccessibleAbout(const AccessibleAbout &) = delete;
    AccessibleAbout &operator=(const AccessibleAbout &) = delete;

    // What the editor's keys do, which nothing on screen tells.
    static const char kKeys[];

    // Named by its title, as Qt names a window.
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    wAbout *about() const;
    // The texts in reading order, the icon and the border left out.
    QList<QWidget *> readingOrder() const;
    QAccessibleInterface *keysText() const;

    mutable QAccessible::Id keysId = 0;
};
