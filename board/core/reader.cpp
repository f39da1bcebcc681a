#include "reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

// The folder test goes through stat, which both the C library of Linux and that of Windows
// have: std::filesystem would bring the whole locale and stream machinery into the board DLL.
#include <sys/stat.h>

#include "forms.h"

namespace zentile {
namespace {

// One decimal, rounded as printf's "%.1f" rounds (to nearest, ties to even), in integers: the
// board DLL carries no printf of its own for one number.
std::string MiB(std::uint64_t bytes) {
    const std::uint64_t unit = 1024 * 1024;
    std::uint64_t tenths = bytes / unit * 10, rest = bytes % unit * 10;
    tenths += rest / unit;
    rest %= unit;
    if (rest * 2 > unit || (rest * 2 == unit && tenths % 2 == 1)) ++tenths;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB";
}

// Which forms a text may be in at all, each found from a sign every text in
// that form shows; a form without its sign is not tried. The cheap signs come
// from one walk over the lines, so a plain collection is walked once, not once
// per form; the signs of the grid forms need every byte looked at, so they are
// only gathered when the line forms have read nothing.
struct LineSigns {
    bool section = false;   // a [Puzzle], [State], [PencilMarks] or [Colours] line
    bool library = false;   // a line starting with ':'
    bool cellLine = false;  // a line as long as a puzzle on one line
    bool longLine = false;  // a line long enough for candidates
};

LineSigns LineSignsOf(const detail::Text& text) {
    LineSigns g;
    for (const detail::Line& line : text.lines) {
        const std::string_view s = detail::Trim(line.text);
        if (s.front() == '[' && s.back() == ']') g.section |= detail::IsSectionHeader(s);
        g.library |= s.front() == ':';
        g.cellLine |= line.text.size() >= static_cast<std::size_t>(kCellCount);
        g.longLine |= line.text.size() >= 729;
    }
    return g;
}

struct GridSigns {
    bool group = false;     // candidates or a placed value on a line before anything else
    bool row = false;       // a line of nine cells that is not a border
    bool fewDigits = true;  // at most 81 digits 1-9 outside '#' lines
};

// One walk over every byte, as the grid forms see them: cells, stray
// characters, and the tokens between spaces and separators as the
// pencil-mark grid classifies them.
GridSigns GridSignsOf(const detail::Text& text) {
    using namespace detail;
    GridSigns g;
    std::size_t digits = 0;
    for (const Line& line : text.lines) {
        const std::string_view s = Trim(line.text);
        std::size_t cells = 0, values = 0, others = 0;
        bool plus = false, lineGood = true;
        // The token being walked: its length, whether all of it is digits
        // 1-9, whether it starts "u<digit>", whether it is one empty mark.
        std::size_t length = 0;
        bool allValues = true, placed = false, empty = false;
        auto endToken = [&] {
            if (!length) return;
            const bool group = (allValues && length >= 2) || (placed && length == 2);
            g.group |= lineGood && group;
            lineGood &= allValues || group || (empty && length == 1);
            length = 0;
            allValues = true;
        };
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            const unsigned info = CellInfo(c);
            if (info == 0) {  // a space or a separator
                endToken();
                plus |= c == '+';
                continue;
            }
            const bool value = (info & kValueByte) != 0;
            if (length == 0) {
                placed = c == 'u' || c == 'U';
                empty = (info & kCellByte) && !value;
            } else if (length == 1) {
                placed &= value;
            }
            allValues &= value;
            ++length;
            if (info & kCellByte) {
                ++cells;
                values += value;
                if (value && length > kLongRun) {
                    const std::size_t end = ValueRunEnd(s.data(), i + 1, s.size());
                    cells += end - i - 1;
                    values += end - i - 1;
                    length += end - i - 1;
                    i = end - 1;
                }
            } else {
                ++others;
            }
        }
        endToken();
        g.row |= others == 0 && cells == 9 && !(values == 0 && plus);
        if (s.front() != '#') digits += values;
    }
    g.fewDigits = digits <= static_cast<std::size_t>(kCellCount);
    return g;
}

ReadResult ReadDecoded(const detail::Text& text) {
    ReadResult result;
    using Form = detail::FormResult (*)(const detail::Text&);
    const LineSigns line = LineSignsOf(text);
    GridSigns grid;
    // Narrowest forms first; the count rule last.
    enum Needs { kAlways, kSection, kLibrary, kLong, kCellLine, kGroup, kRow, kFewDigits };
    const struct {
        Form read;
        Needs needs;
    } forms[] = {{detail::ReadSections, kSection},    {detail::ReadSpf, kAlways},
                 {detail::ReadLibraryLines, kLibrary}, {detail::ReadCandidateLines, kLong},
                 {detail::ReadOneLiners, kCellLine},  {detail::ReadPencilGrid, kGroup},
                 {detail::ReadGrids, kRow},           {detail::ReadByCount, kFewDigits}};
    bool gridSigns = false;
    for (const auto& form : forms) {
        if (form.needs >= kGroup && !gridSigns) {
            grid = GridSignsOf(text);
            gridSigns = true;
        }
        const bool possible = form.needs == kAlways || (form.needs == kSection && line.section) ||
                              (form.needs == kLibrary && line.library) || (form.needs == kLong && line.longLine) ||
                              (form.needs == kCellLine && line.cellLine) || (form.needs == kGroup && grid.group) ||
                              (form.needs == kRow && grid.row) || (form.needs == kFewDigits && grid.fewDigits);
        if (!possible) continue;
        detail::FormResult r = form.read(text);
        if (!r.applies) continue;
        if (r.puzzles.empty()) {
            result.error = r.error.empty() ? detail::DescribeFailure(text) : r.error;
            return result;
        }
        result.puzzles = r.puzzles.Finish();
        return result;
    }
    result.error = detail::DescribeFailure(text);
    return result;
}

// A plain collection read in one walk; false when the text is anything else.
bool ReadPlain(const char* data, std::size_t size, ReadResult& result) {
    if (!data) return false;  // the forms read no bytes as an empty text
    detail::PlainCollection plain;
    std::size_t used;
    if (!plain.Feed(data, size, true, used)) return false;
    result.puzzles = plain.Finish();
    return !result.puzzles.empty();
}

ReadResult ReadThroughFormsOnly(const char* data, std::size_t size) {
    ReadResult result;
    detail::Text text;
    result.error = detail::Decode(data, size, text);
    if (!result.error.empty()) return result;
    return ReadDecoded(text);
}

ReadResult ReadText(const char* data, std::size_t size) {
    ReadResult result;
    result.error = CheckInputSize(size);
    if (!result.error.empty()) return result;
    if (ReadPlain(data, size, result)) return result;
    return ReadThroughFormsOnly(data, size);
}

ReadResult NoMemory(const std::string& what) {
    ReadResult r;
    r.error = "not enough memory to read " + what;
    return r;
}

// 67,108,865 bytes
std::string Bytes(std::uint64_t bytes) {
    const std::string digits = std::to_string(bytes);
    const int n = static_cast<int>(digits.size());
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) s += ',';
        s += digits[i];
    }
    return s + " bytes";
}

}  // namespace

