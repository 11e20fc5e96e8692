// Small figures the timing harnesses share: a mean over repeated work and a median.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace timing {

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

} // namespace timing
