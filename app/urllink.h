// STUB: the link label.
#pragma once
#include <QLabel>
class UrlLink : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString Url;
};