std::string CheckInputSize(std::uint64_t size) {
    if (size <= kMaxInputBytes) return {};
    const std::string bound = MiB(kMaxInputBytes);
    std::string is = MiB(size), limit = bound;
    // Just over the bound both read the same in MiB: then the bytes tell them apart.
    if (is == limit) {
        is = Bytes(size);
        limit = Bytes(kMaxInputBytes) + " (" + bound + ")";
    }
    return "the text is " + is + ", more than the " + limit + " a puzzle file may have";
}

ReadResult ReadPuzzles(const char* data, std::size_t size) {
    // The only exception the reader can meet; it must not leave the core.
    try {
        return ReadText(data, size);
    } catch (const std::bad_alloc&) {
        return NoMemory("this text");
    }
}

ReadResult ReadPuzzles(const std::string& text) { return ReadPuzzles(text.data(), text.size()); }

ReadResult detail::ReadThroughForms(const char* data, std::size_t size) {
    try {
        return ReadThroughFormsOnly(data, size);
    } catch (const std::bad_alloc&) {
        return NoMemory("this text");
    }
}

namespace {

enum class Streamed { kRead, kNotPlain, kTooBig, kReadError };

// A file read in pieces as a plain collection, so that it is never held whole: only a part line
// is carried from one piece to the next.
Streamed StreamPlain(std::FILE* f, ReadResult& result) {
    constexpr std::size_t kPiece = std::size_t(1) << 16;  // a piece stays in the cache while it is walked
    std::unique_ptr<char[]> piece(new char[kPiece + detail::PlainCollection::kLongestLine]);
    detail::PlainCollection plain;
    std::size_t carry = 0;
    std::uint64_t total = 0;
    for (;;) {
        const std::size_t n = std::fread(piece.get() + carry, 1, kPiece, f);
        total += n;
        if (total > kMaxInputBytes) {
            result.error = CheckInputSize(kMaxInputBytes + 1);
            return Streamed::kTooBig;
        }
        const bool last = n < kPiece;  // the end of the file, or an error
        if (last && std::ferror(f)) return Streamed::kReadError;
        std::size_t used = 0;
        if (!plain.Feed(piece.get(), carry + n, last, used)) return Streamed::kNotPlain;
        if (last) break;
        carry = carry + n - used;
        if (carry > detail::PlainCollection::kLongestLine) return Streamed::kNotPlain;
        std::memmove(piece.get(), piece.get() + used, carry);
    }
    result.puzzles = plain.Finish();
    return result.puzzles.empty() ? Streamed::kNotPlain : Streamed::kRead;
}

}  // namespace

