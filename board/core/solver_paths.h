// Which build of the search the validity test runs (see solver_search.h).
// CountSolutions picks SSE2 when the processor has it; tests and benchmarks
// may choose a path to check or time each.
//
// Include as "solver_paths.h" (target zentile_core).
#pragma once

namespace zentile {
namespace solver_paths {

enum class Path { Plain, Sse2 };

// Built in and supported by this processor (Plain always is).
bool Available(Path path);

// The path CountSolutions and CountSolutionsOnly run now.
Path Current();

// Runs path from now on, when it is available; false (and no change) when
// it is not. Not for use while another thread is solving.
bool Use(Path path);

}  // namespace solver_paths
}  // namespace zentile
