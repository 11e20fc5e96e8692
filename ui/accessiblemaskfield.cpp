// A mask field's interface: its text, cursor and selection through FieldText, one attribute run.
#include "ui/accessiblemaskfield.h"

#include "ui/fieldtext.h"
#include "ui/invalidentry.h"

#include <QTextEdit>

#include <algorithm>

// Both the line edits and the text area get the EditableText role; FieldText handles each kind.
AccessibleMaskField::AccessibleMaskField(QWidget *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{}

int AccessibleMaskField::within(int offset) const
{
    // Clamps to the range 0 to characterCount(): on a 5-character text, 7 gives 5 and -2 gives 0.
    return std::clamp(offset, 0, characterCount());
}

QString AccessibleMaskField::text(QAccessible::Text t) const
{
    // The value is the whole text as FieldText reads it.
    if (t == QAccessible::Value)
        return FieldText(widget()).text();
    // The description reads "Invalid entry" while InvalidEntry marks the field; otherwise Qt's
    // description stands.
    if (t == QAccessible::Description && InvalidEntry::isMarked(widget()))
        return QString::fromLatin1(kInvalid);
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleMaskField::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Editable and read-only come from FieldText; multiLine holds only for a QTextEdit.
    const bool readOnly = FieldText(widget()).isReadOnly();
    state.editable = !readOnly;
    state.readOnly = readOnly;
    state.selectableText = true;
    state.multiLine = qobject_cast<const QTextEdit *>(widget()) != nullptr;
    return state;
}

// A field is one text: its viewport and scroll bars are no objects of their own.
int AccessibleMaskField::childCount() const
{
    return 0;
}

QAccessibleInterface *AccessibleMaskField::child(int) const
{
    return nullptr;
}

int AccessibleMaskField::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

void *AccessibleMaskField::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleMaskField::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const auto [start, end] = FieldText(widget()).selection();
    // There is at most one selection: any index but 0, or an empty selection, gives offsets 0 and
    // 0.
    const bool exists = selectionIndex == 0 && start != end;
    *startOffset = exists ? start : 0;
    *endOffset = exists ? end : 0;
}

int AccessibleMaskField::selectionCount() const
{
    const auto [start, end] = FieldText(widget()).selection();
    return start != end ? 1 : 0;
}

void AccessibleMaskField::addSelection(int startOffset, int endOffset)
{
    // With only one selection possible, adding one replaces whatever was selected.
    setSelection(0, startOffset, endOffset);
}

void AccessibleMaskField::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    FieldText field(widget());
    // Setting the cursor to its own place is how the selection is dropped here.
    field.setCursor(field.cursor());
}

void AccessibleMaskField::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Both ends are clamped into the text before selecting; an index other than 0 is ignored.
    if (selectionIndex == 0)
        FieldText(widget()).select(within(startOffset), within(endOffset));
}

int AccessibleMaskField::cursorPosition() const
{
    return FieldText(widget()).cursor();
}

void AccessibleMaskField::setCursorPosition(int position)
{
    FieldText(widget()).setCursor(within(position));
}

QString AccessibleMaskField::text(int startOffset, int endOffset) const
{
    const QString all = FieldText(widget()).text();
    // A negative end means the end of the text: on "abcde", (2, -1) gives "cde". A start at or
    // after the end gives an empty string.
    const int end = endOffset < 0 ? int(all.size()) : within(endOffset);
    const int start = within(startOffset);
    return start < end ? all.mid(start, end - start) : QString();
}

int AccessibleMaskField::characterCount() const
{
    return static_cast<int>(FieldText(widget()).text().size());
}

QRect AccessibleMaskField::characterRect(int offset) const
{
    // The offset just past the last character has no box and gets an empty rect.
    if (offset < 0 || offset >= characterCount())
        return {};
    const QRect box = FieldText(widget()).characterRect(offset);
    // FieldText's box is in field coordinates; it is moved to screen coordinates.
    return box.translated(widget()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleMaskField::offsetAtPoint(const QPoint &point) const
{
    const QPoint inField = widget()->mapFromGlobal(point);
    // A point outside the field gives -1 rather than the nearest offset.
    if (!widget()->rect().contains(inField))
        return -1;
    return FieldText(widget()).offsetAt(inField);
}

void AccessibleMaskField::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the cursor brings its place into view; it ends where it began.
    FieldText field(widget());
    const int cursor = field.cursor();
    // The end is visited first and the start second, so the start is the last place brought into
    // view before the cursor goes back.
    field.setCursor(within(endIndex));
    field.setCursor(within(startIndex));
    field.setCursor(cursor);
}

QString AccessibleMaskField::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The text has one look throughout: one run, with no attribute to tell.
    const int count = characterCount();
    // The offset just past the last character still lies in the run; only offsets outside 0 to
    // count get -1 for both ends.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

void AccessibleMaskField::deleteText(int startOffset, int endOffset)
{
    // Deleting goes through replaceText, so the read-only check and the clamping apply to it too.
    replaceText(startOffset, endOffset, QString());
}

void AccessibleMaskField::insertText(int offset, const QString &text)
{
    // Inserting replaces an empty range at the offset, so it gets the same checks.
    replaceText(offset, offset, text);
}

void AccessibleMaskField::replaceText(int startOffset, int endOffset, const QString &text)
{
    FieldText field(widget());
    // A read-only field ignores every edit; both offsets are clamped and passed on in the order
    // given.
    if (!field.isReadOnly())
        field.replace(within(startOffset), within(endOffset), text);
}
