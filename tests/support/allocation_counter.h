#pragma once

#include <atomic>
#include <cstddef>

// Counts every allocation made through the global operator new of the program that includes
// allocation_counter.cpp.
namespace allocation_counter {
std::size_t count();
}
