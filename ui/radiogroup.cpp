// The radio group reports only real changes made by the user, not programmatic ones.
#include "ui/radiogroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &items, QWidget *parent)
    : QWidget(parent), buttons(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    int id = 0;
    for (const QString &caption : items.split(QLatin1Char('\n'))) {
        auto *button = new QRadioButton(caption, this);
        buttons->addButton(button, id++);
        row->addWidget(button);
    }
    // Where each stands among them, which a screen reader does not say of radio buttons itself.
    const QList<QAbstractButton *> all = buttons->buttons();
    for (QAbstractButton *button : all)
        button->setAccessibleDescription(
            QStringLiteral("%1 of %2").arg(buttons->id(button) + 1).arg(all.size()));
    buttons->button(0)->setChecked(true);
    connect(buttons, &QButtonGroup::idClicked, this, [this](int index) {
        if (index == lastReported)
            return;
        lastReported = index;
        emit selectionChanged(index);
    });
}

int RadioGroup::selectedIndex() const { return buttons->checkedId(); }

void RadioGroup::setSelectedIndex(int index)
{
    if (QAbstractButton *button = buttons->button(index)) {
        button->setChecked(true);
        lastReported = index;
    }
}

int RadioGroup::count() const { return static_cast<int>(buttons->buttons().size()); }
