#include "text_lines.h"

#include <cstdint>
#include <cstdio>

namespace zentile::detail {
namespace {

// Code points to the single bytes the reader works on: ASCII as is,
// Latin-1 as its byte (the ANSI page agrees there), box drawing as a
// separator, anything else as '?'.
void PutCodePoint(std::uint32_t cp, std::string& out) {
    if (cp == '\t' || cp == 0xA0)
        out.push_back(' ');
    else if (cp < 0x100)
        out.push_back(static_cast<char>(cp));
    else if ((cp >= 0x2500 && cp <= 0x259F) || cp == 0xFEFF)
        out.push_back(cp == 0xFEFF ? ' ' : '|');
    else
        out.push_back('?');
}

void DecodeUtf8(const unsigned char* p, std::size_t n, std::string& out) {
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            PutCodePoint(c, out);
            ++i;
            continue;
        }
        const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        std::uint32_t cp = c & (0x3Fu >> (extra > 0 ? extra : 0));
        bool good = extra > 0 && i + extra < n;
        for (int k = 1; good && k <= extra; ++k) {
            good = (p[i + k] & 0xC0) == 0x80;
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        if (!good) {
            out.push_back('?');
            ++i;
            continue;
        }
        PutCodePoint(cp, out);
        i += 1 + extra;
    }
}

bool DecodeUtf16(const unsigned char* p, std::size_t n, bool bigEndian, std::string& out) {
    if (n % 2) return false;
    for (std::size_t i = 0; i < n; i += 2) {
        const std::uint32_t u = bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
        // A surrogate pair is never a box-drawing character or ASCII.
        if (u >= 0xD800 && u <= 0xDFFF) {
            if (u <= 0xDBFF) {
                out.push_back('?');
                if (i + 3 < n) i += 2;
            } else {
                out.push_back('?');
            }
            continue;
        }
        PutCodePoint(u, out);
    }
    return true;
}

bool LooksLikeBomlessUtf16(const unsigned char* p, std::size_t n) {
    if (n < 4) return false;
    std::size_t zerosEven = 0, zerosOdd = 0, pairs = n / 2 < 64 ? n / 2 : 64;
    for (std::size_t i = 0; i < pairs; ++i) {
        zerosEven += p[2 * i] == 0;
        zerosOdd += p[2 * i + 1] == 0;
    }
    return zerosEven * 4 >= pairs * 3 || zerosOdd * 4 >= pairs * 3;
}

}  // namespace

void LineRange::iterator::Advance() {
    for (;;) {
        if (next_ >= all_.size()) {
            start_ = std::string_view::npos;
            return;
        }
        std::size_t end = next_;
        while (end < all_.size() && all_[end] != '\n' && all_[end] != '\r') ++end;
        const std::string_view text = all_.substr(next_, end - next_);
        const std::size_t start = next_;
        const int number = number_;
        next_ = end + (end + 1 < all_.size() && all_[end] == '\r' && all_[end + 1] == '\n' ? 2 : 1);
        ++number_;
        if (!Trim(text).empty()) {
            start_ = start;
            line_ = {text, number};
            return;
        }
    }
}

std::string At(int line, int column) {
    char b[64];
    std::snprintf(b, sizeof b, "line %d, column %d", line, column);
    return b;
}

std::string AtLine(int line) {
    char b[32];
    std::snprintf(b, sizeof b, "line %d", line);
    return b;
}

std::string Decode(const char* data, std::size_t size, Text& out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    out.buffer.clear();
    out.lines = LineRange();
    if (!p) size = 0;
    std::string& buf = out.buffer;
    if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        buf.reserve(size);
        DecodeUtf8(p + 3, size - 3, buf);
    } else if (size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        std::size_t n = size - 2;
        // A clipboard NUL terminator may leave one odd byte behind.
        while (n % 2 && p[2 + n - 1] == 0) --n;
        if (!DecodeUtf16(p + 2, n, p[0] == 0xFE, buf))
            return "the UTF-16 text ends in the middle of a character (odd byte count); it looks truncated";
    } else {
        buf.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            const char c = static_cast<char>(p[i]);
            buf.push_back(c == '\t' || p[i] == 0xA0 ? ' ' : c);
        }
    }
    // Clipboard text ends in NUL; old DOS text in Ctrl-Z.
    while (!buf.empty() && (buf.back() == '\0' || buf.back() == '\x1A')) buf.pop_back();

    int line = 1, column = 1;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(buf[i]);
        if (c == '\n' || (c == '\r' && (i + 1 >= buf.size() || buf[i + 1] != '\n'))) {
            ++line;
            column = 1;
            continue;
        }
        if (c < 0x20 && c != '\r' && c != '\f' && c != '\v') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c);
            if (c == 0 && LooksLikeBomlessUtf16(p, size))
                return At(line, column) + ": this looks like UTF-16 text without a byte-order mark";
            return At(line, column) + ": binary data (byte " + hex + "), not text";
        }
        ++column;
    }
    for (char& c : buf)
        if (c == '\f' || c == '\v') c = ' ';

    out.lines = LineRange(out.buffer);
    return {};
}

Kind KindOf(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= '0' && c <= '9') return Kind::Digit;
    switch (c) {
        case '.': case '-': case '*': case '_': case 'x': case 'X':
            return Kind::Marker;
        case ' ':
            return Kind::Space;
        case '|': case '+': case ':': case '=': case '\'':
            return Kind::Separator;
        default:
            return c >= 0x80 ? Kind::Separator : Kind::Other;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
