// Font fitting for the output fields, the labels, the buttons and the radio group.
#include "ui/textfit.h"

#include "ui/radiogroup.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr double kSmallestPointSize = 6.0;
constexpr double kStep = 0.5;
constexpr int kLineEditInnerMargin = 2; // QLineEdit's own gap between frame and text, per side

// The largest font no larger than the standard one for which `fits` holds (or the floor).
template <typename Fits> QFont fittedFont(Fits fits)
{
    QFont font = QApplication::font();
    double size = font.pointSizeF();
    while (size > kSmallestPointSize && !fits(font)) {
        size = std::max(kSmallestPointSize, size - kStep);
        font.setPointSizeF(size);
    }
    return font;
}

bool fitsOneLine(const QFont &font, const QString &text, double width)
{
    return QFontMetricsF(font).horizontalAdvance(text) <= width;
}

} // namespace

void fitFontToText(QLineEdit *field)
{
    const int frame = field->hasFrame()
                          ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field)
                          : 0;
    const QMargins margins = field->textMargins();
    const double width = field->width() - 2 * (frame + kLineEditInnerMargin) - margins.left() -
                         margins.right() - 1; // the cursor
    const QString text = field->text();
    field->setFont(fittedFont([&](const QFont &f) { return fitsOneLine(f, text, width); }));
}

void fitFontToText(QLabel *label)
{
    const double width = label->contentsRect().width();
    const QString text = label->text();
    label->setFont(fittedFont([&](const QFont &f) { return fitsOneLine(f, text, width); }));
}

void fitFontToText(QTextEdit *area)
{
    // The frame's inside, known before the area is first shown (its viewport is sized later).
    const QSize viewport = area->contentsRect().size();
    const QString text = area->toPlainText();
    // Most masks fit on one line at the standard size: no need to lay out a document for them.
    const QFont standard = QApplication::font();
    const qreal margin = area->document()->documentMargin();
    if (!text.contains(QLatin1Char('\n')) &&
        fitsOneLine(standard, text, viewport.width() - 2 * margin - 1) &&
        QFontMetricsF(standard).height() + 2 * margin <= viewport.height()) {
        area->setFont(standard);
        return;
    }
    QTextDocument probe;
    probe.setDocumentMargin(area->document()->documentMargin());
    probe.setDefaultTextOption(area->document()->defaultTextOption());
    probe.setPlainText(text);
    probe.setTextWidth(viewport.width());
    area->setFont(fittedFont([&](const QFont &f) {
        probe.setDefaultFont(f);
        return probe.size().height() <= viewport.height();
    }));
}

void fitFontToText(RadioGroup *group)
{
    QLayout *row = group->layout();
    const auto fits = [&] {
        const QSize needed = row->minimumSize();
        return needed.width() <= group->width() && needed.height() <= group->height();
    };
    if (fits())
        return;
    group->setFont(fittedFont([&](const QFont &f) {
        group->setFont(f); // the buttons take it, and the row measures them again
        return fits();
    }));
}
