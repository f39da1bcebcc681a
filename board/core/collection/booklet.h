// A booklet's pages: the puzzles a few to a page, then (optionally) their answer keys more to a
// page, each page with a title line and its number. Only the plan: the board draws it.
#pragma once

#include <cstddef>
#include <vector>

namespace zentile::collection {

struct BookletOptions {
    int perPage = 4;         // puzzles a page: 1, 2, 4 or 6
    bool answers = true;     // answer key pages at the end
    int answersPerPage = 6;  // solutions a page: 6 or 9
    bool pencil = false;     // the puzzles with their pencil marks
    // Any value outside the choices becomes the nearest default: 4, and 6.
    void Normalise();
};

// Slots of a page: columns and rows (1: 1 x 1, 2: 1 x 2, 4: 2 x 2, 6: 2 x 3, 9: 3 x 3).
struct Slots {
    int columns = 1, rows = 1;
};
Slots SlotsFor(int perPage);

struct BookletPage {
    bool answers = false;      // a page of answer keys
    std::size_t first = 0;     // the first of the booklet's puzzles on it (0-based)
    std::size_t count = 0;     // how many
};

// The pages for `puzzles` puzzles, in print order; none for none.
std::vector<BookletPage> PlanBooklet(std::size_t puzzles, BookletOptions options);

}  // namespace zentile::collection
