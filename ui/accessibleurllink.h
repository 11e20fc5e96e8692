// The About window's link as assistive technology sees it: a link to its address.
#pragma once

#include <QAccessibleWidget>

class UrlLink;

// Named by its text, described by its address (which a reader says when the two differ), and
// pressed, as Return presses it, to open the address.
class AccessibleUrlLink : public QAccessibleWidget {
public:
    explicit AccessibleUrlLink(UrlLink *link);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    UrlLink *link() const;
};
