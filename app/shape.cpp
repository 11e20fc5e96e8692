// Drawing and hit-testing of the display shapes.
#include "app/shape.h"

#include "core/hittest.h"
#include "core/turn.h"

#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

std::array<double, 6> Shape::geometryKey() const
{
    const auto [cw, ch] = corner();
    return {width, height, rotation, borderWidth, cw, ch};
}

const Shape::Paths &Shape::paths() const
{
    const std::array<double, 6> key = geometryKey();
    if (!cached || cache.geometry != key) {
        // Clockwise on screen, since y grows downwards.
        const auto [sine, cosine] = quillet::turnOf(rotation);
        const QTransform turn(cosine, sine, -sine, cosine, 0, 0);
        const QRectF box(-width / 2, -height / 2, width, height);
        cache.outer = turn.map(outlineOf(box, borderWidth / 2));
        cache.inner = turn.map(outlineOf(box, -borderWidth / 2));
        cache.geometry = key;
        cached = true;
    }
    return cache;
}

namespace {

// A shape rendered once per look: its turned geometry, its colours and the screen's pixel ratio.
struct SpriteKey {
    std::array<double, 6> geometry;
    QRgb fill;
    QRgb border;
    qreal pixelRatio;
    auto operator<=>(const SpriteKey &) const = default;
};

// Qt's raster engine hands the copy of an image 96 rows tall or taller to worker threads and
// waits for them. For a sprite the hand-off costs far more than the copy itself, and the first
// one starts the threads while the window waits for its first paint: so a sprite is kept as
// bands of at most this many device pixel rows, each copied whole on this thread.
constexpr int kMostBandRows = 64;

struct Sprite {
    std::vector<QPixmap> bands; // top to bottom, each bandHeight points tall but the last
    int bandHeight = 0;         // a whole number of points, so every band lands on whole pixels
    QPoint topLeft;             // relative to the draw point, in points
};

// The displays need a handful of looks (bars, half bars, diagonals, points, dots, each lit or
// unlit); the bound only guards against a caller that keeps inventing new ones.
constexpr std::size_t kMostSprites = 256;

std::map<SpriteKey, Sprite> &sprites()
{
    static std::map<SpriteKey, Sprite> cache;
    return cache;
}

// Whole numbers of pixels, told without a libm call: the math library's rounding code lies
// pages away from anything else start-up runs, and every page read costs resident memory.
bool isWhole(qreal value)
{
    constexpr qreal kLargestExact = 1e15; // far beyond any screen, within int64
    return std::abs(value) < kLargestExact &&
           static_cast<qreal>(static_cast<std::int64_t>(value)) == value;
}

// `picture` has a whole number of device pixels per point.
Sprite cutIntoBands(const QPixmap &picture, QPoint topLeft)
{
    const int ratio = static_cast<int>(picture.devicePixelRatio());
    Sprite sprite{{}, std::max(1, kMostBandRows / ratio), topLeft};
    const int bandRows = sprite.bandHeight * ratio;
    for (int row = 0; row < picture.height(); row += bandRows) {
        QPixmap band =
            picture.copy(0, row, picture.width(), std::min(bandRows, picture.height() - row));
        band.setDevicePixelRatio(ratio);
        sprite.bands.push_back(band);
    }
    return sprite;
}

} // namespace

void Shape::draw(QPainter &painter, QPointF drawPoint) const
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform &device = painter.deviceTransform();
    const QPointF at = device.map(drawPoint);
    // A sprite is only the same picture where it lands on whole device pixels, unturned.
    const bool spriteFits = device.type() <= QTransform::TxScale && device.m11() == ratio &&
                            device.m22() == ratio && isWhole(at.x()) && isWhole(at.y()) &&
                            isWhole(ratio);
    if (!spriteFits) {
        const Paths &p = paths();
        painter.translate(drawPoint);
        painter.fillPath(p.outer, borderColor);
        painter.fillPath(p.inner, fillColor);
        painter.translate(-drawPoint);
        return;
    }
    // The outline is built only for a look that has no sprite yet: a handful per run.
    const SpriteKey key{geometryKey(), fillColor.rgba(), borderColor.rgba(), ratio};
    auto found = sprites().find(key);
    if (found == sprites().end()) {
        if (sprites().size() >= kMostSprites)
            sprites().clear();
        const Paths &p = paths();
        const QRect box = p.outer.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
        QPixmap pixmap(box.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter sprite(&pixmap);
        sprite.setRenderHint(QPainter::Antialiasing);
        sprite.translate(-box.topLeft());
        sprite.fillPath(p.outer, borderColor);
        sprite.fillPath(p.inner, fillColor);
        sprite.end();
        found = sprites().emplace(key, cutIntoBands(pixmap, box.topLeft())).first;
    }
    const Sprite &look = found->second;
    QPointF bandTopLeft = drawPoint + look.topLeft;
    for (const QPixmap &band : look.bands) {
        painter.drawPixmap(bandTopLeft, band);
        bandTopLeft.ry() += look.bandHeight;
    }
}

bool Shape::contains(QPointF offset) const
{
    return quillet::rotatedRectContains(width, height, rotation, offset.x(), offset.y());
}

QPainterPath RoundRectShape::outlineOf(const QRectF &box, double grow) const
{
    // Qt clamps radii to half the side, so a 15 corner on a 14 bar gives a fully round end,
    // grown or shrunk alike. A rounding moves with its edge, as an outline drawn with a pen of
    // the border's width would.
    QPainterPath path;
    path.addRoundedRect(box.adjusted(-grow, -grow, grow, grow),
                        std::max(0.0, cornerWidth / 2 + grow), std::max(0.0, cornerHeight / 2 + grow));
    return path;
}

void RoundRectShape::copyFrom(const Shape &other)
{
    *this = static_cast<const RoundRectShape &>(other);
}

QPainterPath OvalShape::outlineOf(const QRectF &box, double grow) const
{
    QPainterPath path;
    path.addEllipse(box.adjusted(-grow, -grow, grow, grow));
    return path;
}

void OvalShape::copyFrom(const Shape &other) { *this = static_cast<const OvalShape &>(other); }
