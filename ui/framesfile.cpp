// Pictures are read with the picture reader quillet-mask's image uses, cut into 8x8 modules by
// the same rule, so a file opens here as `quillet-mask image` prints it. GIFs are written by the
// GIF module, loaded on the first save, and reach the disk through QSaveFile: a failed or killed
// save leaves the file as it was.
#include "ui/framesfile.h"

#include "core/picturemodules.h"
#include "giffile/gifencoder.h"
#include "giffile/gifmodule.h"
#include "picture/picturereader.h"
#include "ui/filechoice.h"
#include "ui/main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

using namespace quillet;

namespace {

constexpr char kGifSuffix[] = "gif";

// Every module of every frame becomes a frame.
class ModuleFrames : public picture::FrameSink {
public:
    ModuleFrames() : modules({}, limits()) {}

    bool size(int width, int height) override { return modules.acceptsSize(width, height); }
    bool frame(int width, int height, std::span<const Rgba> pixels, int delayMs) override
    {
        return modules.addFrame(width, height, pixels, delayMs);
    }

    // Each module of a picture's frame keeps that frame's delay.
    std::vector<Frame> frames() const
    {
        std::vector<Frame> frames;
        for (std::size_t f = 0; f < modules.frames().size(); ++f)
            for (const MatrixRows &rows : modules.frames()[f])
                frames.push_back({rows, clampedDelay(modules.delays()[f])});
        return frames;
    }

    PictureModules modules;

private:
    // No more frames than an animation holds, whether they come as frames or as modules.
    static PictureLimits limits()
    {
        PictureLimits limits;
        limits.mostFrames = kMostFrames;
        limits.mostModules = kMostFrames;
        return limits;
    }
};

QString nameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Why the picture's frames were refused, for the status line.
QString refusal(const QString &path, const PictureModules &modules)
{
    using Problem = PictureModules::Problem;
    const QString size =
        QStringLiteral("%1 x %2 pixels").arg(modules.problemWidth()).arg(modules.problemHeight());
    const QString name = nameOf(path);
    switch (modules.problem()) {
    case Problem::NotModules:
    case Problem::NotSquare: // with scale, which the editor does not use
    case Problem::NotScalable:
        return QStringLiteral("Cannot open %1: it is %2, and both sides must be multiples of 8 "
                              "to make 8x8 frames of it.")
            .arg(name, size);
    case Problem::SizeChanged:
        return QStringLiteral("Cannot open %1: its frames are not all one size.").arg(name);
    case Problem::SideTooLarge:
    case Problem::FrameTooLarge:
        return QStringLiteral("Cannot open %1: it is %2, larger than a picture may be.")
            .arg(name, size);
    case Problem::TooManyFrames:
    case Problem::TooManyModules:
        return QStringLiteral("Cannot open %1: it makes more than %2 frames, the most an "
                              "animation holds.")
            .arg(name)
            .arg(kMostFrames);
    case Problem::None:
        break;
    }
    return {};
}

} // namespace

FramesFile::FramesFile(Main &window) : QObject(&window), window(window) {}

bool FramesFile::hasUnsavedFrames() const
{
    const Animation &frames = window.frames();
    return fileFrames ? frames.frames() != *fileFrames : !frames.isPlain();
}

bool FramesFile::mayReplaceFrames()
{
    if (!hasUnsavedFrames())
        return true;
    const QString question =
        gifPath.isEmpty()
            ? QStringLiteral("The frames have not been saved. Save them before they are replaced?")
            : QStringLiteral("The frames have changed since %1 was saved. Save them before they "
                             "are replaced?")
                  .arg(nameOf(gifPath));
    switch (filechoice::askUnsaved(&window, question)) {
    case filechoice::Unsaved::Save:
        save();
        return !hasUnsavedFrames(); // saved, neither cancelled nor failed
    case filechoice::Unsaved::Discard:
        return true;
    case filechoice::Unsaved::Cancel:
        break;
    }
    return false;
}

void FramesFile::open()
{
    if (!mayReplaceFrames())
        return;
    const QString path = filechoice::askFile(&window, filechoice::Purpose::Open, lastFile);
    if (path.isEmpty())
        return;
    ModuleFrames sink;
    std::string error;
    picture::readFrames({QFile::encodeName(path).toStdString(), std::nullopt}, sink, error);
    if (sink.modules.problem() != PictureModules::Problem::None) {
        window.showStatus(refusal(path, sink.modules));
        return;
    }
    if (!error.empty()) {
        window.showStatus(
            QStringLiteral("Cannot open %1: %2").arg(nameOf(path), QString::fromStdString(error)));
        return;
    }
    std::vector<Frame> frames = sink.frames();
    if (frames.empty()) { // a reader that found nothing to read said nothing either
        window.showStatus(QStringLiteral("Cannot open %1: it holds no picture.").arg(nameOf(path)));
        return;
    }
    fileFrames = frames;
    lastFile = path;
    // Saving goes back to the file only when it is a GIF: another format is not overwritten.
    gifPath =
        QFileInfo(path).suffix().compare(kGifSuffix, Qt::CaseInsensitive) == 0 ? path : QString();
    window.ReplaceFrames(std::move(frames));
    const std::size_t count = window.frames().count();
    window.TellFrames(QStringLiteral("Opened %1: %2 %3, frame 1 of %2")
                          .arg(nameOf(path))
                          .arg(count)
                          .arg(count == 1 ? QStringLiteral("frame") : QStringLiteral("frames")));
}

void FramesFile::save()
{
    if (gifPath.isEmpty())
        saveAs();
    else
        saveTo(gifPath);
}

void FramesFile::saveAs()
{
    QString suggested = lastFile;
    if (!suggested.isEmpty())
        suggested = QFileInfo(suggested).dir().filePath(QFileInfo(suggested).completeBaseName() +
                                                        "." + kGifSuffix);
    QString path = filechoice::askFile(&window, filechoice::Purpose::Save, suggested);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(kGifSuffix, Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".") + kGifSuffix;
    saveTo(path);
}

bool FramesFile::saveTo(const QString &path)
{
    const QString name = nameOf(path);
    const auto cannot = [this, &name](const QString &why) {
        window.showStatus(QStringLiteral("Cannot save %1: %2").arg(name, why));
        return false;
    };
    std::string error;
    const auto encode = giffile::loadGifModule(error);
    if (!encode)
        return cannot(QString::fromStdString(error));
    const std::vector<Frame> &frames = window.frames().frames();
    std::string gif;
    if (!(*encode)(frames.data(), frames.size(), gif, error))
        return cannot(QString::fromStdString(error));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannot(file.errorString());
    if (file.write(gif.data(), qint64(gif.size())) != qint64(gif.size()) || !file.commit())
        return cannot(file.errorString());

    fileFrames = frames;
    gifPath = lastFile = path;
    // A GIF keeps hundredths of a second, and viewers (this editor too) play one hundredth as
    // a tenth: the delays it cannot give back are told.
    int changed = 0;
    for (const Frame &frame : frames)
        changed += picture::playedDelayMs(giffile::gifDelayOf(frame.delay) * 10) != frame.delay;
    QString news =
        QStringLiteral("Saved %1 %2 to %3.")
            .arg(frames.size())
            .arg(frames.size() == 1 ? QStringLiteral("frame") : QStringLiteral("frames"), name);
    if (changed > 0)
        news += QStringLiteral(" %1 of the delays will read back otherwise: a GIF keeps "
                               "hundredths of a second, and plays 10 ms as 100 ms.")
                    .arg(changed);
    window.showStatus(news);
    return true;
}
