// The verdict and rating of every puzzle of a collection, worked out a slice at a time: the
// board calls Run from a timer with a budget of a few milliseconds, so the one thread stays
// free between slices. Cancelling keeps every row done so far.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle_list.h"

namespace zentile::steps {
class Rater;
}

namespace zentile::collection {

// In the order the verdict column sorts; Pending last.
enum class Verdict : std::uint8_t { One, Several, None, Clash, Pending };
constexpr int kVerdictCount = 5;

struct Row {
    Verdict verdict = Verdict::Pending;
    bool rated = false;               // One, and the scale's techniques solved it
    std::uint8_t givens = 0;          // set once analysed
    std::uint8_t hardest = 0xFF;      // steps::Tech of the step that set ER; 0xFF none
    std::int16_t er = 0, ep = 0, ed = 0;  // tenths
};

class Analysis {
public:
    Analysis();
    ~Analysis();
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;

    // count rows, all pending; nothing running.
    void Reset(std::size_t count);
    // More puzzles arrived for the same load: rows added, pending; rows done stay.
    void Grow(std::size_t count);

    // A row known already (kept from an earlier analysis of the same file): done, not pending.
    void Put(std::size_t i, const Row& row);

    // Starts (or restarts after a cancel) with the first pending row.
    void Start();
    // Stops; rows done stay done, the rest pending.
    void Cancel();
    bool running() const { return running_; }
    // Cancel was called and rows are still pending.
    bool stopped() const { return stopped_; }

    // Analyses pending rows of list (which must have size() rows) in order until budget is
    // spent or maxRows are done, always at least one while any is pending. False once
    // every row is done (running then stops).
    bool Run(const PuzzleList& list, std::chrono::steady_clock::duration budget,
             std::size_t maxRows = SIZE_MAX);

    std::size_t size() const { return size_; }
    std::size_t done() const { return done_; }
    // Row i (< size()); pending rows cost nothing until the first is done.
    const Row& row(std::size_t i) const { return i < rows_.size() ? rows_[i] : kPendingRow; }
    // Seconds spent in Run since Start.
    double seconds() const { return seconds_; }
    // Rows done since Start (a restart counts afresh: the rate is of this run).
    std::size_t doneThisRun() const { return doneThisRun_; }

    // The verdict and rating of one puzzle's givens.
    static Row Analyse(steps::Rater& rater, const std::uint8_t givens[81]);

private:
    static const Row kPendingRow;
    void Allocate();
    std::size_t size_ = 0;
    std::vector<Row> rows_;  // empty, or size_ rows
    std::size_t next_ = 0;   // no pending row before it
    std::size_t done_ = 0;
    std::size_t doneThisRun_ = 0;
    double seconds_ = 0;
    bool running_ = false;
    bool stopped_ = false;
    std::unique_ptr<steps::Rater> rater_;
};

// "Analysing 120 of 1,465 - 85 a second, about 17 s left"; once done,
// "Analysed 1,465 puzzles in 17 s"; after a cancel, "Analysis stopped at 120 of 1,465".
std::string ProgressText(const Analysis& a);

// 1465 -> "1,465".
std::string Thousands(std::size_t n);

}  // namespace zentile::collection
