// Radio buttons side by side, built from a line-feed separated list of captions.
#pragma once

#include <QWidget>

class QButtonGroup;

class RadioGroup : public QWidget {
    Q_OBJECT
public:
    RadioGroup(const QString &items, QWidget *parent = nullptr);

    int selectedIndex() const;
    // Selects without reporting a change; an index the group lacks is ignored.
    void setSelectedIndex(int index);
    int count() const;

signals:
    // The user picked another item (mouse or keyboard).
    void selectionChanged(int index);

private:
    QButtonGroup *buttons;
    int lastReported = 0;
};
