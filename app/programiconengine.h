// The program's window icon, read from its files only when a window system first asks for it.
#pragma once

#include <QIconEngine>

// Offers the sizes of the icon files that ship with the program without reading them; the
// pictures themselves come from iconfile's one-time load, so the About window and the window
// icon share them. Where no window system asks (offscreen, or a desktop that takes the icon
// from the launcher), start-up never decodes a picture for it.
class ProgramIconEngine : public QIconEngine {
public:
    // The sizes of the icon files found now; an empty list makes a null icon.
    static QList<QSize> shippedSizes();

    explicit ProgramIconEngine(QList<QSize> sizes);

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool isNull() override;

private:
    QList<QSize> sizes;
};
