/*
 * Gathers figures per case while Google Benchmark reports its runs, then prints them against bars.
 * ReportRuns() fills figures_ and failed_; after the run, printRatio() and printCounter() look the
 * figures up by case name and put the label of a missed bar into missed_. printFailures() has to
 * come last, as it reads what those calls left there.
 */
#include "TRatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

// Google Benchmark 1.8 turned the error flag into a kind of skip.
template <class Run>
bool failed(const Run& run)
{
    // The check depends on the template parameter, so the branch naming a member that the
    // installed library lacks is discarded instead of failing to compile.
    if constexpr (requires { run.skipped; })
        return bool(run.skipped);
    else
        return run.error_occurred;
}

}  // namespace

void TRatioReporter::printVerdict(const std::string& label, double value, double bar)
{
    // A value equal to the bar holds; NaN compares false and so counts as missed.
    const bool holds = value <= bar;
    std::printf("%-46s %10.3g   bar %-8.3g %s\n", label.c_str(), value, bar, holds ? "holds" : "MISSED");
    if (!holds)
        missed_.push_back(label);
}

void TRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // The function name comes without suffixes such as "/iterations:20", so it matches the
        // plain names that main() asks for.
        const std::string& name = run.run_name.function_name;
        if (failed(run)) {
            failed_.push_back(name);
            continue;
        }
        // Of repeated runs the fastest counts; their mean, median and spread are not runs.
        if (run.run_type == Run::RT_Aggregate)
            continue;
        // The accumulated time covers the whole run, so 2 s over 1000 iterations gives 0.002; the
        // lower limit of 1 avoids dividing by zero.
        const double seconds = run.real_accumulated_time / double(std::max<std::int64_t>(run.iterations, 1));
        const auto [it, first] = figures_.try_emplace(name);
        TFigures& figures = it->second;
        // After a run of 5 us, one of 6 us is skipped with its counters, while one of 4 us
        // replaces the time and the counters it carries.
        if (!first && figures.seconds <= seconds)
            continue;
        figures.seconds = seconds;
        for (const auto& [counter, value] : run.counters)
            figures.counters[counter] = value.value;
    }
}

void TRatioReporter::printRatio(const std::string& name, const std::string& baseline, double bar)
{
    const std::string label = name + " / " + baseline;
    const TFigures* a = figuresOf(name);
    const TFigures* b = figuresOf(baseline);
    if (a && b)
        printVerdict(label, a->seconds / b->seconds, bar);
    else
        printUnmeasured(label, {name, baseline});
}

void TRatioReporter::printCounter(const std::string& name, const std::string& counter, double bar)
{
    const std::string label = name + " " + counter;
    const TFigures* figures = figuresOf(name);
    if (!figures) {
        printUnmeasured(label, {name});
        return;
    }
    const auto value = figures->counters.find(counter);
    // A counter that the case did not set is neither held nor missed, so it doesn't fail the run.
    if (value != figures->counters.end())
        printVerdict(label, value->second, bar);
    else
        std::printf("%-46s %10s\n", label.c_str(), "unavailable");
}

bool TRatioReporter::printFailures() const
{
    for (const std::string& name : failed_)
        std::printf("FAILED: %s did not do its work\n", name.c_str());
    for (const std::string& label : missed_)
        std::printf("FAILED: %s missed its bar\n", label.c_str());
    return !failed_.empty() || !missed_.empty();
}

void TRatioReporter::printUnmeasured(const std::string& label, std::initializer_list<std::string> names) const
{
    const bool anyFailed = std::any_of(names.begin(), names.end(), [this](const std::string& name) {
        return std::find(failed_.begin(), failed_.end(), name) != failed_.end();
    });
    if (anyFailed)
        std::printf("%-46s %10s\n", label.c_str(), "not measured");
}

const TRatioReporter::TFigures* TRatioReporter::figuresOf(const std::string& name) const
{
    const auto found = figures_.find(name);
    return found == figures_.end() ? nullptr : &found->second;
}
