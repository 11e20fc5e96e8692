// A label that acts as a hyperlink: underlined under the pointer, opens its address when pressed
// or, once Tab has brought the focus to it, with Return.
#pragma once

#include <QLabel>
#include <QString>

#include <functional>

class QUrl;

class UrlLink : public QLabel {
    Q_OBJECT
public:
    explicit UrlLink(QWidget *parent = nullptr);

    // Shows `text`, remembers `url`, and narrows the label to the text's width so that the
    // blank space after the text takes no pointer or press.
    void Initialize(const QString &text, const QString &url);

    void Event_MouseEnter();
    void Event_MouseExit();
    // Opens Url in the default browser; false: the press is not consumed.
    bool Event_MouseDown(int x, int y);

    // The address a press opens.
    QString Url;

    // How an address reaches the browser; tests put a recorder here.
    static std::function<void(const QUrl &)> openUrl;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Return and keypad Enter open the address; every other key goes on to the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setUnderlined(bool underlined);
};
