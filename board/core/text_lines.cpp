/*
 * Turns raw bytes into single-byte text and hands out a lazy range over its non-blank lines. Both
 * Decode overloads pick a decoder by byte-order mark, cut the trailer and pass the result to
 * Finish, which surveys the bytes once. That survey decides between an error with its position, a
 * mapping to spaces, and the kind of line ends the range walks by. The lines are views into the
 * caller's bytes or out.buffer, so that storage must stay unchanged while they are in use.
 */
#include "text_lines.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zentile::detail {
namespace {

// Code points to the single bytes the reader works on: ASCII as is,
// Latin-1 as its byte (the ANSI page agrees there), box drawing as a
// separator, anything else as '?'.
char ByteOf(std::uint32_t cp) {
    if (cp == '\t' || cp == 0xA0) return ' ';
    if (cp < 0x100) return static_cast<char>(cp);
    if (cp == 0xFEFF) return ' ';
    if (cp >= 0x2500 && cp <= 0x259F) return '|';
    return '?';
}

// Both decoders write no further than they have read, so out may be the
// input itself.
std::size_t DecodeUtf8(const unsigned char* p, std::size_t n, char* out) {
    std::size_t i = 0, o = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            out[o++] = ByteOf(c);
            ++i;
            continue;
        }
        // The lead byte tells how many continuation bytes follow; -1 stands for a stray
        // continuation byte or a lead of 0xF8 and up. For E2 94 82 extra is 2 and cp goes 0x2,
        // 0x94, 0x2502, which ByteOf turns into '|'.
        const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        std::uint32_t cp = c & (0x3Fu >> (extra > 0 ? extra : 0));
        bool good = extra > 0 && i + extra < n;
        for (int k = 1; good && k <= extra; ++k) {
            good = (p[i + k] & 0xC0) == 0x80;
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        if (!good) {
            // Only one byte is consumed, so decoding picks up again at the very next byte and good
            // text after a broken sequence is kept.
            out[o++] = '?';
            ++i;
            continue;
        }
        out[o++] = ByteOf(cp);
        i += 1 + extra;
    }
    return o;
}

std::size_t DecodeUtf16(const unsigned char* p, std::size_t n, bool bigEndian, char* out) {
    std::size_t o = 0;
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        const std::uint32_t u = bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
        // A surrogate pair is never a box-drawing character or ASCII.
        if (u >= 0xD800 && u <= 0xDFFF) {
            out[o++] = '?';
            if (u <= 0xDBFF && i + 3 < n) i += 2;
            continue;
        }
        out[o++] = ByteOf(u);
    }
    return o;
}

// ASCII in UTF-16 has a zero in every other byte. Up to 64 pairs are sampled, and three quarters
// of the even or of the odd bytes must be zero: 48 of 64. The answer only words the error message
// in Finish; it never changes the decoding.
bool LooksLikeBomlessUtf16(const unsigned char* p, std::size_t n) {
    if (n < 4) return false;
    std::size_t zerosEven = 0, zerosOdd = 0, pairs = n / 2 < 64 ? n / 2 : 64;
    for (std::size_t i = 0; i < pairs; ++i) {
        zerosEven += p[2 * i] == 0;
        zerosOdd += p[2 * i + 1] == 0;
    }
    return zerosEven * 4 >= pairs * 3 || zerosOdd * 4 >= pairs * 3;
}

// What one pass over the decoded bytes finds.
enum : std::uint8_t { kPlain, kToSpace, kCr, kBad };
// The loop over the control characters must come first, since the lines after it take the allowed
// ones back out. Bytes not set here stay kPlain, the zero value.
constexpr struct ByteClasses {
    std::uint8_t c[256] = {};
    constexpr ByteClasses() {
        for (int i = 0; i < 0x20; ++i) c[i] = kBad;
        c[static_cast<int>('\n')] = kPlain;
        c[static_cast<int>('\r')] = kCr;
        c[static_cast<int>('\t')] = kToSpace;
        c[static_cast<int>('\f')] = kToSpace;
        c[static_cast<int>('\v')] = kToSpace;
        c[0xA0] = kToSpace;
    }
} kByteClass;

struct Survey {
    std::size_t bad = std::string_view::npos;  // first byte that is not text
    bool toSpace = false;
    bool anyCr = false, loneCr = false;
};

// True when none of the word's bytes is a control character or 0xA0: plain
// text, nothing to look at one byte at a time.
// A machine word at a time: eight bytes natively, four in the 32-bit build.
using Word = std::size_t;
constexpr Word kOnes = ~Word(0) / 255, kHigh = kOnes * 0x80;

