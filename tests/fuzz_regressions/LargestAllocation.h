#pragma once
// The largest single block asked of `operator new` since the last reset, in this test binary
// (which replaces the global allocation functions to see it). A hostile input must be refused
// before a reader takes the memory it asks for, and this is how the tests see that it was.
#include <cstddef>

namespace allocations {

void resetLargest();
std::size_t largestSinceReset();

}   // namespace allocations
