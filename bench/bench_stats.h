// The benchmark's statistics over a run's samples.
#pragma once

#include <QString>

#include <algorithm>
#include <vector>

namespace BenchStats {

// One line of the report: the program's figure, the one it is held against
// (a baseline's or a fixed limit) and the largest ratio allowed (0: shown only).
struct TFigure {
    QString name;
    QString unit;
    double program = 0;
    double baseline = 0;
    double goal = 0;
    QString note;
};

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The sample nearest to the quantile `q` (0 the smallest, 1 the largest).
inline double Percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

} // namespace BenchStats
