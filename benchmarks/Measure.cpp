/*
 * Times two pieces of work against each other. Compare gives each side a Stopwatch, whose Run
 * keeps the shortest time of each step, and takes the means once all rounds are over.
 */
#include "benchmarks/Measure.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>
#include <vector>

namespace vantorix::benchmark {
namespace {

class Stopwatch {
public:
    // The largest double gives way to the first time measured, so times of 5, 3 and 4 leave 3.
    Stopwatch(const Step& work, int steps) : m_work(work), m_fastest(steps, std::numeric_limits<double>::max()) {}

    void Run(int step)
    {
        const auto start = std::chrono::steady_clock::now();
        m_work(step);
        const std::chrono::duration<double, std::micro> time = std::chrono::steady_clock::now() - start;
        m_fastest[step] = std::min(m_fastest[step], time.count());
    }

    // Needs at least one step, since 0.0 / 0 is NaN.
    double Mean() const { return std::accumulate(m_fastest.begin(), m_fastest.end(), 0.0) / m_fastest.size(); }

private:
    // A reference, so the Step must outlive the Stopwatch.
    const Step& m_work;
    std::vector<double> m_fastest;
};

} // namespace

Costs Compare(const Step& subject, const Step& baseline, int steps, int rounds)
{
    Stopwatch sides[] = {{subject, steps}, {baseline, steps}};
    for (int round = 0; round < rounds; ++round) {
        // The second of the two finds the input in the cache and the branches learnt, so they swap places.
        const int first = round % 2;
        for (int step = 0; step < steps; ++step) {
            sides[first].Run(step);
            sides[1 - first].Run(step);
        }
    }
    return {sides[0].Mean(), sides[1].Mean()};
}

} // namespace vantorix::benchmark
