// The line-at-a-time forms: .spf, library lines, 729-character candidate
// lines, 81-character puzzles, and the last-resort count rule.
#include "forms.h"

#include <string>

namespace zentile::detail {
namespace {

bool IsMetaOrBlank(std::string_view line) {
    line = Trim(line);
    return line.empty() || line[0] == '#';
}

// The caller must pass at least 81 characters, as there is no length check here. Zeros and empty
// marks both become 0, and all 81 givens are written.
void FillFromRun(std::string_view cells, Puzzle& p) {
    for (int i = 0; i < kCellCount; ++i) {
        const char c = cells[i];
        p.givens[i] = c >= '1' && c <= '9' ? static_cast<std::uint8_t>(c - '0') : 0;
    }
}

}  // namespace

// The header must be the first line in the text. Once it starts with #spf the form applies, so
// later trouble is reported as an error instead of leaving the text to another form. Each further
// line that isn't blank or a '#' line must hold a puzzle, or the whole text is refused.
FormResult ReadSpf(const Text& text) {
    FormResult r;
    auto it = text.lines.begin();
    const auto end = text.lines.end();
    if (it == end) return r;
    const std::string_view header = Trim(it->text);
    if (!StartsWithNoCase(header, "#spf")) return r;
    r.applies = true;
    if (!EqualsNoCase(header, "#spf1.0")) {
        r.error = AtLine(it->number) + ": \"" + std::string(header.substr(0, 24)) +
                  "\" is a .spf version this program does not read (only #spf1.0)";
        return r;
    }
    for (++it; it != end; ++it) {
        const Line& line = *it;
        if (IsMetaOrBlank(line.text)) continue;
        std::size_t longest = 0;
        bool found = false;
        ForEachRun(line.text, [&](const Run& run) {
            // Returning ends only this call; ForEachRun may still bring more runs of the line. The
            // flag makes the first fitting run the line's one puzzle.
            if (found) return;
            if (run.length == kCellCount && CountBits(run.markerKinds) <= 1) {
                FillFromRun(line.text.substr(run.start), r.puzzles.Fresh());
                r.puzzles.Add();
                found = true;
            }
            if (run.length > longest) longest = run.length;
        });
        if (!found) {
            // Drops puzzles from earlier lines too, so an error never comes with half a
            // collection.
            r.puzzles.clear();
            r.error = AtLine(line.number) + ": " + FoundCells(longest);
            return r;
        }
    }
    if (r.puzzles.empty()) r.error = "the .spf text has a header but no puzzle";
    return r;
}

// :0000:x:<grid>:<removed candidates>:: with +d for a placed value and the
// removed candidates as digit-row-column triples.
FormResult ReadLibraryLines(const Text& text) {
    FormResult r;
    for (const Line& line : text.lines) {
        const std::string_view s = Trim(line.text);
        // Tests for the shape ":0000:" at the start. Lines without it are passed over without an
        // error, so other text may stand between library lines.
        if (s.size() < 8 || s[0] != ':' || s[5] != ':') continue;
        bool code = true;
        for (int i = 1; i <= 4; ++i) code &= s[i] >= '0' && s[i] <= '9';
        if (!code) continue;
        // Only the first four fields carry anything the board reads.
        std::string_view fields[4];
        std::size_t fieldCount = 0;
        std::size_t start = 1;
        // Start is 1 to step over the leading colon, so ":0000:x:grid:512:" gives "0000", "x", the
        // grid and "512". Running i up to s.size() closes a last field that has no colon after it.
        for (std::size_t i = 1; i <= s.size() && fieldCount < 4; ++i) {
            if (i == s.size() || s[i] == ':') {
                fields[fieldCount++] = s.substr(start, i - start);
                start = i + 1;
            }
        }
        if (fieldCount < 3) continue;
        r.applies = true;
        const std::string_view grid = fields[2];
        // The field is a view into line.text, so the pointer difference gives its column in the
        // untrimmed line.
        const int gridColumn = static_cast<int>(grid.data() - line.text.data()) + 1;
        Puzzle& p = r.puzzles.Fresh();
        int n = 0;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const char c = grid[i];
            bool isPlaced = false;
            char v = c;
            // "+7" takes two characters but fills one cell. Moving i on to the digit also makes an
            // error below point at that character and not at the plus.
            if (c == '+' && i + 1 < grid.size()) {
                isPlaced = true;
                v = grid[++i];
            }
            if (!IsCellChar(v)) {
                if (KindOf(v) == Kind::Space) continue;
                r.error = At(line.number, gridColumn + static_cast<int>(i)) + ": '" + std::string(1, v) +
                          "' is not a digit or an empty-cell mark";
                return r;
            }
            // Cells past 81 are counted but not stored, so the error below can give the real
            // number without writing outside the grid.
            if (n < kCellCount && v >= '1' && v <= '9')
                (isPlaced ? p.placed : p.givens)[n] = static_cast<std::uint8_t>(v - '0');
            ++n;
        }
        if (n != kCellCount) {
            r.puzzles.clear();
            r.error = At(line.number, gridColumn) + ": " + FoundCells(n);
            return r;
        }
        // Comes before the removals, which clear bits from these computed masks and would
        // otherwise be overwritten.
        ComputeCandidates(p.givens, p.placed, p.candidates);
        if (fieldCount > 3) {
            const std::string_view removed = fields[3];
            for (std::size_t i = 0; i + 2 < removed.size();) {
                if (removed[i] == ' ') {
                    ++i;
                    continue;
                }
                const char d = removed[i], row = removed[i + 1], col = removed[i + 2];
                // The first group that isn't a valid triple ends the list, and removals already
                // made stay. For "512", digit 5 at row 1, column 2, cell is 1 and bit 0x10 is
                // cleared there. One or two characters left at the end are ignored.
                if (d < '1' || d > '9' || row < '1' || row > '9' || col < '1' || col > '9') break;
                const int cell = (row - '1') * 9 + (col - '1');
                if (!ValueAt(p, cell)) p.candidates[cell] &= static_cast<std::uint16_t>(~(1u << (d - '1')));
                i += 3;
            }
            // With a blank removal field the computed masks are still in p, but they aren't marked
            // as candidates the text supplied.
            p.hasCandidates = !Trim(removed).empty();
        }
        if (fields[1].size() && fields[1] != "x") p.comment = std::string(fields[1]);
        r.puzzles.Add();
    }
    return r;
}

