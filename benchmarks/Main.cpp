// Prints what the adapter costs beside a baseline that is measured in the same run. A missed goal is reported, and is
// no failure. The top of each measure's file says what its two sides include.
#include "benchmarks/DeviceFarm.h"
#include "benchmarks/Measure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <span>
#include <string_view>
#include <unistd.h>

namespace vantorix::benchmark {
namespace {

struct Measure {
    std::string_view name;
    Results (*run)();
};

constexpr Measure kMeasures[] = {
    {"decompress", MeasureDecompress}, {"threads", MeasureParallelDecompress},
    {"ptz", MeasureCameraHead},        {"xml", MeasureXml},
    {"login", MeasureLogin},           {"sessions", MeasureSessions},
};

std::vector<Measure> Choose(std::span<char*> names)
{
    if (names.empty())
        return {std::begin(kMeasures), std::end(kMeasures)};
    std::vector<Measure> chosen;
    for (const std::string_view name : names) {
        const Measure* measure = std::ranges::find(kMeasures, name, &Measure::name);
        Require(measure != std::end(kMeasures), "The measures are: decompress threads ptz xml login sessions");
        chosen.push_back(*measure);
    }
    return chosen;
}

// The adapter prints the public half of every login key to the standard output, so the table takes that over.
std::FILE* TakeStandardOutput()
{
    std::FILE* table = fdopen(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0), "w");
    Require(table && std::freopen("/dev/null", "w", stdout), "Cannot take over the standard output");
    std::setvbuf(table, nullptr, _IOLBF, 0);
    return table;
}

void PrintRow(std::FILE* table, const Result& result)
{
    const double ratio = result.figure / result.baseline;
    const bool limitsRatio = result.limits == Result::Limits::Ratio;
    std::fprintf(table, "%-34s %9.2f %9.2f  %-11s ", result.name.c_str(), result.figure, result.baseline,
                 result.unit.c_str());
    if (result.baseline > 0)
        std::fprintf(table, "%6.2f", ratio);
    else
        std::fprintf(table, "%6s", "-");
    std::fprintf(table, "  %-6s <= %-4g %s\n", limitsRatio ? "ratio" : "figure", result.goal,
                 (limitsRatio ? ratio : result.figure) <= result.goal ? "met" : "MISSED");
}

void PrintTable(const std::vector<Measure>& measures)
{
    std::FILE* table = TakeStandardOutput();
    std::fprintf(table, "%-34s %9s %9s  %-11s %6s  %s\n", "measure", "figure", "baseline", "unit", "ratio", "goal");
    for (const Measure& measure : measures) {
        for (const Result& result : measure.run())
            PrintRow(table, result);
    }
}

} // namespace
} // namespace vantorix::benchmark

int main(int argc, char* argv[])
try {
    using namespace vantorix::benchmark;
    if (argc == 3 && std::string_view(argv[1]) == DeviceFarm::kOption)
        DeviceFarm::Serve(std::stoi(argv[2]));
    else
        PrintTable(Choose({argv + 1, argv + argc}));
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return EXIT_FAILURE;
}
