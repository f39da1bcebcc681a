// The search as plain 32-bit integer code: no SIMD, no popcount instruction,
// so it runs on any i686 or x86-64 processor (and any other target).
#define ZENTILE_SOLVER_PLAIN 1
#define ZENTILE_SOLVER_PATH plain
#include "solver_search.h"
