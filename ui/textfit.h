// Keeps a whole mask or caption readable in its fixed-size control: the standard font shrinks, a
// half point at a time and never below a floor, only when the text would not fit otherwise.
// (The push buttons' one-letter captions fit their buttons up to 14-point desktop fonts as
// they are.)
#pragma once

class QLabel;
class QLineEdit;
class QTextEdit;
class RadioGroup;

void fitFontToText(QLineEdit *field);
void fitFontToText(QLabel *label);
void fitFontToText(QTextEdit *area);
// All the radio buttons side by side within the group, captions and indicators.
void fitFontToText(RadioGroup *group);