static ReadResult ReadFile(const std::string& path) {
    ReadResult result;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        result.error = "\"" + path + "\" is a folder, not a puzzle file";
        return result;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        const int e = errno;
        result.error = "cannot open \"" + path + "\": " + (e == ENOENT ? "no such file" : std::strerror(e));
        return result;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
    const std::string cannotRead = "cannot read \"" + path + "\"";
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        size = std::ftell(f);
        if (size >= 0) {
            result.error = CheckInputSize(static_cast<std::uint64_t>(size));
            if (!result.error.empty()) return result;
        }
        std::fseek(f, 0, SEEK_SET);
    }
    // A file that can be read again from its start may be tried as a plain collection first.
    if (size >= 0) {
        switch (StreamPlain(f, result)) {
            case Streamed::kRead: return result;
            case Streamed::kTooBig: return result;
            case Streamed::kReadError: result.error = cannotRead; return result;
            case Streamed::kNotPlain: break;
        }
        result.puzzles.clear();
        std::clearerr(f);
        if (std::fseek(f, 0, SEEK_SET) != 0) {
            result.error = cannotRead;
            return result;
        }
    }
    std::string data;
    std::size_t have = 0;
    if (size >= 0) data.resize(static_cast<std::size_t>(size));
    // Straight into the buffer; then on in chunks, keeping to the bound should the file be
    // longer than it said.
    if (!data.empty()) have = std::fread(&data[0], 1, data.size(), f);
    std::size_t n;
    char buf[1 << 16];
    while (!std::ferror(f) && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (have + n > kMaxInputBytes) {
            result.error = CheckInputSize(kMaxInputBytes + 1);
            return result;
        }
        data.resize(have);
        data.append(buf, n);
        have += n;
    }
    if (std::ferror(f)) {
        result.error = cannotRead;
        return result;
    }
    closer.reset();
    data.resize(have);
    detail::Text text;
    result.error = detail::Decode(std::move(data), text);
    if (!result.error.empty()) return result;
    return ReadDecoded(text);
}

ReadResult ReadPuzzleFile(const std::string& path) {
    try {
        return ReadFile(path);
    } catch (const std::bad_alloc&) {
        return NoMemory("\"" + path + "\"");
    }
}

}  // namespace zentile