// Each cell has nine characters, and digit k+1 may stand only at offset k of its group, so 81
// cells make 729. One wrong character refuses the whole text, earlier lines included.
FormResult ReadCandidateLines(const Text& text) {
    FormResult r;
    for (const Line& line : text.lines) {
        if (line.text.size() < 729) continue;
        bool bad = false;
        ForEachRun(line.text, [&](const Run& run) {
            // The callback can't stop ForEachRun, so after an error the remaining runs are turned
            // away here and the first message is kept.
            if (run.length != 729 || bad) return;
            r.applies = true;
            Puzzle& p = r.puzzles.Fresh();
            p.hasCandidates = true;
            const std::string_view cells = line.text.substr(run.start, 729);
            for (int cell = 0; cell < kCellCount; ++cell) {
                std::uint16_t mask = 0;
                for (int k = 0; k < 9; ++k) {
                    const char c = cells[cell * 9 + k];
                    if (c == '1' + k) {
                        mask |= static_cast<std::uint16_t>(1u << k);
                    } else if (c != '.' && c != '0') {
                        r.error = At(line.number, static_cast<int>(run.start) + cell * 9 + k + 1) + ": '" +
                                  std::string(1, c) + "' in a candidate line, where only '" +
                                  std::string(1, static_cast<char>('1' + k)) + "' or '.' may stand";
                        bad = true;
                        return;
                    }
                }
                p.candidates[cell] = mask;
                // Clearing the lowest bit leaves zero only when a single bit was set: 0x10 & 0x0F
                // is 0, so the cell becomes a given 5. An empty mask passes that test too and is
                // excluded first.
                if (mask && !(mask & (mask - 1))) {
                    int v = 1;
                    while (!(mask >> (v - 1) & 1)) ++v;
                    p.givens[cell] = static_cast<std::uint8_t>(v);
                }
            }
            r.puzzles.Add();
        });
        if (bad) {
            r.puzzles.clear();
            return r;
        }
    }
    return r;
}

