// The Qt module's entry points, looked up by name when the program loads it.
#include "cli/qtmodule.h"
#include "cli/prefixedstderr.h"
#include "cli/storedmasksreader.h"
#include "picture/picturereader.h"

#include "quilletconfig.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

// Qt's own warnings (a damaged picture, a missing plugin) reach the user as the program's, every
// line of them.
void prefixedMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    const std::string lines = maskcli::prefixedLines(text.toStdString());
    std::fwrite(lines.data(), 1, lines.size(), stderr);
}

} // namespace

extern "C" {

const char *quilletMaskModuleVersion()
{
    return quillet::config::kVersion;
}

void quilletMaskReadFrames(const picture::PictureRequest &request, picture::FrameSink &sink,
                           std::string &error)
{
    qInstallMessageHandler(prefixedMessage);
    const maskcli::PrefixedStandardError libraries;
    picture::readFrames(request, sink, error);
}

void quilletMaskReadStoredMasks(maskcli::StoredMasks &stored)
{
    qInstallMessageHandler(prefixedMessage);
    maskcli::readStoredMasks(stored);
}

} // extern "C"
