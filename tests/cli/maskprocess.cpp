// Every run has a deadline, so that a hung program fails its test instead of the whole suite.
#include "tests/cli/maskprocess.h"

#include <QDir>
#include <QProcess>

namespace masktest {

// Child Qt programs find no display because DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are
// dropped; an empty dataHome falls back to the system temporary folder, and LC_ALL fixes the
// locale of messages.
QProcessEnvironment plainEnvironment(const QString &dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_DATA_HOME", dataHome.isEmpty() ? QDir::tempPath() : dataHome);
    env.insert("LC_ALL", "C.UTF-8");
    return env;
}

Finished runProgram(const QString &program, const QStringList &arguments, const QByteArray &input,
                    const QProcessEnvironment &env, const QString &outputFile)
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    // A start over 10 seconds, a run over 30 seconds or a crash all give the default Finished with
    // status -1 and no output.
    if (!process.waitForStarted(10000))
        return {};
    process.write(input);
    // Closing the write channel after the input lets a program that reads standard input see its
    // end instead of waiting until the deadline.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

Finished run(const QStringList &arguments, const QByteArray &input)
{
    return runProgram(QUILLET_MASK_BINARY, arguments, input);
}

Finished compileAndRun(const QString &compiler, const QStringList &arguments, const QString &binary)
{
    const Finished compiled = runProgram(compiler, arguments);
    // A refused compile, or one that failed with status -1, is returned as it is, so the
    // compiler's messages in err reach the test.
    if (compiled.status != 0)
        return compiled;
    return runProgram(binary, {});
}

} // namespace masktest
