#pragma once

#include <functional>
#include <string>

namespace vantorix::benchmark {

// One row of the table: what something costs the adapter, and what it costs to do the bare minimum.
struct Result {
    std::string name;
    std::string unit;
    double figure = 0;
    double baseline = 0;
    double goal = 0; // The most that figure / baseline should be.
};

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
Result MeasureDecompress();

} // namespace vantorix::benchmark
