// Sectioned .sdk text: [Puzzle], [State], [PencilMarks], [Colours].
#include "forms.h"

#include <string>

namespace zentile::detail {
namespace {

// None is a line that isn't a header at all. Unknown is a bracketed name that isn't read; it still
// ends the section before it.
enum class Section { None, Puzzle, State, PencilMarks, Colours, Unknown };

// Expects trimmed text, since the brackets must be the first and last characters. Blanks inside
// them are allowed, and case doesn't matter.
Section SectionOf(std::string_view s) {
    if (s.size() < 3 || s.front() != '[' || s.back() != ']') return Section::None;
    const std::string_view name = Trim(s.substr(1, s.size() - 2));
    if (EqualsNoCase(name, "puzzle")) return Section::Puzzle;
    if (EqualsNoCase(name, "state")) return Section::State;
    if (EqualsNoCase(name, "pencilmarks")) return Section::PencilMarks;
    if (EqualsNoCase(name, "colours") || EqualsNoCase(name, "colors")) return Section::Colours;
    return Section::Unknown;
}

// One 9x9 block as it fills, row by row. The count in rows is also the index of the next row, and
// firstLine is kept for the error about a block that ends too short.
struct GridSection {
    int rows = 0;
    int firstLine = 0;
    std::uint8_t values[kCellCount] = {};
};

const char* NameOf(Section s) {
    return s == Section::Puzzle ? "[Puzzle]" : s == Section::State ? "[State]" : "[PencilMarks]";
}

}  // namespace

// Unknown names don't count, so a bracketed title alone doesn't make a text sectioned.
bool IsSectionHeader(std::string_view line) {
    const Section s = SectionOf(Trim(line));
    return s != Section::None && s != Section::Unknown;
}

// Builds a single puzzle from the whole text. The form applies as soon as one known header is
// found, and from then on a malformed row is an error. The values are merged only after all lines
// are read, so the sections may come in any order.
FormResult ReadSections(const Text& text) {
    FormResult r;
    bool any = false;
    for (const Line& line : text.lines) {
        const Section s = SectionOf(Trim(line.text));
        if (s != Section::None && s != Section::Unknown) {
            any = true;
            break;
        }
    }
    if (!any) return r;
    r.applies = true;

    Puzzle p;
    GridSection puzzle, state;
    int markRows = 0, markLine = 0;
    std::uint16_t marks[kCellCount] = {};
    Section current = Section::None;
    // Moves r out, so every call must be returned at once and r not used afterwards.
    auto fail = [&](std::string why) {
        r.puzzles.clear();
        r.error = std::move(why);
        return std::move(r);
    };
    for (const Line& line : text.lines) {
        const std::string_view s = Trim(line.text);
        if (s.empty()) continue;
        const Section next = SectionOf(s);
        if (next != Section::None) {
            // Row counts aren't reset, so a section named twice goes on filling the same block.
            current = next;
            continue;
        }
        if (current == Section::None || current == Section::Puzzle || current == Section::State) {
            if (ReadMetaLine(s, p)) continue;
        }
        if (current == Section::Puzzle || current == Section::State) {
            GridSection& g = current == Section::Puzzle ? puzzle : state;
            const RowScan row = ScanRow(s);
            if (row.others) return fail(At(line.number, static_cast<int>(s.data() - line.text.data()) + row.firstOtherColumn) +
                                        ": '" + std::string(1, s[row.firstOtherColumn - 1]) + "' is not a digit or an empty-cell mark");
            if (row.cells == 0) continue;
            if (row.cells != 9)
                return fail(AtLine(line.number) + ": a row of " + NameOf(current) + " has " + Number(row.cells) +
                            " cells, it needs 9");
            // Checked before the write below, as a tenth row would start at index 81, just outside
            // the array.
            if (g.rows == 9) return fail(AtLine(line.number) + ": " + NameOf(current) + " has more than 9 rows");
            if (!g.rows) g.firstLine = line.number;
            for (int c = 0; c < 9; ++c) g.values[g.rows * 9 + c] = row.values[c];
            ++g.rows;
        } else if (current == Section::PencilMarks) {
            if (markRows == 9) return fail(AtLine(line.number) + ": [PencilMarks] has more than 9 rows");
            if (!markRows) markLine = line.number;
            int field = 0;
            std::uint16_t mask = 0;
            // The pass at i == s.size() closes the last field. "12,,3" gives masks 0x03, 0 and
            // 0x04 in three fields. Fields past the ninth are counted for the error message but
            // not stored.
            for (std::size_t i = 0; i <= s.size(); ++i) {
                if (i == s.size() || s[i] == ',') {
                    if (field < 9) marks[markRows * 9 + field] = mask;
                    ++field;
                    mask = 0;
                } else if (s[i] >= '1' && s[i] <= '9') {
                    mask |= static_cast<std::uint16_t>(1u << (s[i] - '1'));
                } else if (s[i] != ' ' && s[i] != '0' && s[i] != '.') {
                    return fail(At(line.number, static_cast<int>(s.data() - line.text.data() + i) + 1) + ": '" +
                                std::string(1, s[i]) + "' in [PencilMarks], where only digits and commas belong");
                }
            }
            if (field != 9)
                return fail(AtLine(line.number) + ": a row of [PencilMarks] has " + Number(field) +
                            " fields, it needs 9");
            ++markRows;
        }
        // [Colours] and unknown sections carry nothing the board reads.
    }
    // Zero rows means the section is absent or empty, which is allowed here; anything from one to
    // eight is a broken block.
    if (puzzle.rows != 0 && puzzle.rows != 9)
        return fail(AtLine(puzzle.firstLine) + ": [Puzzle] has " + Number(puzzle.rows) + " rows, it needs 9");
    if (state.rows != 0 && state.rows != 9)
        return fail(AtLine(state.firstLine) + ": [State] has " + Number(state.rows) + " rows, it needs 9");
    if (markRows != 0 && markRows != 9)
        return fail(AtLine(markLine) + ": [PencilMarks] has " + Number(markRows) + " rows, it needs 9");
    if (!puzzle.rows && !state.rows) return fail("the text has sections but neither [Puzzle] nor [State]");
    for (int i = 0; i < kCellCount; ++i) {
        // [Puzzle] wins where both blocks have a value: a 5 there stays a given even if [State]
        // has 7. Without [Puzzle], all [State] values become givens.
        if (puzzle.rows) {
            p.givens[i] = puzzle.values[i];
            // A state value where the puzzle is empty was placed while solving.
            if (state.rows && !puzzle.values[i]) p.placed[i] = state.values[i];
        } else {
            p.givens[i] = state.values[i];
        }
    }
    if (markRows) {
        p.hasCandidates = true;
        for (int i = 0; i < kCellCount; ++i) {
            // Needs the merged values from the loop above. A filled cell gets just its own bit, so
            // 4 gives 0x08, whatever its field in [PencilMarks] said.
            const std::uint8_t v = ValueAt(p, i);
            p.candidates[i] = v ? static_cast<std::uint16_t>(1u << (v - 1)) : marks[i];
        }
    }
    r.puzzles.push_back(std::move(p));
    return r;
}

}  // namespace zentile::detail
