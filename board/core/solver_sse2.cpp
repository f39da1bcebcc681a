// The search with SSE2 for a band's digit words. The i686 build compiles this
// file alone with -msse2 and solver.cpp runs it only on a processor that has
// SSE2; built without SSE2 (another target) it is the plain search again.
#define ZENTILE_SOLVER_PATH sse2
#include "solver_search.h"

namespace zentile {
namespace solver_detail {
namespace sse2 {
#ifdef ZENTILE_SOLVER_SSE2
extern const bool kBuilt = true;
#else
extern const bool kBuilt = false;
#endif
}  // namespace sse2
}  // namespace solver_detail
}  // namespace zentile
