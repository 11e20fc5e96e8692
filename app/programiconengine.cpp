// A window icon whose pictures are decoded on first use.
#include "app/programiconengine.h"

#include "app/iconfile.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kIconSide = 48;

// The drawing that fits `size` best: the twice-size one for anything larger than the icon.
const QImage &pictureFor(const QSize &size)
{
    return iconfile::programIconFor(size.width() > kIconSide || size.height() > kIconSide ? 2 : 1);
}

} // namespace

QList<QSize> ProgramIconEngine::shippedSizes()
{
    QList<QSize> sizes;
    for (const qreal ratio : {1.0, 2.0}) {
        if (iconfile::hasPictureFor(ratio))
            sizes.append(QSize(kIconSide, kIconSide) * ratio);
    }
    return sizes;
}

ProgramIconEngine::ProgramIconEngine(QList<QSize> sizes) : sizes(std::move(sizes)) {}

QList<QSize> ProgramIconEngine::availableSizes(QIcon::Mode, QIcon::State) { return sizes; }

QSize ProgramIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // Never larger than asked for, like Qt's own engines.
    return sizes.isEmpty() ? QSize() : size;
}

QPixmap ProgramIconEngine::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    const QImage &picture = pictureFor(size);
    if (picture.isNull() || size.isEmpty())
        return {};
    QImage image = picture;
    image.setDevicePixelRatio(1); // a window-system icon counts device pixels
    if (image.size() != size)
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

void ProgramIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                              QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
}

QString ProgramIconEngine::key() const { return QStringLiteral("ProgramIconEngine"); }

QIconEngine *ProgramIconEngine::clone() const { return new ProgramIconEngine(sizes); }

bool ProgramIconEngine::isNull() { return sizes.isEmpty(); }
