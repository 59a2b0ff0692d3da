#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantorix::benchmark {

// One row of the table: what something costs the adapter, and what it costs to do the bare minimum.
struct Result {
    enum class Limits { Ratio, Figure };

    std::string name;
    std::string unit;
    double figure = 0;
    double baseline = 0;
    double goal = 0; // The most that figure / baseline should be, or the figure itself.
    Limits limits = Limits::Ratio;
};

using Results = std::vector<Result>;

inline void Require(bool condition, const char* failure)
{
    if (!condition)
        throw std::runtime_error(failure);
}

struct Costs {
    double figure = 0;
    double baseline = 0;
};

// Does step number `step` of a piece of work. The steps come in order, and again from 0 in every round.
using Step = std::function<void(int step)>;

// The mean time of a step in microseconds, for both sides. They take turns at every step, so that both meet the same
// machine, and each step counts with its fastest round, because whatever else runs can only add to a time.
Costs Compare(const Step& subject, const Step& baseline, int steps, int rounds);

// The measures. Main.cpp lists them.
Results MeasureDecompress();
Results MeasureParallelDecompress();
Results MeasureCameraHead();
Results MeasureXml();
Results MeasureLogin();
Results MeasureSessions();

} // namespace vantorix::benchmark
