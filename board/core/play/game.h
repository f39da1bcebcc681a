// The play model: a puzzle's givens, the user's digits and the marks the user
// crossed out, every change an undoable value, and the hints on that state.
//
// The marks shown are the candidates the givens and the user's digits leave,
// less what the user crossed out; so a placed digit takes its candidate from
// its peers by itself, and clearing it gives the candidate back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle.h"
#include "rater.h"

namespace zentile::play {

constexpr int kCells = 81;

// One cell before and after an action.
struct Change {
    std::uint8_t cell = 0;
    std::uint8_t digitBefore = 0, digitAfter = 0;
    std::uint16_t crossedBefore = 0, crossedAfter = 0;
};

enum class ActionKind : std::uint8_t { Place, Clear, Mark, Hint, Restart };

struct Action {
    ActionKind kind = ActionKind::Place;
    std::vector<Change> changes;
};

// What a hint said at its level: 1 names the technique and where, 2 shows what it
// uses and removes, 3 has applied it. Level 0: no hint (solved, or nothing found).
struct Hint {
    int level = 0;
    bool contradiction = false;  // the user's state disagrees with the solution
    steps::Step step;
    std::string words;
};

class Game {
public:
    // Givens, placed values as the user's digits, and a file's marks as what is left of
    // the computed candidates (the rest was crossed out). The solution is worked out once.
    void Load(const Puzzle& p);

    // A digit (1-9) in a cell that is not a given; 0 clears it. False when nothing changed.
    bool Place(int cell, int digit);
    // Crosses a candidate out of an empty cell's marks, or back in.
    bool ToggleMark(int cell, int digit);
    // Clears every digit and crossed-out mark of the user's (undoable).
    bool Restart();
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Undoes to just before the first action whose result disagrees with the solution;
    // returns how many actions it undid (0: every entry agrees).
    int BackToLastCorrect();

    std::uint8_t Given(int cell) const { return givens_[cell]; }
    std::uint8_t Value(int cell) const { return givens_[cell] ? givens_[cell] : digits_[cell]; }
    std::uint16_t Crossed(int cell) const { return crossed_[cell]; }
    // The marks shown: 0 for a cell with a value.
    std::uint16_t Marks(int cell) const;
    // Two equal values in a unit: the cells in any such clash.
    bool Clashes(int cell) const;
    // A user digit that is not the solution's (false without a unique solution).
    bool Wrong(int cell) const;
    bool HasSolution() const { return hasSolution_; }
    std::uint8_t SolutionAt(int cell) const { return solution_[cell]; }
    bool Solved() const;
    // The user's state disagrees with the solution: a wrong digit, or the solution's digit
    // crossed out.
    bool Contradicts() const;

    // The state the step solver sees: values, and the marks shown as candidates.
    void StateGrid(steps::Grid& g) const;
    // The next hint level on this state; a change of state starts again at level 1.
    const Hint& NextHint(steps::Rater& rater);
    const Hint& CurrentHint() const { return hint_; }

    // The .sdk text with [Puzzle], [State] and [PencilMarks]: the reader takes it back
    // with the givens, the user's digits and the marks as they are shown.
    std::string SaveText() const;

private:
    void Do(Action a);
    void Apply(const Action& a, bool forward);
    bool AgreesAfter(const Action& a) const;

    std::uint8_t givens_[kCells] = {};
    std::uint8_t digits_[kCells] = {};
    std::uint16_t crossed_[kCells] = {};
    std::uint8_t solution_[kCells] = {};
    bool hasSolution_ = false;
    std::vector<Action> undo_, redo_;
    Hint hint_;
};

}  // namespace zentile::play
