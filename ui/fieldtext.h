// The text of one of the editor's mask fields, a line edit or a text area, through one set of
// operations: what its accessibility interface and its invalid mark need of either kind.
#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <utility>

class QLineEdit;
class QObject;
class QTextEdit;
class QWidget;

class FieldText {
public:
    // `field` is a QLineEdit or a QTextEdit.
    explicit FieldText(QWidget *field);

    QString text() const;
    bool isReadOnly() const;
    int cursor() const;
    void setCursor(int offset);
    // The selection's first offset and the one after its last; equal when nothing is selected.
    std::pair<int, int> selection() const;
    // Selects from `anchor` to `end`, which takes the cursor.
    void select(int anchor, int end);
    // Replaces the text from `start` to `end`, as typing over a selection does.
    void replace(int start, int end, const QString &text);
    // A character's box, and the offset nearest a point, in the field's own coordinates.
    QRect characterRect(int offset) const;
    int offsetAt(QPoint point) const;

    // Calls `changed`, while `context` lives, whenever the field's text changes.
    static void onTextChanged(QWidget *field, QObject *context,
                              const std::function<void()> &changed);

private:
    // Where the cursor stands when at `offset`, across the field.
    int caretX(int offset) const;

    QLineEdit *line = nullptr;
    QTextEdit *area = nullptr;
};
