/*
 * Sends each solution count through one process-wide function pointer to either the plain or the
 * SSE2 build of the same search. The pointer gets its first value from a processor test when it is
 * first needed, and a later switch of path overwrites it for every following call. The check of a
 * finished grid stands apart and runs no search.
 */
#include "solver.h"

#include "solver_paths.h"

#if defined(__i386__) && !defined(__SSE2__)
#include <cpuid.h>
#endif

namespace zentile {
namespace solver_detail {
namespace plain {
int CountFrom(const std::uint8_t givens[81], int limit, std::uint8_t* first, std::uint8_t* second);
}
namespace sse2 {
extern const bool kBuilt;
int CountFrom(const std::uint8_t givens[81], int limit, std::uint8_t* first, std::uint8_t* second);
}
}  // namespace solver_detail

namespace {

using CountFn = int (*)(const std::uint8_t*, int, std::uint8_t*, std::uint8_t*);

bool ProcessorHasSse2() {
#if defined(__SSE2__)
    return true;  // the whole build assumes it (x86-64)
#elif defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    // The call returns 0 when the processor lacks leaf 1, so d is tested only once it has been
    // filled.
    return __get_cpuid(1, &a, &b, &c, &d) && (d & bit_SSE2);
#else
    return false;
#endif
}

// Returned by reference so that Use can assign to it; the assignment itself has no lock.
CountFn& Chosen() {
    static CountFn chosen = solver_paths::Available(solver_paths::Path::Sse2) ? solver_detail::sse2::CountFrom
                                                                             : solver_detail::plain::CountFrom;
    return chosen;
}

}  // namespace

namespace solver_paths {

bool Available(Path path) {
    if (path == Path::Plain) return true;
    static const bool sse2 = solver_detail::sse2::kBuilt && ProcessorHasSse2();
    return sse2;
}

Path Current() { return Chosen() == solver_detail::sse2::CountFrom ? Path::Sse2 : Path::Plain; }

bool Use(Path path) {
    if (!Available(path)) return false;
    Chosen() = path == Path::Sse2 ? solver_detail::sse2::CountFrom : solver_detail::plain::CountFrom;
    return true;
}

}  // namespace solver_paths

SolveResult CountSolutions(const std::uint8_t givens[81]) {
    SolveResult r;
    r.count = Chosen()(givens, 2, r.first, r.second);
    return r;
}

int CountSolutionsOnly(const std::uint8_t givens[81], int limit) {
    // Clamps before the search: 0 becomes 1, 5 becomes 2. With null outputs, Record only counts.
    return Chosen()(givens, limit < 1 ? 1 : limit > 2 ? 2 : limit, nullptr, nullptr);
}

bool IsValidSolution(const std::uint8_t grid[81]) {
    for (int unit = 0; unit < 9; ++unit) {
        int rows = 0, cols = 0, boxes = 0;
        for (int k = 0; k < 9; ++k) {
            const int vr = grid[unit * 9 + k];
            const int vc = grid[k * 9 + unit];
            // Box `unit`, cell k: unit 4, k 5 gives row 3 + 1 = 4, column 3 + 2 = 5.
            const int vb = grid[(unit / 3 * 3 + k / 3) * 9 + unit % 3 * 3 + k % 3];
            if (vr < 1 || vr > 9 || vc < 1 || vc > 9 || vb < 1 || vb > 9) return false;
            rows |= 1 << vr;
            cols |= 1 << vc;
            boxes |= 1 << vb;
        }
        // 0x3FE is bits 1 to 9; nine values fill them only when none repeats.
        if (rows != 0x3FE || cols != 0x3FE || boxes != 0x3FE) return false;
    }
    return true;
}

}  // namespace zentile
