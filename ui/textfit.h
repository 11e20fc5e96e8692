// Keeps a whole mask or caption readable in its fixed-size control: the standard font shrinks, a
// half point at a time and never below a floor, only when the text would not fit otherwise.
#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class RadioGroup;

void fitFontToText(QLineEdit *field);
void fitFontToText(QLabel *label);
void fitFontToText(QTextEdit *area);
// The caption within the button's contents, across and from the top of its letters to the foot.
void fitFontToText(QPushButton *button);
// All the radio buttons side by side within the group, captions and indicators.
void fitFontToText(RadioGroup *group);
