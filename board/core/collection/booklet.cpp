/*
 * Plans which puzzles go on which booklet page, puzzle pages first and answer pages after, both
 * cut from the same list.
 */
#include "booklet.h"

namespace zentile::collection {

void BookletOptions::Normalise() {
    if (perPage != 1 && perPage != 2 && perPage != 4 && perPage != 6) perPage = 4;
    if (answersPerPage != 6 && answersPerPage != 9) answersPerPage = 6;
}

Slots SlotsFor(int perPage) {
    switch (perPage) {
        case 1: return {1, 1};
        case 2: return {1, 2};
        case 6: return {2, 3};
        case 9: return {3, 3};
        default: return {2, 2};
    }
}

std::vector<BookletPage> PlanBooklet(std::size_t puzzles, BookletOptions options) {
    // Must come before the loops: a page size of 0 would never move `at` forward.
    options.Normalise();
    std::vector<BookletPage> pages;
    auto add = [&](bool answers, std::size_t per) {
        // The last page takes what is left: 10 puzzles at 4 a page give 4, 4 and 2.
        for (std::size_t at = 0; at < puzzles; at += per)
            pages.push_back(BookletPage{answers, at, puzzles - at < per ? puzzles - at : per});
    };
    add(false, static_cast<std::size_t>(options.perPage));
    if (options.answers) add(true, static_cast<std::size_t>(options.answersPerPage));
    return pages;
}

}  // namespace zentile::collection
