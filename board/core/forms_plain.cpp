// Plain collections in one walk (PlainCollection in forms.h): what the one-line form would read
// of them, with no staging puzzle per line and no second look at any byte.
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#if !defined(__SSE2__)
#include <cpuid.h>
#endif
#define ZENTILE_PLAIN_SSE2 1
#endif

#include "forms.h"
#include "solver.h"

namespace zentile::detail {
namespace {

inline std::uint8_t ValueOf(char c) { return c >= '1' && c <= '9' ? static_cast<std::uint8_t>(c - '0') : 0; }

// The cells a byte at a time, as the forms take them: cell bytes only, at most one kind of empty
// mark ('x' and 'X' are one). False otherwise. Sets `complete` when all are values 1-9.
bool PackExactly(const char* s, std::uint8_t* packed, bool& complete) {
    unsigned all = 0;
    complete = true;
    for (int i = 0; i < kCellCount; ++i) {
        const unsigned info = CellInfo(s[i]);
        if (!(info & kCellByte)) return false;
        all |= info;
        complete &= (info & kValueByte) != 0;
    }
    if (CountBits(all & kMarkerBits) > 1) return false;
    for (int k = 0; k < static_cast<int>(PuzzleList::kCellBytes); ++k) {
        const unsigned hi = 2 * k + 1 < kCellCount ? ValueOf(s[2 * k + 1]) : 0;
        packed[k] = static_cast<std::uint8_t>(ValueOf(s[2 * k]) | hi << 4);
    }
    return true;
}

#if ZENTILE_PLAIN_SSE2
// The same, sixteen bytes at a time: each byte must be a digit or the line's one other byte, which
// must be an empty mark; anything more goes the exact way. Every x86-64 has SSE2; the 32-bit
// build checks for it once.
__attribute__((target("sse2"))) bool Pack81Sse2(const char* s, std::uint8_t* packed, bool& complete) {
    const __m128i zeros = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9), low = _mm_set1_epi16(0x00FF);
    __m128i x[5], digit[5];
    unsigned notDigit[5], any = 0;
    for (int k = 0; k < 5; ++k) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k));
        x[k] = _mm_sub_epi8(w, zeros);
        digit[k] = _mm_cmpeq_epi8(_mm_min_epu8(x[k], nine), x[k]);
        notDigit[k] = ~static_cast<unsigned>(_mm_movemask_epi8(digit[k])) & 0xFFFF;
        any |= notDigit[k];
    }
    const char last = s[kCellCount - 1];
    const bool lastDigit = last >= '0' && last <= '9';
    bool notValue = !lastDigit || last == '0';
    if (any || !lastDigit) {
        // The line's one other byte must be an empty mark, and every non-digit that byte.
        char mark = last;
        for (int k = 0; k < 5; ++k)
            if (notDigit[k]) {
                mark = s[16 * k + __builtin_ctz(notDigit[k])];
                break;
            }
        if (!(CellInfo(mark) & kMarkerBits) || (!lastDigit && last != mark))
            return PackExactly(s, packed, complete);
        const __m128i marks = _mm_set1_epi8(mark);
        for (int k = 0; k < 5; ++k) {
            const __m128i ok = _mm_or_si128(digit[k], _mm_cmpeq_epi8(_mm_add_epi8(x[k], zeros), marks));
            if (_mm_movemask_epi8(ok) != 0xFFFF) return PackExactly(s, packed, complete);
        }
        notValue = true;
    }
    __m128i t[5];
    for (int k = 0; k < 5; ++k) {
        const __m128i v = _mm_and_si128(x[k], digit[k]);
        if (!notValue) notValue = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) != 0;
        t[k] = _mm_and_si128(_mm_or_si128(v, _mm_srli_epi16(v, 4)), low);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(packed), _mm_packus_epi16(t[0], t[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(packed + 16), _mm_packus_epi16(t[2], t[3]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(packed + 32), _mm_packus_epi16(t[4], t[4]));
    packed[PuzzleList::kCellBytes - 1] = ValueOf(last);
    complete = !notValue;
    return true;
}

bool HasSse2() {
#if defined(__SSE2__)
    return true;
#else
    unsigned a, b, c, d;
    static const bool has = __get_cpuid(1, &a, &b, &c, &d) && (d & bit_SSE2);
    return has;
#endif
}
#endif

bool PackLine(const char* s, std::uint8_t* packed, bool& complete) {
#if ZENTILE_PLAIN_SSE2
    if (HasSse2()) return Pack81Sse2(s, packed, complete);
#endif
    return PackExactly(s, packed, complete);
}

}  // namespace

