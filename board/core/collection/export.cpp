/*
 * Writes chosen rows as text, taking title and givens from the list and the rating from the
 * analysis. ExportText is AppendExportText run once over all the rows.
 */
#include "export.h"

#include "table.h"

namespace zentile::collection {

std::string RatingText(const Row& row) {
    if (!row.rated) return std::string();
    return "ED=" + Tenths(row.er) + "/" + Tenths(row.ep) + "/" + Tenths(row.ed);
}

void AppendExportText(const Analysis& a, const PuzzleList& list, const std::uint32_t* rows, std::size_t count,
                      std::string& out) {
    Puzzle p;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t i = rows[k];
        if (i >= list.size()) continue;
        list.Get(i, p);
        // A title is one line of its own: breaks and tabs in it become spaces.
        std::string title;
        for (char c : p.title) title += static_cast<unsigned char>(c) < 32 ? ' ' : c;
        while (!title.empty() && title.back() == ' ') title.pop_back();
        // Trailing spaces are gone by now, so a title of nothing but blanks gives npos and no "#D"
        // line.
        const std::size_t lead = title.find_first_not_of(' ');
        if (lead != std::string::npos) {
            out += "#D ";
            out.append(title, lead, std::string::npos);
            out += "\r\n";
        }
        out += FormatLine(p.givens);
        // The list may be longer than the analysis; such puzzles go out without a rating.
        if (i < a.size()) {
            const std::string rating = RatingText(a.row(i));
            if (!rating.empty()) out += "\t" + rating;
        }
        out += "\r\n";
    }
}

std::string ExportText(const Analysis& a, const PuzzleList& list, const std::vector<std::uint32_t>& rows) {
    std::string out;
    // 81 cells, a tab, a 14-character rating and CRLF make 98; titles can still make it grow.
    out.reserve(rows.size() * 100);
    AppendExportText(a, list, rows.data(), rows.size(), out);
    return out;
}

}  // namespace zentile::collection
