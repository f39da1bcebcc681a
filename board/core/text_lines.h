// Internal: bytes to lines of single-byte text, and how each byte counts.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zentile::detail {

struct Line {
    std::string_view text;
    int number;  // 1-based
};

// The first LF at or after i, n when there is none: a machine word at a time
// (the C library's memchr may go a byte at a time).
inline std::size_t FindLf(const char* s, std::size_t i, std::size_t n) {
    using Word = std::size_t;
    constexpr Word kOnes = ~Word(0) / 255, kHigh = kOnes * 0x80, kLf = kOnes * '\n';
    for (; i + sizeof(Word) <= n; i += sizeof(Word)) {
        Word w;
        std::memcpy(&w, s + i, sizeof w);
        w ^= kLf;
        if ((w - kOnes) & ~w & kHigh) break;
    }
    while (i < n && s[i] != '\n') ++i;
    return i;
}

// A word of LFs, or of CRLF pairs.
inline bool EmptyLinesWord(const char* p, std::size_t& lines) {
    static constexpr char kLfs[] = "\n\n\n\n\n\n\n\n", kCrLfs[] = "\r\n\r\n\r\n\r\n";
    if (std::memcmp(p, kLfs, sizeof(std::size_t)) == 0) {
        lines = sizeof(std::size_t);
        return true;
    }
    if (std::memcmp(p, kCrLfs, sizeof(std::size_t)) == 0) {
        lines = sizeof(std::size_t) / 2;
        return true;
    }
    return false;
}

// From the LF at i, past whole words of empty lines that follow it, counting
// them; returns the position of the last LF passed (i when none).
inline std::size_t SkipEmptyLines(const char* s, std::size_t i, std::size_t n, int& number) {
    std::size_t lines = 0;
    while (i + 1 + sizeof(std::size_t) <= n && EmptyLinesWord(s + i + 1, lines)) {
        i += sizeof(std::size_t);
        number += static_cast<int>(lines);
    }
    return i;
}

// How lines end in a text: LF only (or CRLF everywhere, the CR dropped), or
// with lone CRs as well, which need a slower walk.
enum class LineEnds { Lf, Crlf, Mixed };

// The non-blank lines of a decoded text, found as they are walked: a text of
// millions of short lines costs no memory beyond its bytes.
class LineRange {
public:
    class iterator {
    public:
        iterator(std::string_view all, LineEnds ends, std::size_t at, int number)
            : all_(all), ends_(ends), next_(at), number_(number) {
            Advance();
        }
        const Line& operator*() const { return line_; }
        const Line* operator->() const { return &line_; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        bool operator!=(const iterator& o) const { return start_ != o.start_; }
        bool operator==(const iterator& o) const { return start_ == o.start_; }

    private:
        // Most lines end in LF (or CRLF); blank lines go by without a search each.
        void Advance() {
            if (ends_ == LineEnds::Mixed) return AdvanceMixed();
            const char* base = all_.data();
            const std::size_t n = all_.size();
            std::size_t i = next_, start = next_;
            for (;; ++i) {
                if (i >= n) {
                    next_ = i;
                    start_ = std::string_view::npos;
                    return;
                }
                const char c = base[i];
                if (c == '\n') {
                    ++number_;
                    start = i + 1;
                    i = SkipEmptyLines(base, i, n, number_);
                    start = i + 1;
                } else if (c != ' ' && c != '\r') {  // every CR here is just before an LF
                    break;
                }
            }
            std::size_t end = FindLf(base, i, n);
            next_ = end + 1;
            if (ends_ == LineEnds::Crlf && end > start && base[end - 1] == '\r') --end;
            start_ = start;
            line_ = {std::string_view(base + start, end - start), number_};
            ++number_;
        }
        void AdvanceMixed();
        std::string_view all_;
        LineEnds ends_;
        std::size_t next_;       // where the next line starts
        std::size_t start_ = 0;  // where the current line starts; npos at the end
        int number_;             // number of the line starting at next_
        Line line_{{}, 0};
    };
    LineRange() = default;
    LineRange(std::string_view all, LineEnds ends) : all_(all), ends_(ends) {}
    iterator begin() const { return iterator(all_, ends_, 0, 1); }
    iterator end() const { return iterator(all_, ends_, all_.size() + 1, 0); }
    bool empty() const { return !(begin() != end()); }

private:
    std::string_view all_;
    LineEnds ends_ = LineEnds::Lf;
};

struct Text {
    std::string buffer;  // the decoded bytes, when they are not the caller's as they stand
    LineRange lines;     // blank lines are skipped
};

// Decodes by byte-order mark (UTF-8, UTF-16 LE/BE, else ANSI), maps tabs and
// non-breaking spaces to spaces, box-drawing characters to '|', and splits on
// CRLF, LF or CR. Trailing NULs are dropped. Returns an empty string on
// success, else the reason (binary data, half a UTF-16 character). ANSI text
// that needs no change is used where it lies: data must outlive out.
std::string Decode(const char* data, std::size_t size, Text& out);
// The same for bytes the caller hands over: decoded in place, no copy.
std::string Decode(std::string&& data, Text& out);

enum class Kind { Digit, Marker, Space, Separator, Other };

// Digit 0-9; Marker: an empty-cell mark (. - * _ x X); Separator: border and
// group characters (| + : = ' and every non-ASCII byte); Space; Other.
struct KindTable {
    Kind k[256];
};
extern const KindTable kKindTable;
inline Kind KindOf(char c) { return kKindTable.k[static_cast<unsigned char>(c)]; }

inline bool IsCellChar(char c) {
    const Kind k = KindOf(c);
    return k == Kind::Digit || k == Kind::Marker;
}

inline std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EqualsNoCase(std::string_view a, std::string_view b);

std::string At(int line, int column);  // "line 3, column 12"
std::string AtLine(int line);          // "line 3"
std::string Number(std::size_t n);     // decimal

}  // namespace zentile::detail