bool PlainCollection::Cells(const char* s) {
    // Most lines go straight into a record of their own; a line after '#' lines that name
    // something is staged, as its puzzle carries them.
    std::uint8_t staged[PuzzleList::kCellBytes];
    const bool inRecord = !anyMeta_;
    std::uint8_t* packed = inRecord ? list_.AppendGivens() : staged;
    bool complete = false;
    if (!PackLine(s, packed, complete)) return false;  // the walk is given up, and its list
    firstLine_ = false;
    if (complete && lastMayTakeSolution_) {
        // A grid followed by its solution is one puzzle with it.
        std::uint8_t values[kCellCount];
        for (int i = 0; i < kCellCount; ++i) values[i] = static_cast<std::uint8_t>(s[i] - '0');
        if (IsValidSolution(values)) {
            Puzzle held;
            list_.Get(list_.size() - (inRecord ? 2 : 1), held);
            bool agrees = true;
            for (int i = 0; i < kCellCount && agrees; ++i) agrees = !held.givens[i] || held.givens[i] == values[i];
            if (agrees) {
                if (inRecord) list_.RemoveLastGivens();
                list_.AttachSolutionToLast(values);
                lastMayTakeSolution_ = false;
                if (anyMeta_) {  // the '#' lines went with the solution line
                    Puzzle none;
                    TakeMeta(meta_, none);
                    anyMeta_ = false;
                }
                return true;
            }
        }
    }
    if (!inRecord) {
        Puzzle p;
        for (int i = 0; i < kCellCount; ++i) p.givens[i] = ValueOf(s[i]);
        TakeMeta(meta_, p);
        anyMeta_ = false;
        list_.push_back(p);
    }
    lastMayTakeSolution_ = !complete;
    return true;
}

bool PlainCollection::MetaLine(std::string_view line) {
    if (line.size() >= 729) return false;  // a candidate line's length: that form looks first
    for (char c : line) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0xA0) return false;  // tabs, stray CRs and control bytes
    }
    if (firstLine_ && StartsWithNoCase(line, "#spf")) return false;
    firstLine_ = false;
    ReadMetaLine(line, meta_);
    anyMeta_ = !meta_.title.empty() || !meta_.author.empty() || !meta_.comment.empty() || !meta_.source.empty() ||
               !meta_.level.empty();
    return true;
}

bool PlainCollection::Feed(const char* s, std::size_t n, bool last, std::size_t& used) {
    std::size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {  // blank lines: a word of them at a time
            static constexpr char kLfs[] = "\n\n\n\n\n\n\n\n";
            for (++i; i + 8 <= n && std::memcmp(s + i, kLfs, 8) == 0;) i += 8;
            continue;
        }
        if (c == '\r') {
            if (i + 1 == n) {
                if (last) return false;  // a lone CR ends the text
                break;
            }
            if (s[i + 1] != '\n') return false;
            i += 2;
            continue;
        }
        if (c == '#') {
            const std::size_t lf = FindLf(s, i, n);
            if (lf == n && !last) {
                if (n - i > kLongestLine) return false;
                break;
            }
            std::size_t end = lf;
            if (end > i && s[end - 1] == '\r') --end;
            if (!MetaLine(std::string_view(s + i, end - i))) return false;
            i = lf < n ? lf + 1 : n;
            continue;
        }
        if (!(CellInfo(c) & kCellByte)) return false;
        const std::size_t left = n - i;
        std::size_t next;
        if (left > kCellCount && s[i + kCellCount] == '\n')
            next = i + kCellCount + 1;
        else if (left > kCellCount + 1 && s[i + kCellCount] == '\r' && s[i + kCellCount + 1] == '\n')
            next = i + kCellCount + 2;
        else if (left == kCellCount && last)
            next = n;
        else if (!last && left < kCellCount + 2)
            break;  // the rest of the line comes with the next piece
        else
            return false;
        if (!Cells(s + i)) return false;
        i = next;
    }
    used = i;
    return true;
}

}  // namespace zentile::detail
