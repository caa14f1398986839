#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The console's table, and after the run a summary of each case against its bar: a time as a
// ratio to a baseline's in the same run, or a counter as it stands. A missed bar and a case that
// did not do its work are both listed among the failures, so that the run can fail on them. Of a
// case run several times (--benchmark_repetitions), the fastest run counts.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // `name`'s time per iteration over `baseline`'s, against the largest ratio that holds.
    void printRatio(const std::string& name, const std::string& baseline, double bar);
    // A counter of `name`, against the largest value that holds.
    void printCounter(const std::string& name, const std::string& counter, double bar);
    // Lists the cases that failed and the bars that were missed; true when there were any.
    bool printFailures() const;

private:
    struct TFigures {
        double seconds = 0;   // real time per iteration, of the fastest run
        std::map<std::string, double> counters;
    };
    // The figures of a case that ran and did its work.
    const TFigures* figuresOf(const std::string& name) const;
    // A line without figures says so when one of its cases failed; cases left out by a filter
    // leave no line.
    void printUnmeasured(const std::string& label, std::initializer_list<std::string> names) const;
    void printVerdict(const std::string& label, double value, double bar);

    std::map<std::string, TFigures> figures_;
    std::vector<std::string> failed_;
    std::vector<std::string> missed_;  // labels of the bars missed
};
