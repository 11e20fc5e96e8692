// The standard dialogs: Qt's file dialogs (the desktop's own where a platform theme offers them)
// and a message box with Save, Discard and Cancel, as desktop programs ask.
#include "ui/filechoice.h"

#include <QByteArray>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QStringList>

#include <utility>

namespace filechoice {

namespace {

FileAsker installedFileAsker;
UnsavedAsker installedUnsavedAsker;

// Every format Qt's readers know, which is every format the frames can be opened from.
QString openFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures and animations (%1);;All files (*)").arg(patterns.join(' '));
}

QString dialogFile(QWidget *parent, Purpose purpose, const QString &suggested)
{
    if (purpose == Purpose::Open)
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open frames"), suggested,
                                            openFilter());
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save frames as GIF"), suggested,
                                        QStringLiteral("GIF animations (*.gif)"));
}

Unsaved messageBox(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Unsaved frames"), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Unsaved::Save;
    case QMessageBox::Discard:
        return Unsaved::Discard;
    default:
        return Unsaved::Cancel;
    }
}

} // namespace

QString askFile(QWidget *parent, Purpose purpose, const QString &suggested)
{
    return installedFileAsker ? installedFileAsker(parent, purpose, suggested)
                              : dialogFile(parent, purpose, suggested);
}

FileAsker setFileAsker(FileAsker asker)
{
    return std::exchange(installedFileAsker, std::move(asker));
}

Unsaved askUnsaved(QWidget *parent, const QString &question)
{
    return installedUnsavedAsker ? installedUnsavedAsker(parent, question)
                                 : messageBox(parent, question);
}

UnsavedAsker setUnsavedAsker(UnsavedAsker asker)
{
    return std::exchange(installedUnsavedAsker, std::move(asker));
}

} // namespace filechoice
