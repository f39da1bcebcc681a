#include "reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

// The folder test goes through stat, which both the C library of Linux and that of Windows
// have: std::filesystem would bring the whole locale and stream machinery into the board DLL.
#include <sys/stat.h>

#include "forms.h"
#include "solver.h"

namespace zentile {
namespace {

bool IsComplete(const std::uint8_t cells[kCellCount]) {
    for (int i = 0; i < kCellCount; ++i)
        if (!cells[i]) return false;
    return true;
}

// A grid followed by its complete solution is one puzzle, not two.
void PairSolutions(std::vector<Puzzle>& list) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Puzzle& p = list[i];
        if (i + 1 < list.size() && !IsComplete(p.givens) && !p.hasSolution) {
            const Puzzle& s = list[i + 1];
            bool agrees = IsValidSolution(s.givens);
            for (int c = 0; agrees && c < kCellCount; ++c) {
                const std::uint8_t v = ValueAt(p, c);
                agrees = !v || v == s.givens[c];
            }
            if (agrees) {
                for (int c = 0; c < kCellCount; ++c) p.solution[c] = s.givens[c];
                p.hasSolution = true;
                if (out != i) list[out] = std::move(p);
                ++out;
                ++i;
                continue;
            }
        }
        if (out != i) list[out] = std::move(p);
        ++out;
    }
    list.resize(out);
}

std::string MiB(std::uint64_t bytes) {
    char b[48];
    std::snprintf(b, sizeof b, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return b;
}

// 67,108,865 bytes
std::string Bytes(std::uint64_t bytes) {
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(bytes));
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

static ReadResult ReadText(const char* data, std::size_t size) {
    ReadResult result;
    result.error = CheckInputSize(size);
    if (!result.error.empty()) return result;
    detail::Text text;
    result.error = detail::Decode(data, size, text);
    if (!result.error.empty()) return result;

    using Form = detail::FormResult (*)(const detail::Text&);
    // Narrowest forms first; the count rule last.
    const Form forms[] = {detail::ReadSections,       detail::ReadSpf,        detail::ReadLibraryLines,
                          detail::ReadCandidateLines, detail::ReadOneLiners,  detail::ReadPencilGrid,
                          detail::ReadGrids,          detail::ReadByCount};
    for (Form form : forms) {
        detail::FormResult r = form(text);
        if (!r.applies) continue;
        if (r.puzzles.empty()) {
            result.error = r.error.empty() ? detail::DescribeFailure(text) : r.error;
            return result;
        }
        PairSolutions(r.puzzles);
        result.puzzles = std::move(r.puzzles);
        return result;
    }
    result.error = detail::DescribeFailure(text);
    return result;
}

ReadResult ReadPuzzles(const char* data, std::size_t size) {
    // The only exception the reader can meet; it must not leave the core.
    try {
        return ReadText(data, size);
    } catch (const std::bad_alloc&) {
        ReadResult r;
        r.error = "not enough memory to read this text";
        return r;
    }
}

ReadResult ReadPuzzles(const std::string& text) { return ReadPuzzles(text.data(), text.size()); }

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
    std::string data;
    bool tooBig = false, readError = false;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size >= 0) {
            result.error = CheckInputSize(static_cast<std::uint64_t>(size));
            tooBig = !result.error.empty();
            if (!tooBig) data.reserve(static_cast<std::size_t>(size));
        }
        std::fseek(f, 0, SEEK_SET);
    }
    if (!tooBig) {
        // Read in chunks and keep to the bound even if the size was unknown.
        char buf[1 << 16];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
            if (data.size() + n > kMaxInputBytes) {
                result.error = CheckInputSize(kMaxInputBytes + 1);
                tooBig = true;
                break;
            }
            data.append(buf, n);
        }
        readError = !tooBig && std::ferror(f);
    }
    std::fclose(f);
    if (tooBig) return result;
    if (readError) {
        result.error = "cannot read \"" + path + "\"";
        return result;
    }
    return ReadPuzzles(data.data(), data.size());
}

ReadResult ReadPuzzleFile(const std::string& path) {
    try {
        return ReadFile(path);
    } catch (const std::bad_alloc&) {
        ReadResult r;
        r.error = "not enough memory to read \"" + path + "\"";
        return r;
    }
}

}  // namespace zentile