// Tests all bytes at once: subtracting 0x20 sets the high bit of a smaller byte (0x0A gives 0xEA),
// and ~w rules out bytes that had it already. The XOR turns 0xA0 into zero for the same kind of
// test. A borrow can flag a neighbour only when some byte is a real hit, so the yes or no is
// exact.
inline bool PlainWord(const unsigned char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    const Word nbsp = w ^ (kOnes * 0xA0);
    return (((w - kOnes * 0x20) & ~w) | ((nbsp - kOnes) & ~nbsp)) & kHigh ? false : true;
}

// Whole words are skipped where possible, the rest goes through the class table. The scan stops at
// the first bad byte, so the other flags cover the full text only when bad is npos.
Survey SurveyBytes(const char* s, std::size_t n) {
    Survey v;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    for (std::size_t i = 0; i < n; ++i) {
        if (i % sizeof(Word) == 0 && i + sizeof(Word) <= n) {
            std::size_t lines;
            if (PlainWord(p + i)) {
                i += sizeof(Word) - 1;
                continue;
            }
            if (EmptyLinesWord(s + i, lines)) {  // its CRs each before an LF
                v.anyCr |= p[i] == '\r';
                i += sizeof(Word) - 1;
                continue;
            }
        }
        const std::uint8_t k = kByteClass.c[p[i]];
        if (k == kPlain) continue;
        if (k == kCr) {
            v.anyCr = true;
            // A CR as the very last byte counts as lone too, so it selects the mixed walk.
            v.loneCr |= i + 1 >= n || p[i + 1] != '\n';
        } else if (k == kToSpace) {
            v.toSpace = true;
        } else {
            v.bad = i;
            return v;
        }
    }
    return v;
}

void MapToSpaces(char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (kByteClass.c[static_cast<unsigned char>(s[i])] == kToSpace) s[i] = ' ';
}

// Line and column of byte at, counted as the lines are split.
std::string Where(std::string_view s, std::size_t at) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return At(line, column);
}

// Has to run before SurveyBytes, which would report both of these bytes as binary data.
std::size_t WithoutTrailer(const char* s, std::size_t n) {
    // Clipboard text ends in NUL; old DOS text in Ctrl-Z.
    while (n && (s[n - 1] == '\0' || s[n - 1] == '\x1A')) --n;
    return n;
}

// Checks the decoded text and splits it; mutable when the bytes are ours.
std::string Finish(const char* s, std::size_t n, char* mutableBytes, bool bomlessUtf16, Text& out) {
    const Survey v = SurveyBytes(s, n);
    if (v.bad != std::string_view::npos) {
        const unsigned char c = static_cast<unsigned char>(s[v.bad]);
        const std::string at = Where(std::string_view(s, n), v.bad);
        if (c == 0 && bomlessUtf16) return at + ": this looks like UTF-16 text without a byte-order mark";
        const char digits[] = "0123456789ABCDEF";
        const char hex[] = {'0', 'x', digits[c >> 4], digits[c & 15], '\0'};
        return at + ": binary data (byte " + hex + "), not text";
    }
    if (v.toSpace) {
        // Without mutableBytes the text is still the caller's and must not be written to, so it is
        // copied on this path only. s moves along with it, because the lines below have to view
        // the mapped bytes.
        if (!mutableBytes) {
            out.buffer.assign(s, n);
            mutableBytes = &out.buffer[0];
            s = mutableBytes;
        }
        MapToSpaces(mutableBytes, n);
    }
    // A single lone CR makes the whole text Mixed: the faster walk relies on each CR standing just
    // before an LF.
    const LineEnds ends = v.loneCr ? LineEnds::Mixed : v.anyCr ? LineEnds::Crlf : LineEnds::Lf;
    out.lines = LineRange(std::string_view(s, n), ends);
    return {};
}

enum class Bom { None, Utf8, Utf16Le, Utf16Be };

Bom BomOf(const unsigned char* p, std::size_t size) {
    if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return Bom::Utf8;
    if (size >= 2 && p[0] == 0xFF && p[1] == 0xFE) return Bom::Utf16Le;
    if (size >= 2 && p[0] == 0xFE && p[1] == 0xFF) return Bom::Utf16Be;
    return Bom::None;
}

