// Test fixtures: scoped environment and message-sink swaps, a private data folder, messages.
#pragma once

#include "app/messagesink.h"
#include "tests/support/qtprinters.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace testsupport {

// Sets an environment variable (or with std::nullopt removes it) for its lifetime and restores
// the old value (or its absence) afterwards, also when a failed ASSERT leaves the test early.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char *name, const std::optional<QByteArray> &value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable &) = delete;
    ScopedEnvironmentVariable &operator=(const ScopedEnvironmentVariable &) = delete;

private:
    const char *name;
    std::optional<QByteArray> previous;
};

// Installs a message handler for its lifetime and puts the previous one back afterwards.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink::Handler handler);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink &) = delete;
    ScopedMessageSink &operator=(const ScopedMessageSink &) = delete;

private:
    MessageSink::Handler previous;
};

// Points XDG_DATA_HOME at a fresh empty folder for its lifetime.
class TempDataHome {
public:
    TempDataHome();

    QString path() const { return dir.path(); }
    // <data home>/Tovarin/Quillet.preferences
    QString preferencesFile() const;

private:
    QTemporaryDir dir;
    ScopedEnvironmentVariable dataHome;
};

// Collects what the preferences store would show in message boxes, for its lifetime.
class MessageRecorder {
public:
    MessageRecorder();

    QStringList messages;

private:
    ScopedMessageSink sink;
};

// Every message shown since the test program started and no recorder was installed.
QStringList &unexpectedMessages();

// Writes `bytes` as the whole file at `path`; false when any of it could not be written.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace testsupport
