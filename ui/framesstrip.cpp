// The strip lays out its controls with Qt's layouts (their sizes follow the desktop's font), in
// the window's Tab order after its own controls, and tells the window what the user chose.
#include "ui/framesstrip.h"

#include "app/widgetcolours.h"
#include "core/animation.h"
#include "ui/framecommands.h"
#include "ui/framethumbnails.h"
#include "ui/main.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr int kMargin = 6;
constexpr int kSpacing = 4;
constexpr int kGroupGap = 12;       // between the groups of buttons
constexpr int kCaptionPadding = 16; // a button's room around its caption, both sides

QString tooltipOf(const FrameCommandSpec &spec)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(spec.name),
                                         QKeySequence(spec.key).toString(QKeySequence::NativeText));
}

// The commands before which the row leaves a gap: frames made and removed, frames moved, the
// frame chosen, playing.
bool startsGroup(FrameCommand command)
{
    return command == FrameCommand::MoveEarlier || command == FrameCommand::Previous ||
           command == FrameCommand::Play;
}

} // namespace

FramesStrip::FramesStrip(Main &window) : QWidget(&window), window(window)
{
    setAccessibleName(QStringLiteral("Frames strip"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kSpacing);
    auto *row = new QHBoxLayout;
    row->setSpacing(kSpacing);
    addButtons(row);
    row->addStretch(1);
    addDelay(row);
    column->addLayout(row);
    addList(column);

    // After the window's last control in the Tab order, in the order shown.
    QWidget *previous = window.nextInFocusChain();
    while (previous->nextInFocusChain() != &window && previous->nextInFocusChain() != this &&
           !isAncestorOf(previous->nextInFocusChain()))
        previous = previous->nextInFocusChain();
    for (const auto &[command, button] : buttons) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    QWidget::setTabOrder(previous, delay);
    QWidget::setTabOrder(delay, list);
}

void FramesStrip::addButtons(QHBoxLayout *row)
{
    for (const FrameCommandSpec &spec : kFrameCommands) {
        if (!spec.caption)
            continue;
        if (startsGroup(spec.command))
            row->addSpacing(kGroupGap);
        auto *button = new QPushButton(QString::fromUtf8(spec.caption), this);
        button->setAccessibleName(QString::fromUtf8(spec.name));
        button->setToolTip(tooltipOf(spec));
        button->setAutoDefault(false);
        // The style asks 80 pixels of every push button; with a large desktop font the row
        // gives the buttons less, down to their captions' own width, rather than overflow.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) +
                                kCaptionPadding);
        const FrameCommand command = spec.command;
        button->setCheckable(command == FrameCommand::Play); // pressed while playing
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (!syncing)
                window.DoFrameCommand(command);
        });
        row->addWidget(button);
        buttons.emplace_back(command, button);
    }
}

void FramesStrip::addDelay(QHBoxLayout *row)
{
    delay = new QSpinBox(this);
    delay->setRange(quillet::kShortestFrameDelayMs, quillet::kLongestFrameDelayMs);
    delay->setSingleStep(10);
    delay->setSuffix(QStringLiteral(" ms"));
    delay->setAccelerated(true);
    delay->setKeyboardTracking(false); // a typed delay counts once it is whole
    delay->setAccessibleName(QStringLiteral("Frame delay"));
    delay->setToolTip(QStringLiteral("How long the current frame is shown, in milliseconds"));
    auto *label = new QLabel(QStringLiteral("Delay:"), this);
    label->setBuddy(delay);
    setTextColour(label, labelColour(palette()));
    connect(delay, &QSpinBox::valueChanged, this, [this](int value) {
        if (!syncing)
            window.SetFrameDelay(value);
    });
    row->addWidget(label);
    row->addWidget(delay);
}

void FramesStrip::addList(QVBoxLayout *column)
{
    list = new QListView(this);
    model = new FramesModel(window.frames(), list);
    list->setModel(model);
    list->setItemDelegate(new FrameThumbnailDelegate(list));
    list->setAccessibleName(QStringLiteral("Frames"));
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(false);
    list->setUniformItemSizes(true); // ten thousand frames lay out as fast as one
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the height never jumps
    const QSize item = list->itemDelegate()->sizeHint(QStyleOptionViewItem(), model->index(0));
    list->setFixedHeight(item.height() + list->horizontalScrollBar()->sizeHint().height() +
                         2 * list->frameWidth());
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!syncing && current.isValid())
                    window.SelectFrame(std::size_t(current.row()));
            });
    column->addWidget(list);
}

void FramesStrip::sync(Change change)
{
    const quillet::Animation &frames = window.frames();
    // A matrix edit changes the current frame's picture and nothing else the strip shows.
    if (change == Change::CurrentFrame && model->rowCount() == int(frames.count())) {
        model->changed(int(frames.current()));
        return;
    }
    syncing = true;
    if (model->rowCount() != int(frames.count()))
        model->reset();
    else
        model->changed();
    const QModelIndex current = model->index(int(frames.current()));
    list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(current);
    {
        const QSignalBlocker quiet(delay);
        delay->setValue(frames.currentFrame().delay);
    }
    playButton()->setChecked(window.isPlaying());
    syncing = false;
}

void FramesStrip::focusList()
{
    list->setFocus(Qt::ShortcutFocusReason);
}

QAbstractButton *FramesStrip::playButton() const
{
    for (const auto &[command, button] : buttons)
        if (command == FrameCommand::Play)
            return button;
    return nullptr;
}

void FramesStrip::paintEvent(QPaintEvent *)
{
    // A line along the top parts the strip from the status bar above it.
    QPainter painter(this);
    painter.setPen(outlineColour(palette()));
    painter.drawLine(0, 0, width() - 1, 0);
}