// Decodes text behind a byte-order mark into out (which may be p itself).
std::string DecodeWithBom(Bom bom, const unsigned char* p, std::size_t size, char* out, std::size_t& n) {
    // BomOf has checked that the mark is there, so neither subtraction can wrap. On an error n is
    // left as it was.
    if (bom == Bom::Utf8) {
        n = DecodeUtf8(p + 3, size - 3, out);
        return {};
    }
    std::size_t m = size - 2;
    // A clipboard NUL terminator may leave one odd byte behind.
    while (m % 2 && p[2 + m - 1] == 0) --m;
    if (m % 2) return "the UTF-16 text ends in the middle of a character (odd byte count); it looks truncated";
    n = DecodeUtf16(p + 2, m, bom == Bom::Utf16Be, out);
    return {};
}

}  // namespace

void LineRange::iterator::AdvanceMixed() {
    const char* base = all_.data();
    const std::size_t n = all_.size();
    while (next_ < n) {
        std::size_t end = next_;
        while (end < n && base[end] != '\n' && base[end] != '\r') ++end;
        const std::size_t start = next_;
        const int number = number_;
        next_ = end + (end + 1 < n && base[end] == '\r' && base[end + 1] == '\n' ? 2 : 1);
        ++number_;
        std::size_t i = start;
        while (i < end && base[i] == ' ') ++i;
        if (i < end) {
            start_ = start;
            line_ = {std::string_view(base + start, end - start), number};
            return;
        }
    }
    start_ = std::string_view::npos;
    return;
}

std::string At(int line, int column) {
    return "line " + Number(static_cast<std::size_t>(line)) + ", column " + Number(static_cast<std::size_t>(column));
}

std::string AtLine(int line) { return "line " + Number(static_cast<std::size_t>(line)); }

// Digits are written from the back of the buffer; 24 bytes hold the 20 digits of a 64-bit value.
// The do loop makes 0 come out as "0".
std::string Number(std::size_t n) {
    char b[24];
    char* p = b + sizeof b;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    return std::string(p, b + sizeof b);
}

std::string Decode(const char* data, std::size_t size, Text& out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    out.buffer.clear();
    out.lines = LineRange();
    // Null data is read as empty text: the checks below look at the size before touching p, and
    // the result is success with no lines.
    if (!p) size = 0;
    const bool bomless16 = LooksLikeBomlessUtf16(p, size);
    const Bom bom = BomOf(p, size);
    if (bom == Bom::None) {
        const std::size_t n = WithoutTrailer(data, size);
        return Finish(data, n, nullptr, bomless16, out);
    }
    // The input size is always enough, as no decoder writes more bytes than it reads. The buffer
    // gets its final length before Finish makes views into it.
    out.buffer.resize(size);
    std::size_t n = 0;
    std::string why = DecodeWithBom(bom, p, size, &out.buffer[0], n);
    if (!why.empty()) return why;
    out.buffer.resize(WithoutTrailer(out.buffer.data(), n));
    return Finish(out.buffer.data(), out.buffer.size(), &out.buffer[0], bomless16, out);
}

std::string Decode(std::string&& data, Text& out) {
    out.buffer = std::move(data);
    out.lines = LineRange();
    std::string& b = out.buffer;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data());
    // Both checks need the raw bytes, so they come before DecodeWithBom overwrites them in place.
    const bool bomless16 = LooksLikeBomlessUtf16(p, b.size());
    const Bom bom = BomOf(p, b.size());
    std::size_t n = b.size();
    if (bom != Bom::None) {
        std::string why = DecodeWithBom(bom, p, b.size(), &b[0], n);
        if (!why.empty()) return why;
    }
    b.resize(WithoutTrailer(b.data(), n));
    return Finish(b.data(), b.size(), b.empty() ? nullptr : &b[0], bomless16, out);
}

namespace {
// Later assignments override the default for the upper half and for the rest. Tabs and 0xA0 get no
// entry as Space, because Finish has already mapped them to ' '.
constexpr KindTable MakeKinds() {
    KindTable t{};
    for (int c = 0; c < 256; ++c) t.k[c] = c >= 0x80 ? Kind::Separator : Kind::Other;
    for (int c = '0'; c <= '9'; ++c) t.k[c] = Kind::Digit;
    for (char c : {'.', '-', '*', '_', 'x', 'X'}) t.k[static_cast<unsigned char>(c)] = Kind::Marker;
    t.k[static_cast<int>(' ')] = Kind::Space;
    for (char c : {'|', '+', ':', '=', '\''}) t.k[static_cast<unsigned char>(c)] = Kind::Separator;
    return t;
}
}  // namespace

// The extern declaration in the header gives this constant external linkage, which constexpr alone
// would not.
constexpr KindTable kKindTable = MakeKinds();

static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds ASCII letters only, whatever the locale. An empty prefix matches every text.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != Lower(prefix[i])) return false;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

}  // namespace zentile::detail
