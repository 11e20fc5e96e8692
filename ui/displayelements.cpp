// The displays' elements by number: names, places and states, read from the window's shapes.
#include "ui/displayelements.h"

#include "app/shape.h"
#include "core/displayops.h"
#include "core/segments.h"
#include "core/turn.h"
#include "ui/main.h"
#include "ui/mainlayout.h"

#include <cmath>

using namespace quillet;

namespace {

// Matrix indices in reading order: with 8 columns, index 19 is row 2, column 3, both counted from
// zero.
int rowOf(int index) { return index / kMatrixSize; }
int columnOf(int index) { return index % kMatrixSize; }

} // namespace

int DisplayElements::count(quillet::Display display) { return factsOf(display).elements; }

QString DisplayElements::displayName(quillet::Display display)
{
    return QString::fromUtf8(factsOf(display).spokenName);
}

QString DisplayElements::elementName(DisplayElement element)
{
    // A digit's element index is its mask bit and also indexes the segment table, so the table's
    // order has to follow the bits.
    if (isDigit(element.display)) {
        const std::string_view name = segmentsOf(element.display)[element.index].spokenName;
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    // Rows and columns are spoken from one: index 19 reads "Row 3, column 4".
    return QStringLiteral("Row %1, column %2")
        .arg(rowOf(element.index) + 1)
        .arg(columnOf(element.index) + 1);
}

// On the matrix, index 19 (column 3) reads "Bit 4 of row 3's value", and column 0 reads bit 7.
QString DisplayElements::elementDescription(DisplayElement element)
{
    // A segment's bit, and where it stands among the digit's segments, which go in bit order.
    if (isDigit(element.display))
        return QStringLiteral("Bit %1 of the mask, %2 of %3")
            .arg(element.index)
            .arg(element.index + 1)
            .arg(count(element.display));
    // Column 0 is the row value's most significant bit.
    return QStringLiteral("Bit %1 of row %2's value")
        .arg(kMatrixSize - 1 - columnOf(element.index))
        .arg(rowOf(element.index) + 1);
}

DisplayElements::DisplayElements(Main &window) : window(window) {}

bool DisplayElements::built() const
{
    // The last shape the opening builds.
    return window.elementShape(quillet::Display::Matrix, count(quillet::Display::Matrix) - 1) != nullptr;
}

bool DisplayElements::isLit(DisplayElement element) const
{
    // The lit state comes from the window's current display state, not from the drawn shape.
    return quillet::isLit(elementOf(window.displayState(), element.display, element.index));
}

QPoint DisplayElements::centre(DisplayElement element) const
{
    return window.elementCentre(element.display, element.index);
}

const Shape &DisplayElements::shape(DisplayElement element) const
{
    // Dereferenced without a check: call this only once built() is true.
    return *window.elementShape(element.display, element.index);
}

QRectF DisplayElements::extent(DisplayElement element) const
{
    // The box around the turned shape with its border, which straddles the outline.
    const Shape &turned = shape(element);
    // A w by h box turned by an angle spans |w cos| + |h sin| across and |w sin| + |h cos| down; a
    // 100 by 14 bar with a 2.5 border, turned a quarter turn, spans about 16.5 across and 102.5
    // down.
    const auto [sine, cosine] = turnOf(turned.rotation);
    const double width = turned.width + turned.borderWidth;
    const double height = turned.height + turned.borderWidth;
    const double across = std::abs(width * cosine) + std::abs(height * sine);
    const double down = std::abs(width * sine) + std::abs(height * cosine);
    const QPointF middle = centre(element);
    return QRectF(middle.x() - across / 2, middle.y() - down / 2, across, down);
}

QRect DisplayElements::area(quillet::Display display) const
{
    // The layout's fixed place for the display, known even before any shape is built.
    const ControlSpec &place = layout::placeOf(display);
    return QRect(place.left, place.top, place.width, place.height);
}

QWidget *DisplayElements::maskField(quillet::Display display) const { return window.maskField(display); }

void DisplayElements::toggle(DisplayElement element)
{
    const QPoint at = centre(element);
    window.Event_MouseDown(at.x(), at.y());
}

DisplayElement DisplayElements::afterStep(DisplayElement element, Step step) const
{
    // The centres of all the display's elements are gathered afresh on every step, in index order,
    // so that elementAfterStep chooses among the current places; the result never leaves the
    // display.
    std::vector<ElementPlace> places;
    const int n = count(element.display);
    places.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QPoint at = centre({element.display, i});
        places.push_back({at.x(), at.y()});
    }
    return {element.display, elementAfterStep(places, element.index, step)};
}
