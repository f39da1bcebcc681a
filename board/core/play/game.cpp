/*
 * Holds the state of one puzzle in play and turns each edit into a stored action that can be run
 * backwards. Edits are built as lists of before and after values and go through Do, which applies
 * them, drops the redo stack and cancels the current hint. Marks are not stored but worked out
 * from the values and the crossed-out masks when asked for. Load finds the solution that the
 * checks and hints rely on; without exactly one, nothing counts as wrong and no hint is given.
 */
#include "game.h"

#include "solver.h"

namespace zentile::play {
namespace {

// The candidates the values leave each cell (0 where a value stands).
void Computed(const std::uint8_t* givens, const std::uint8_t* digits, std::uint16_t out[kCells]) {
    ComputeCandidates(givens, digits, out);
    // ComputeCandidates gives a filled cell its own digit's bit. Zeroing it keeps Load from
    // recording a crossed-out mark under a value.
    for (int c = 0; c < kCells; ++c)
        if (givens[c] || digits[c]) out[c] = 0;
}

}  // namespace

void Game::Load(const Puzzle& p) {
    std::uint16_t computed[kCells];
    for (int c = 0; c < kCells; ++c) {
        givens_[c] = p.givens[c];
        digits_[c] = p.givens[c] ? 0 : p.placed[c];
    }
    Computed(givens_, digits_, computed);
    // A mark counts as crossed out when the values allow it but the file lacks it: computed 0x13
    // (1, 2, 5) against a file's 0x11 (1, 5) gives 0x02, digit 2.
    for (int c = 0; c < kCells; ++c)
        crossed_[c] = p.hasCandidates ? std::uint16_t(computed[c] & ~p.candidates[c]) : 0;
    // Solved from the givens alone, so a wrong digit among the placed ones cannot change the
    // solution or hide it.
    const SolveResult r = CountSolutions(givens_);
    hasSolution_ = r.count == 1;
    for (int c = 0; c < kCells; ++c) solution_[c] = hasSolution_ ? r.first[c] : 0;
    undo_.clear();
    redo_.clear();
    hint_ = Hint{};
}

std::uint16_t Game::Marks(int cell) const {
    if (Value(cell)) return 0;
    std::uint16_t m = 0x1FF;
    // Starts from all nine digits and removes each one held by a cell that this cell sees; a peer
    // with 4 clears bit 3.
    for (int o = 0; o < kCells; ++o)
        if (Value(o) && steps::Sees(cell, o)) m &= std::uint16_t(~(1u << (Value(o) - 1)));
    return std::uint16_t(m & ~crossed_[cell]);
}

bool Game::Clashes(int cell) const {
    const int v = Value(cell);
    if (!v) return false;
    for (int o = 0; o < kCells; ++o)
        if (Value(o) == v && steps::Sees(cell, o)) return true;
    return false;
}

bool Game::Wrong(int cell) const {
    return hasSolution_ && digits_[cell] && !givens_[cell] && digits_[cell] != solution_[cell];
}

bool Game::Solved() const {
    if (!hasSolution_) return false;
    for (int c = 0; c < kCells; ++c)
        if (Value(c) != solution_[c]) return false;
    return true;
}

bool Game::Contradicts() const {
    if (!hasSolution_) return false;
    for (int c = 0; c < kCells; ++c) {
        if (Wrong(c)) return true;
        // A filled cell's crossed-out marks are ignored, as they are not shown. The shift needs a
        // solution digit of 1-9, which the hasSolution_ test above ensures.
        if (!Value(c) && (crossed_[c] >> (solution_[c] - 1) & 1)) return true;
    }
    return false;
}

// Writes absolute values rather than differences, so actions must be applied and reverted in stack
// order for the before values to fit.
void Game::Apply(const Action& a, bool forward) {
    for (const Change& ch : a.changes) {
        digits_[ch.cell] = forward ? ch.digitAfter : ch.digitBefore;
        crossed_[ch.cell] = forward ? ch.crossedAfter : ch.crossedBefore;
    }
}

void Game::Do(Action a) {
    Apply(a, true);
    undo_.push_back(std::move(a));
    // The undone actions were recorded against a state that this action has just left, so they can
    // no longer be replayed.
    redo_.clear();
    hint_ = Hint{};
}

bool Game::Place(int cell, int digit) {
    if (cell < 0 || cell >= kCells || digit < 0 || digit > 9 || givens_[cell] || digits_[cell] == digit)
        return false;
    Action a;
    a.kind = digit ? ActionKind::Place : ActionKind::Clear;
    // The crossed-out mask is carried over unchanged, so clearing the digit later brings the
    // cell's own marks back as they were.
    a.changes.push_back(Change{std::uint8_t(cell), digits_[cell], std::uint8_t(digit), crossed_[cell], crossed_[cell]});
    Do(std::move(a));
    return true;
}

bool Game::ToggleMark(int cell, int digit) {
    if (cell < 0 || cell >= kCells || digit < 1 || digit > 9 || Value(cell)) return false;
    Action a;
    a.kind = ActionKind::Mark;
    // The XOR flips one bit, so the same call crosses out and restores. A digit already ruled out
    // by a peer can be toggled too; it shows once that peer is cleared.
    const std::uint16_t after = std::uint16_t(crossed_[cell] ^ (1u << (digit - 1)));
    a.changes.push_back(Change{std::uint8_t(cell), 0, 0, crossed_[cell], after});
    Do(std::move(a));
    return true;
}

bool Game::Restart() {
    Action a;
    a.kind = ActionKind::Restart;
    // Only cells that hold something are recorded. With none, no action is pushed and the redo
    // stack survives.
    for (int c = 0; c < kCells; ++c)
        if (digits_[c] || crossed_[c]) a.changes.push_back(Change{std::uint8_t(c), digits_[c], 0, crossed_[c], 0});
    if (a.changes.empty()) return false;
    Do(std::move(a));
    return true;
}

bool Game::Undo() {
    if (undo_.empty()) return false;
    Apply(undo_.back(), false);
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    hint_ = Hint{};
    return true;
}

bool Game::Redo() {
    if (redo_.empty()) return false;
    Apply(redo_.back(), true);
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    hint_ = Hint{};
    return true;
}

// Looks only at the cells the action touched, and at their state after it. The caller must have
// checked hasSolution_, as the shift uses the solution's digit.
bool Game::AgreesAfter(const Action& a) const {
    for (const Change& ch : a.changes) {
        if (ch.digitAfter && ch.digitAfter != solution_[ch.cell]) return false;
        if (ch.crossedAfter >> (solution_[ch.cell] - 1) & 1) return false;
    }
    return true;
}

int Game::BackToLastCorrect() {
    if (!hasSolution_ || !Contradicts()) return 0;
    // The first action (oldest first) that left a wrong digit or crossed out a right one.
    std::size_t first = undo_.size();
    for (std::size_t i = 0; i < undo_.size(); ++i)
        if (!AgreesAfter(undo_[i])) {
            first = i;
            break;
        }
    // With five actions and the third one wrong, first is 2 and three are undone; Redo can bring
    // them back. If the contradiction came with the loaded puzzle and no action disagrees, first
    // stays at the stack's size and the result is 0.
    int n = 0;
    while (undo_.size() > first) {
        Undo();
        ++n;
    }
    return n;
}

void Game::StateGrid(steps::Grid& g) const {
    std::uint8_t values[kCells];
    std::uint16_t keep[kCells];
    for (int c = 0; c < kCells; ++c) {
        values[c] = Value(c);
        keep[c] = std::uint16_t(0x1FF & ~crossed_[c]);
    }
    g.LoadCandidates(values, keep);
    for (int c = 0; c < kCells; ++c) g.given[c] = givens_[c] != 0;
}

const Hint& Game::NextHint(steps::Rater& rater) {
    // A hint that has been applied is finished, so the next call searches afresh. Otherwise each
    // call on an unchanged state moves the same hint up one level.
    if (hint_.level == 3) hint_ = Hint{};
    if (hint_.level == 0) {
        hint_ = Hint{};
        if (!hasSolution_) {
            hint_.words = "No hint: the puzzle does not have exactly one solution";
            return hint_;
        }
        if (Solved()) {
            hint_.words = "Solved";
            return hint_;
        }
        // Checked before the search, because a technique would reason from wrong digits or missing
        // candidates.
        if (Contradicts()) {
            hint_.level = 1;
            hint_.contradiction = true;
            hint_.words = "Some of your entries disagree with the solution; Back to last correct undoes them";
            return hint_;
        }
        steps::Grid g;
        StateGrid(g);
        if (!rater.Next(g, hint_.step)) {
            hint_.words = "No hint: no technique of the scale applies here";
            return hint_;
        }
        hint_.level = 1;
        hint_.words = steps::Teaser(hint_.step);
        return hint_;
    }
    // A contradiction has no step to describe or apply, so it stays at level 1 until the state
    // changes.
    if (hint_.contradiction) return hint_;
    if (hint_.level == 1) {
        hint_.level = 2;
        hint_.words = steps::Describe(hint_.step);
        return hint_;
    }
    // Level 3: the step, applied as one undoable action.
    const steps::Step s = hint_.step;
    Action a;
    a.kind = ActionKind::Hint;
    for (int c = 0; c < kCells; ++c) {
        // Only marks still showing are crossed out: eliminating 0x06 where the marks are 0x14
        // records just 0x04. Cells left with nothing to change stay out of the action.
        const std::uint16_t gone = std::uint16_t(s.elim[c] & Marks(c));
        const bool place = c == s.placeCell;
        if (!gone && !place) continue;
        Change ch{std::uint8_t(c), digits_[c], digits_[c], crossed_[c], std::uint16_t(crossed_[c] | gone)};
        if (place) ch.digitAfter = std::uint8_t(s.placeDigit);
        a.changes.push_back(ch);
    }
    Do(std::move(a));
    // Do has reset hint_, so the step is put back from the copy taken before the call.
    hint_.step = s;
    hint_.level = 3;
    hint_.words = "Applied: " + steps::Describe(s);
    return hint_;
}

std::string Game::SaveText() const {
    std::string out = "[Puzzle]\n";
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) out += givens_[r * 9 + c] ? char('0' + givens_[r * 9 + c]) : '.';
        out += '\n';
    }
    out += "[State]\n";
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int v = Value(r * 9 + c);
            out += v ? char('0' + v) : '.';
        }
        out += '\n';
    }
    out += "[PencilMarks]\n";
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (c) out += ',';
            const int cell = r * 9 + c;
            // A filled cell is written with its own digit as its single mark, the same form
            // ComputeCandidates uses, so no field is empty just because the cell has a value.
            const unsigned m = Value(cell) ? 1u << (Value(cell) - 1) : Marks(cell);
            for (int d = 1; d <= 9; ++d)
                if (m >> (d - 1) & 1) out += char('0' + d);
        }
        out += '\n';
    }
    return out;
}

}  // namespace zentile::play
