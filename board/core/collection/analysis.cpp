/*
 * Rates a collection's puzzles in slices of time and keeps one Row for each. Reset or Grow sets
 * the row count, Put fills in rows already known, Start arms a run, and Run is then called
 * repeatedly until it returns false. done_ counts the rows no longer pending, while next_ is a
 * cursor that Start rewinds, so Run steps over finished rows instead of rating them again.
 * ProgressText turns the counters into a status line.
 */
#include "analysis.h"

#include "puzzle.h"
#include "rater.h"

namespace zentile::collection {

Analysis::Analysis() = default;
// Defined here because deleting through unique_ptr needs the complete steps::Rater, which the
// header only forward-declares.
Analysis::~Analysis() = default;

const Row Analysis::kPendingRow{};

void Analysis::Reset(std::size_t count) {
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<Row>().swap(rows_);
    size_ = count;
    next_ = done_ = doneThisRun_ = 0;
    seconds_ = 0;
    running_ = stopped_ = false;
}

void Analysis::Grow(std::size_t count) {
    if (count <= size_) return;
    size_ = count;
    // An empty rows_ stays empty until Allocate. A resize may move the rows, so references from
    // row() do not outlive it.
    if (!rows_.empty()) rows_.resize(count, Row{});
}

void Analysis::Allocate() {
    if (rows_.size() != size_) rows_.resize(size_, Row{});
}

void Analysis::Put(std::size_t i, const Row& row) {
    if (i >= size_ || row.verdict == Verdict::Pending) return;
    Allocate();
    // Counted only on leaving Pending, so putting the same row twice leaves done_ right.
    if (rows_[i].verdict == Verdict::Pending) ++done_;
    rows_[i] = row;
}

void Analysis::Start() {
    if (!rater_) rater_ = std::make_unique<steps::Rater>();
    if (done_ < size_) Allocate();
    next_ = 0;
    doneThisRun_ = 0;
    seconds_ = 0;
    stopped_ = false;
    // With nothing pending, an empty collection included, the run never begins and Run returns
    // false at once.
    running_ = done_ < size_;
}

void Analysis::Cancel() {
    if (!running_) return;
    running_ = false;
    stopped_ = done_ < size_;
}

Row Analysis::Analyse(steps::Rater& rater, const std::uint8_t givens[81]) {
    Row row;
    int n = 0;
    for (int i = 0; i < 81; ++i) n += givens[i] != 0;
    row.givens = static_cast<std::uint8_t>(n);
    const steps::Rating r = rater.Rate(givens);
    switch (r.verdict) {
        case steps::Verdict::Rated:
            row.verdict = Verdict::One;
            row.rated = true;
            row.er = static_cast<std::int16_t>(r.er);
            row.ep = static_cast<std::int16_t>(r.ep);
            row.ed = static_cast<std::int16_t>(r.ed);
            row.hardest = static_cast<std::uint8_t>(r.hardest);
            break;
        // One solution, but no rating: rated stays false and er, ep and ed stay 0.
        case steps::Verdict::Stuck: row.verdict = Verdict::One; break;
        case steps::Verdict::Multiple: row.verdict = Verdict::Several; break;
        case steps::Verdict::Clash: row.verdict = Verdict::Clash; break;
        case steps::Verdict::NoSolution: row.verdict = Verdict::None; break;
    }
    return row;
}

bool Analysis::Run(const PuzzleList& list, std::chrono::steady_clock::duration budget, std::size_t maxRows) {
    // Only Start sets running_, and it has created rater_ and the rows by then.
    if (!running_) return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const std::size_t n = rows_.size() < list.size() ? rows_.size() : list.size();
    Puzzle p;
    std::size_t taken = 0;
    while (taken < maxRows) {
        while (next_ < n && rows_[next_].verdict != Verdict::Pending) ++next_;
        if (next_ >= n) break;
        list.Get(next_, p);
        rows_[next_] = Analyse(*rater_, p.givens);
        ++next_;
        ++done_;
        ++doneThisRun_;
        ++taken;
        // Tested after the puzzle, so a call overruns by at most one puzzle but still makes
        // progress on a tiny budget.
        if (Clock::now() - start >= budget) break;
    }
    seconds_ += std::chrono::duration<double>(Clock::now() - start).count();
    while (next_ < n && rows_[next_].verdict != Verdict::Pending) ++next_;
    // The scan above passes rows that Put has filled, so the run ends in this call and not one
    // call later.
    if (next_ >= n) running_ = false;
    return running_;
}

std::string Thousands(std::size_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: in 1465, i = 1 leaves 3.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

namespace {

// "less than 0.1 s", "0.4 s", "17 s", "4 min 05 s", "1 h 02 min".
std::string Duration(double seconds) {
    if (seconds < 0.05) return "less than 0.1 s";
    // From 9.95 on, tenths would round to 10.0, so whole seconds take over.
    if (seconds < 9.95) {
        const int tenths = static_cast<int>(seconds * 10 + 0.5);
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
    }
    // Rounded before it is split, so 59.6 becomes 60 and reads "1 min 00 s".
    long s = static_cast<long>(seconds + 0.5);
    if (s < 60) return std::to_string(s) + " s";
    auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (s < 3600) return std::to_string(s / 60) + " min " + two(s % 60) + " s";
    return std::to_string(s / 3600) + " h " + two(s / 60 % 60) + " min";
}

}  // namespace

std::string ProgressText(const Analysis& a) {
    const std::string total = Thousands(a.size());
    if (a.running()) {
        std::string text = "Analysing " + Thousands(a.done()) + " of " + total;
        // A rate only once there is enough to measure it by.
        if (a.doneThisRun() > 0 && a.seconds() >= 0.2) {
            const double rate = a.doneThisRun() / a.seconds();
            std::string per = rate >= 9.95 ? Thousands(static_cast<std::size_t>(rate + 0.5))
                                           : std::to_string(static_cast<int>(rate * 10 + 0.5) / 10) + "." +
                                                 std::to_string(static_cast<int>(rate * 10 + 0.5) % 10);
            text += " \x97 " + per + " a second, about " +
                    Duration((a.size() - a.done()) / rate) + " left";
        }
        return text;
    }
    if (a.stopped()) return "Analysis stopped at " + Thousands(a.done()) + " of " + total;
    // When Put supplied every row, doneThisRun is 0 and there is no time to report, so the text is
    // empty.
    if (a.size() > 0 && a.done() == a.size() && a.doneThisRun() > 0)
        return "Analysed " + total + (a.size() == 1 ? " puzzle in " : " puzzles in ") + Duration(a.seconds());
    return std::string();
}

}  // namespace zentile::collection
