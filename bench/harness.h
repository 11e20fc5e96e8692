// What the timing harnesses share: a mean over repeated work, a median, and an option's value.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace harness {

// The mean time of one call of `work(i)` over `iterations` calls, in microseconds.
template <typename Work> double meanMicros(int iterations, Work work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i)
        work(i);
    return timer.nsecsElapsed() / 1000.0 / iterations;
}

// The middle value (the upper one of an even count); 0 for none.
inline double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The value after `option` on the command line, or an empty text.
inline QString optionValue(int argc, char **argv, const char *option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], option) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

} // namespace harness
