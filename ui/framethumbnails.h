// The frames as a list for the strip: a model whose items are named "Frame N", and a delegate
// that draws each as a small picture of its matrix with its number under it.
#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace quillet {
class Animation;
}

// Reads the animation it is given, which must outlive it; told of changes by reset() (the
// frames were added, removed or replaced) and changed() (their dots or delays).
class FramesModel : public QAbstractListModel {
    Q_OBJECT
public:
    FramesModel(const quillet::Animation &animation, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const quillet::Animation &animation() const { return frames; }
    void reset();
    // Every frame, or one, may look different.
    void changed();
    void changed(int row);

private:
    const quillet::Animation &frames;
    int rows = 0; // as last told to the view
};

class FrameThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
