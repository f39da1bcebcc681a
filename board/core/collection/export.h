// The shown rows as a puzzle file the board reads back: for each puzzle a "#D" line with its
// title when it has one, then its givens as one 81-character line with, when rated, its
// rating after a tab ("ED=9.1/9.0/2.6": ER, EP, ED, as batch raters write it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis.h"
#include "puzzle_list.h"

namespace zentile::collection {

// rows: indices into list (and a), in the order to write them. Lines end in CRLF.
std::string ExportText(const Analysis& a, const PuzzleList& list, const std::vector<std::uint32_t>& rows);
// The same for count rows from rows, appended to out: a large export is written a part at a time.
void AppendExportText(const Analysis& a, const PuzzleList& list, const std::uint32_t* rows, std::size_t count,
                      std::string& out);

// "ED=9.1/9.0/2.6"; empty when the row is not rated.
std::string RatingText(const Row& row);

}  // namespace zentile::collection
