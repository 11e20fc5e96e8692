// The real quillet-mask and the compilers and interpreters its output is for, run as a script
// would run them: shared by the process tests.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace masktest {

struct Finished {
    int status = -1;
    QByteArray out, err;
};

// The environment of a script on a server: no display, no Qt platform, a private data folder.
QProcessEnvironment plainEnvironment(const QString &dataHome);

Finished runProgram(const QString &program, const QStringList &arguments,
                    const QByteArray &input = {},
                    const QProcessEnvironment &env = plainEnvironment(QString()),
                    const QString &outputFile = {});

// This build's quillet-mask.
Finished run(const QStringList &arguments, const QByteArray &input = {});

// What a compiler made of the source: its messages when it refused it, or what the program it
// built printed.
Finished compileAndRun(const QString &compiler, const QStringList &arguments,
                       const QString &binary);

} // namespace masktest
