/*
 * Gathers the figures that a benchmark reports and prints them below its timings. The report
 * functions format each figure into a shared list. The library then calls ReportRuns, which prints
 * the list and empties it, so a figure has to be reported before its benchmark's runs are.
 */
#include "benchmarks/support/figures.h"

#include "engine/util/strutil.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Figure {
    std::string what;
    std::string result;
};

std::vector<Figure> figures;

// The library calls a benchmark several times to find an iteration count; the last call's figure stands.
void keep_figure(std::string_view what, double value, std::string_view unit, const std::string& verdict)
{
    // Names are compared exactly. A figure reported again moves to the end of the list, so the
    // printed order is that of the last reports.
    std::erase_if(figures, [&](const Figure& figure) { return figure.what == what; });
    // The unit is copied into a string because a string_view need not end in a null, which %s
    // relies on.
    figures.push_back(
        {std::string(what), string_printf("%12.3f %-10s %s", value, std::string(unit).c_str(), verdict.c_str())});
}

// It reports on standard error, since the game logs to standard output.
class FigureReporter final : public benchmark::BenchmarkReporter {
public:
    // Returning true lets the benchmarks run; false would stop them. The machine's details are not
    // printed.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            std::fprintf(stderr, "%-62s %12.3f %s\n", run.benchmark_name().c_str(), run.GetAdjustedRealTime(),
                         benchmark::GetTimeUnitString(run.time_unit));
        for (const Figure& figure : figures)
            std::fprintf(stderr, "    %-58s %s\n", figure.what.c_str(), figure.result.c_str());
        // Otherwise the next report would show these figures again under other timings.
        figures.clear();
    }
};

} // namespace

void report_figure(std::string_view what, double value, std::string_view unit)
{
    keep_figure(what, value, unit, "");
}

void report_at_most(std::string_view what, double value, std::string_view unit, double target)
{
    // Hitting the target exactly counts as met: 2.0 against at most 2 is "met", 2.1 is "MISSED". A
    // NaN compares false and so is "MISSED" too, here and in report_at_least.
    keep_figure(what, value, unit, string_printf("target: at most %g, %s", target, value <= target ? "met" : "MISSED"));
}

void report_at_least(std::string_view what, double value, std::string_view unit, double target)
{
    keep_figure(what, value, unit,
                string_printf("target: at least %g, %s", target, value >= target ? "met" : "MISSED"));
}

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv, and must come before the run, which obeys them.
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
