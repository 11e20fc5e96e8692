// Test fixtures: environment swaps and message capture.
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>

namespace testsupport {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char *name,
                                                     const std::optional<QByteArray> &value)
    : name(name)
{
    // The old value is taken before anything changes, and only if the variable is set; an unset
    // variable leaves previous empty, so the destructor removes it rather than restoring an empty
    // string.
    if (qEnvironmentVariableIsSet(name))
        previous = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (previous)
        qputenv(name, *previous);
    else
        qunsetenv(name);
}

// setHandler's result, the handler being replaced, becomes previous, so nested sinks restore in
// reverse order.
ScopedMessageSink::ScopedMessageSink(MessageSink::Handler handler)
    : previous(MessageSink::setHandler(std::move(handler)))
{}

ScopedMessageSink::~ScopedMessageSink()
{
    MessageSink::setHandler(std::move(previous));
}

// dir is declared before dataHome, so the folder exists before XDG_DATA_HOME points at it, and on
// destruction the variable is restored before the folder is removed.
TempDataHome::TempDataHome() : dataHome("XDG_DATA_HOME", dir.path().toLocal8Bit()) {}

QString TempDataHome::preferencesFile() const
{
    return QDir(dir.path()).filePath(QStringLiteral("Tovarin/Quillet.preferences"));
}

// messages is declared before sink, so the list exists before the handler that appends to it is
// installed and outlives its removal.
MessageRecorder::MessageRecorder() : sink([this](const QString &text) { messages << text; }) {}

QStringList &unexpectedMessages()
{
    // A function-local static, created on first use and kept for the whole run, so main's handler
    // and every test read the same list.
    static QStringList messages;
    return messages;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly replaces any earlier content; a short write or a failed flush returns false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace testsupport
