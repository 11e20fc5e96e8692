// Test fixtures: environment swaps and message capture.
#include "testsupport.h"

#include "messagesink.h"

#include <QDir>

namespace testsupport {

TempDataHome::TempDataHome() : previous(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
}

TempDataHome::~TempDataHome() { qputenv("XDG_DATA_HOME", previous); }

QString TempDataHome::preferencesFile() const
{
    return QDir(dir.path()).filePath(QStringLiteral("Tovarin/Quillet.preferences"));
}

MessageRecorder::MessageRecorder()
{
    MessageSink::setHandler([this](const QString &text) { messages << text; });
}

MessageRecorder::~MessageRecorder()
{
    MessageSink::setHandler([](const QString &text) { unexpectedMessages() << text; });
}

QStringList &unexpectedMessages()
{
    static QStringList messages;
    return messages;
}

} // namespace testsupport
