// A mask field whose confirmed text its display refused, marked so for assistive technology.
#pragma once

#include <QObject>

#include <functional>

class QString;
class QWidget;

// The mark lasts until the field holds a text its display would take, or the focus leaves it;
// a screen reader is told when it comes and goes, and reads it in the field's description.
class InvalidEntry : public QObject {
    Q_OBJECT
public:
    // Marks `field` (a mask field) unless it is marked; `takes` says whether its display would
    // take a text.
    static void mark(QWidget *field, std::function<bool(const QString &)> takes);
    static bool isMarked(const QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InvalidEntry(QWidget *field, std::function<bool(const QString &)> takes);
    void textChanged();
    void unmark();

    QWidget *field;
    std::function<bool(const QString &)> takes;
};
