// Keeps a whole mask readable in its fixed-size field: the standard font shrinks, a half point
// at a time and never below a floor, only when the text would not fit otherwise.
#pragma once

class QLabel;
class QLineEdit;
class QTextEdit;

void fitFontToText(QLineEdit *field);
void fitFontToText(QLabel *label);
void fitFontToText(QTextEdit *area);
