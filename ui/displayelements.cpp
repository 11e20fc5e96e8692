// The displays' elements by number: names, places and states, read from the window's shapes.
#include "ui/displayelements.h"

#include "app/shape.h"
#include "core/turn.h"
#include "ui/main.h"
#include "ui/mainlayout.h"

#include <QLineEdit>
#include <QTextEdit>

#include <array>
#include <cmath>

using namespace quillet;

namespace {

constexpr std::array<const char *, kD1Segments> kDigit1Segments{
    "Segment A, top",         "Segment B, upper right", "Segment C, lower right",
    "Segment D, bottom",      "Segment E, lower left",  "Segment F, upper left",
    "Segment G, middle",      "Decimal point"};

constexpr std::array<const char *, kD2Segments> kDigit2Segments{
    "Segment A, top",
    "Segment B, upper right",
    "Segment C, lower right",
    "Segment D, bottom",
    "Segment E, lower left",
    "Segment F, upper left",
    "Segment G1, middle left",
    "Segment G2, middle right",
    "Segment H, upper left diagonal",
    "Segment J, upper middle",
    "Segment K, upper right diagonal",
    "Segment L, lower left diagonal",
    "Segment M, lower middle",
    "Segment N, lower right diagonal",
    "Decimal point"};

constexpr std::array<const char *, DisplayElements::kDisplays> kDisplayNames{
    "Digit 1, seven segments and point", "Digit 2, fourteen segments and point",
    "Matrix, 8 by 8"};

int rowOf(int index) { return index / kMatrixSize; }
int columnOf(int index) { return index % kMatrixSize; }

} // namespace

int DisplayElements::count(int display)
{
    switch (display) {
    case kDigit1:
        return kD1Segments;
    case kDigit2:
        return kD2Segments;
    case kMatrix:
        return kMatrixSize * kMatrixSize;
    default:
        return 0;
    }
}

QString DisplayElements::displayName(int display)
{
    if (display < 0 || display >= kDisplays)
        return {};
    return QString::fromUtf8(kDisplayNames[display]);
}

QString DisplayElements::elementName(DisplayElement element)
{
    switch (element.display) {
    case kDigit1:
        return QString::fromUtf8(kDigit1Segments.at(element.index));
    case kDigit2:
        return QString::fromUtf8(kDigit2Segments.at(element.index));
    default:
        return QStringLiteral("Row %1, column %2")
            .arg(rowOf(element.index) + 1)
            .arg(columnOf(element.index) + 1);
    }
}

QString DisplayElements::elementDescription(DisplayElement element)
{
    if (element.display != kMatrix)
        return QStringLiteral("Bit %1 of the mask").arg(element.index);
    // Column 0 is the row value's most significant bit.
    return QStringLiteral("Bit %1 of row %2's value")
        .arg(kMatrixSize - 1 - columnOf(element.index))
        .arg(rowOf(element.index) + 1);
}

DisplayElements::DisplayElements(Main &window) : window(window) {}

bool DisplayElements::built() const
{
    return window.mt.back().back() != nullptr; // the last shape the opening builds
}

bool DisplayElements::isLit(DisplayElement element) const
{
    switch (element.display) {
    case kDigit1:
        return quillet::isLit(window.d1bm.at(element.index));
    case kDigit2:
        return quillet::isLit(window.d2bm.at(element.index));
    default:
        return quillet::isLit(window.mtbm.at(columnOf(element.index)).at(rowOf(element.index)));
    }
}

QPoint DisplayElements::centre(DisplayElement element) const
{
    switch (element.display) {
    case kDigit1:
        return QPoint(window.d1xoff.at(element.index), window.d1yoff.at(element.index));
    case kDigit2:
        return QPoint(window.d2xoff.at(element.index), window.d2yoff.at(element.index));
    default: {
        const int c = columnOf(element.index), r = rowOf(element.index);
        return QPoint(window.mtxoff.at(c).at(r), window.mtyoff.at(c).at(r));
    }
    }
}

const Shape &DisplayElements::shape(DisplayElement element) const
{
    switch (element.display) {
    case kDigit1:
        return *window.d1.at(element.index);
    case kDigit2:
        return *window.d2.at(element.index);
    default:
        return *window.mt.at(columnOf(element.index)).at(rowOf(element.index));
    }
}

QRectF DisplayElements::extent(DisplayElement element) const
{
    // The box around the turned shape with its border, which straddles the outline.
    const Shape &turned = shape(element);
    const auto [sine, cosine] = turnOf(turned.rotation);
    const double width = turned.width + turned.borderWidth;
    const double height = turned.height + turned.borderWidth;
    const double across = std::abs(width * cosine) + std::abs(height * sine);
    const double down = std::abs(width * sine) + std::abs(height * cosine);
    const QPointF middle = centre(element);
    return QRectF(middle.x() - across / 2, middle.y() - down / 2, across, down);
}

QRect DisplayElements::area(int display) const
{
    const ControlSpec &place = display == kDigit1   ? layout::d1place
                               : display == kDigit2 ? layout::d2place
                                                    : layout::mtplace;
    return QRect(place.left, place.top, place.width, place.height);
}

QWidget *DisplayElements::maskField(int display) const
{
    switch (display) {
    case kDigit1:
        return window.d1Out;
    case kDigit2:
        return window.d2Out;
    default:
        return window.mtOUt;
    }
}

void DisplayElements::toggle(DisplayElement element)
{
    const QPoint at = centre(element);
    window.Event_MouseDown(at.x(), at.y());
}

DisplayElement DisplayElements::afterStep(DisplayElement element, Step step) const
{
    std::vector<ElementPlace> places;
    const int n = count(element.display);
    places.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QPoint at = centre({element.display, i});
        places.push_back({at.x(), at.y()});
    }
    return {element.display, elementAfterStep(places, element.index, step)};
}
