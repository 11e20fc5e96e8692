// Fixtures for tests that run against the real App: a private data folder, captured messages.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Points XDG_DATA_HOME at a fresh empty folder for its lifetime.
class TempDataHome {
public:
    TempDataHome();
    ~TempDataHome();
    TempDataHome(const TempDataHome &) = delete;
    TempDataHome &operator=(const TempDataHome &) = delete;

    QString path() const { return dir.path(); }
    // <data home>/Tovarin/Quillet.preferences
    QString preferencesFile() const;

private:
    QTemporaryDir dir;
    QByteArray previous;
};

// Collects what the preferences store would show in message boxes.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList messages;
};

// Every message shown since the test program started and no recorder was installed.
QStringList &unexpectedMessages();

} // namespace testsupport
