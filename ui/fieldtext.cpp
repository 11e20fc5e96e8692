// A mask field's text, cursor and selection, whichever kind of field it is.
#include "ui/fieldtext.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

// Each pointer is set only when `field` is of its kind; every method below tests `line` first and
// otherwise uses `area`.
FieldText::FieldText(QWidget *field)
    : line(qobject_cast<QLineEdit *>(field)), area(qobject_cast<QTextEdit *>(field))
{}

QString FieldText::text() const
{
    return line ? line->text() : area->toPlainText();
}

bool FieldText::isReadOnly() const
{
    return line ? line->isReadOnly() : area->isReadOnly();
}

int FieldText::cursor() const
{
    return line ? line->cursorPosition() : area->textCursor().position();
}

void FieldText::setCursor(int offset)
{
    if (line) {
        line->setCursorPosition(offset);
        return;
    }
    QTextCursor moved = area->textCursor();
    moved.setPosition(offset);
    area->setTextCursor(moved);
}

std::pair<int, int> FieldText::selection() const
{
    // A line edit with nothing selected gives no usable selection start, so the cursor stands for
    // an empty selection at it.
    if (line) {
        if (!line->hasSelectedText())
            return {line->cursorPosition(), line->cursorPosition()};
        return {line->selectionStart(), line->selectionStart() + line->selectionLength()};
    }
    const QTextCursor at = area->textCursor();
    return {at.selectionStart(), at.selectionEnd()};
}

void FieldText::select(int anchor, int end)
{
    if (line) {
        // The length `end - anchor` is negative when `end` lies before `anchor`, and the line edit
        // then selects backwards, so the cursor ends at `end` either way.
        line->setSelection(anchor, end - anchor);
        return;
    }
    QTextCursor selecting = area->textCursor();
    selecting.setPosition(anchor);
    selecting.setPosition(end, QTextCursor::KeepAnchor);
    area->setTextCursor(selecting);
}

void FieldText::replace(int start, int end, const QString &text)
{
    if (line) {
        // `insert` types over the selection, so the span to replace is selected first.
        line->setSelection(start, end - start);
        line->insert(text);
        return;
    }
    QTextCursor typing = area->textCursor();
    typing.setPosition(start);
    typing.setPosition(end, QTextCursor::KeepAnchor);
    typing.insertText(text);
    // Setting the moved cursor back leaves the area's caret just after the inserted text.
    area->setTextCursor(typing);
}

int FieldText::caretX(int offset) const
{
    if (area) {
        QTextCursor at = area->textCursor();
        // The clamp keeps an offset past the text from moving the cursor outside the document.
        at.setPosition(std::clamp(offset, 0, int(text().size())));
        // `cursorRect` is in the viewport's coordinates; mapping moves it into the area's own.
        return area->viewport()->mapTo(area, area->cursorRect(at).topLeft()).x();
    }
    // A line edit tells only where its cursor is; another place lies as far off as the letters
    // between them are wide.
    const QString all = text();
    const QFontMetrics metrics = line->fontMetrics();
    // With the cursor at offset 3 and its caret at x = 40, offset 5 lies at 40 plus the width of
    // letters 3 and 4.
    return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() +
           metrics.horizontalAdvance(all.left(offset)) -
           metrics.horizontalAdvance(all.left(line->cursorPosition()));
}

QRect FieldText::characterRect(int offset) const
{
    // At the end of the text `mid` gives nothing, so the box there has no width.
    const QString character = text().mid(offset, 1);
    if (area) {
        QTextCursor at = area->textCursor();
        at.setPosition(std::clamp(offset, 0, int(text().size())));
        const QRect caret =
            area->cursorRect(at).translated(area->viewport()->mapTo(area, QPoint()));
        return QRect(caret.x(), caret.y(), area->fontMetrics().horizontalAdvance(character),
                     caret.height());
    }
    const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return QRect(caretX(offset), caret.y(), line->fontMetrics().horizontalAdvance(character),
                 caret.height());
}

int FieldText::offsetAt(QPoint point) const
{
    // Qt finds the gap between characters nearest the point; the point is on the character
    // before that gap when the gap lies right of it.
    const int gap =
        line ? line->inputMethodQuery(Qt::ImCursorPosition, QPointF(point)).toInt()
             : area->cursorForPosition(area->viewport()->mapFrom(area, point)).position();
    // A point at x = 12 with gap 2 and caretX(2) = 15 lies on character 1, left of that gap.
    return gap > 0 && caretX(gap) > point.x() ? gap - 1 : gap;
}

void FieldText::onTextChanged(QWidget *field, QObject *context,
                              const std::function<void()> &changed)
{
    // Each kind connects its own textChanged signal; a widget of neither kind gets no connection.
    if (auto *line = qobject_cast<QLineEdit *>(field))
        QObject::connect(line, &QLineEdit::textChanged, context, changed);
    else if (auto *area = qobject_cast<QTextEdit *>(field))
        QObject::connect(area, &QTextEdit::textChanged, context, changed);
}
