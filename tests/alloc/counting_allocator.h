// Counts every heap allocation the program makes through operator new (every
// form), malloc, calloc and realloc while counting is on.
#pragma once

#include <cstdint>

namespace counting_allocator {

void start();          // zeroes the count and starts counting
std::uint64_t stop();  // stops counting; the allocations counted
bool counting();

}  // namespace counting_allocator
