// A benchmark that starts itself again as a child in another mode, to time a fresh process from
// its start to its first paint: the child prints the moment it painted (microseconds since the
// epoch) and its resident kilobytes, and the parent reads them.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>

#include "bench/harness.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace childstartup {

inline qint64 nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

struct Sample {
    double ms = 0;    // from the parent starting the child to the child's first paint
    double rssMb = 0; // the child's resident memory then
};

// One child run in `mode`, with `dataHome` as its data folder; nothing when it did not answer.
inline std::optional<Sample> sample(const QString &mode, const QString &dataHome, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    child.setProcessEnvironment(env);
    const qint64 started = nowMicros();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(timeoutMs))
        return std::nullopt;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return std::nullopt;
    return Sample{(fields[0].toLongLong() - started) / 1000.0, fields[1].toLongLong() / 1024.0};
}

// Medians of `runs` children for each case (its mode and its data folder). The cases take turns,
// so that a burst of load elsewhere hits them alike. All zero when a child did not answer.
inline std::vector<Sample> medians(const std::vector<std::pair<QString, QString>> &cases, int runs,
                                   int timeoutMs)
{
    std::vector<std::vector<double>> ms(cases.size()), rss(cases.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t c = 0; c < cases.size(); ++c) {
            const auto s = sample(cases[c].first, cases[c].second, timeoutMs);
            if (!s)
                return std::vector<Sample>(cases.size());
            ms[c].push_back(s->ms);
            rss[c].push_back(s->rssMb);
        }
    }
    std::vector<Sample> result;
    for (std::size_t c = 0; c < cases.size(); ++c)
        result.push_back({harness::medianOf(ms[c]), harness::medianOf(rss[c])});
    return result;
}

} // namespace childstartup
