/*
 * Sets up the print tests' program through one macro call.
 */
#include "zt_testing.h"

ZT_TEST_APP("PrintTests", "Brantwell")
