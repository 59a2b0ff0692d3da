// Prints what the adapter costs beside a baseline that is measured in the same run. A missed goal is reported, and is
// no failure.
#include "benchmarks/Measure.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vantorix::benchmark {
namespace {

constexpr Result (*kMeasures[])() = {
    MeasureDecompress,
};

void PrintTable()
{
    std::printf("%-36s %10s %10s %-12s %6s %6s\n", "measure", "figure", "baseline", "unit", "ratio", "goal");
    for (const auto measure : kMeasures) {
        const Result result = measure();
        const double ratio = result.figure / result.baseline;
        std::printf("%-36s %10.1f %10.1f %-12s %6.2f %6.2f %s\n", result.name.c_str(), result.figure, result.baseline,
                    result.unit.c_str(), ratio, result.goal, ratio <= result.goal ? "met" : "MISSED");
    }
}

} // namespace
} // namespace vantorix::benchmark

int main()
try {
    vantorix::benchmark::PrintTable();
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return EXIT_FAILURE;
}