// Takes every run of exactly 81 cells, so a line may hold more than one puzzle. Lines without such
// a run are skipped without an error.
FormResult ReadOneLiners(const Text& text) {
    FormResult r;
    Puzzle meta;
    bool cluePattern = false;
    for (const Line& line : text.lines) {
        if (ReadMetaLine(line.text, meta)) continue;
        if (line.text.size() < kCellCount) continue;
        ForEachRun(line.text, [&](const Run& run) {
            if (run.length != kCellCount) return;
            // Two kinds of mark make it unclear which one means empty, so no puzzle is made.
            // Without any digit, 0 included, the run is remembered as a clue pattern.
            if (CountBits(run.markerKinds) > 1) {
                const std::string_view cells = line.text.substr(run.start, run.length);
                cluePattern |= cells.find_first_of("0123456789") == std::string_view::npos;
                return;
            }
            Puzzle& p = r.puzzles.Fresh();
            FillFromRun(line.text.substr(run.start), p);
            // Text before the run becomes the title without its closing colon and blanks, so "Easy
            // 5: " gives "Easy 5". Text after the run becomes the comment. Both are cut to a fixed
            // length.
            std::string_view label = Trim(line.text.substr(0, run.start));
            while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.remove_suffix(1);
            const std::string_view after = Trim(line.text.substr(run.start + run.length));
            if (!label.empty()) p.title.assign(label.data(), label.size() < 120 ? label.size() : 120);
            if (!after.empty()) p.comment.assign(after.data(), after.size() < 200 ? after.size() : 200);
            TakeMeta(meta, p);
            r.puzzles.Add();
        });
    }
    r.applies = !r.puzzles.empty() || cluePattern;
    if (r.puzzles.empty() && cluePattern) r.error = kCluePatternReason;
    return r;
}

// Ignores layout and looks for a character whose count, added to the digits 1-9, makes exactly 81.
// With 30 digits and 51 dots, the dot is the empty mark.
FormResult ReadByCount(const Text& text) {
    FormResult r;
    std::size_t digits = 0, count[256] = {};
    for (const Line& line : text.lines) {
        if (!Trim(line.text).empty() && Trim(line.text)[0] == '#') continue;
        for (char c : line.text) {
            ++count[static_cast<unsigned char>(c)];
            // Stopping above 81 digits also keeps the subtraction below from going under zero.
            if (c >= '1' && c <= '9' && ++digits > kCellCount) return r;
        }
    }
    // The first match wins, so the order matters where two counts fit. The space, which may be
    // mere layout, is tried last. With 81 digits and no zeros, '0' matches at once with a count of
    // 0.
    const char order[] = {'0', '.', 'X', 'x', '*', '_', '-', ' '};
    for (char empty : order) {
        if (count[static_cast<unsigned char>(empty)] != kCellCount - digits) continue;
        if (digits + count[static_cast<unsigned char>(empty)] == 0) continue;
        Puzzle p;
        int n = 0;
        for (const Line& line : text.lines) {
            // Must skip the same lines as the counting walk. The counts then guarantee that n ends
            // at 81 and no write passes the grid.
            if (!Trim(line.text).empty() && Trim(line.text)[0] == '#') continue;
            for (char c : line.text) {
                if (c >= '1' && c <= '9')
                    p.givens[n++] = static_cast<std::uint8_t>(c - '0');
                else if (c == empty)
                    ++n;
            }
        }
        r.applies = true;
        r.puzzles.push_back(std::move(p));
        return r;
    }
    return r;
}

}  // namespace zentile::detail
