// Thumbnails are drawn on demand for the items in view, so ten thousand frames cost the view
// nothing more than one: no picture is kept per frame.
#include "ui/framethumbnails.h"

#include "app/app.h"
#include "app/widgetcolours.h"
#include "core/animation.h"

#include <QApplication>
#include <QPainter>

using quillet::Animation;

namespace {

// Each dot's pitch and size, and the room around the picture, in pixels.
constexpr int kDotPitch = 6;
constexpr double kDotDiameter = 4.5;
constexpr double kDotOutline = 0.75;
constexpr int kPicture = quillet::kMatrixSize * kDotPitch;
constexpr int kMargin = 5;

} // namespace

FramesModel::FramesModel(const Animation &animation, QObject *parent)
    : QAbstractListModel(parent), frames(animation), rows(int(animation.count()))
{}

int FramesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows;
}

QVariant FramesModel::data(const QModelIndex &index, int role) const
{
    // Both counts are checked: between a change of the animation and reset(), the view may still
    // ask for a row the animation no longer has.
    if (!index.isValid() || index.row() >= rows || index.row() >= int(frames.count()))
        return {};
    const int number = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QStringLiteral("Frame %1").arg(number);
    case Qt::ToolTipRole:
        // For the third row with a 100 ms delay this reads "Frame 3, 100 ms".
        return QStringLiteral("Frame %1, %2 ms")
            .arg(number)
            .arg(frames.frames()[index.row()].delay);
    default:
        return {};
    }
}

void FramesModel::reset()
{
    // Bracketing the new count with begin and end makes the view drop its items and read
    // rowCount() again.
    beginResetModel();
    rows = int(frames.count());
    endResetModel();
}

void FramesModel::changed()
{
    // With no rows, index(rows - 1) would be index(-1), an invalid index, so nothing is emitted.
    if (rows > 0)
        emit dataChanged(index(0), index(rows - 1));
}

void FramesModel::changed(int row)
{
    emit dataChanged(index(row), index(row));
}

void FrameThumbnailDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // Anything other than a FramesModel, or a row past the animation's end, draws nothing.
    const auto *model = qobject_cast<const FramesModel *>(index.model());
    if (!model || index.row() >= int(model->animation().count()))
        return;
    const quillet::Frame &frame = model->animation().frames()[index.row()];

    // The style still draws the item's background and selection highlight, but without its "Frame
    // N" text.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear(); // the number is drawn below the picture instead
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect box = option.rect;
    // The picture is centred across the item and sits kMargin below its top; an item 58 pixels
    // wide with a 48-pixel picture leaves 5 pixels on each side.
    const QPointF origin(box.left() + (box.width() - kPicture) / 2.0, box.top() + kMargin);
    const App &app = *App::instance();
    painter->setPen(QPen(outlineColour(option.palette), kDotOutline));
    for (int r = 0; r < quillet::kMatrixSize; ++r) {
        for (int c = 0; c < quillet::kMatrixSize; ++c) {
            // Column 0 reads the row's highest bit, kMatrixSize - 1, so the row's most significant
            // bit is its leftmost dot.
            const bool lit = (frame.rows[r] >> (quillet::kMatrixSize - 1 - c)) & 1;
            painter->setBrush(lit ? app.cSelected : app.cDefault);
            // Centres sit half a pitch in: column 0 is 3 pixels from the origin, column 1 is 9.
            const QPointF centre = origin + QPointF((c + 0.5) * kDotPitch, (r + 0.5) * kDotPitch);
            painter->drawEllipse(centre, kDotDiameter / 2, kDotDiameter / 2);
        }
    }
    const bool selected = option.state & QStyle::State_Selected;
    // The number follows the selection's colours so it stays readable on the highlight.
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect numberBox(box.left(), box.top() + kMargin + kPicture, box.width(),
                          box.height() - kMargin - kPicture);
    painter->drawText(numberBox, Qt::AlignCenter, QString::number(index.row() + 1));
    painter->restore();
}

QSize FrameThumbnailDelegate::sizeHint(const QStyleOptionViewItem &option,
                                       const QModelIndex &) const
{
    // Five digits side by side, the most a number here has, or the picture, whichever is wider.
    const int numberWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("00000"));
    // No size depends on the index, so every item is the same size, which is what the list's
    // uniform item sizes assume.
    return QSize(std::max(kPicture, numberWidth) + 2 * kMargin,
                 kMargin + kPicture + option.fontMetrics.height() + kMargin);
}
