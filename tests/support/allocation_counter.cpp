/*
 * Replaces the global operator new and delete with versions built on malloc and free that count
 * allocations, failed ones included.
 */
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
}

std::size_t allocation_counter::count() { return allocations.load(); }

void* operator new(std::size_t size) {
  ++allocations;
  // A size of 0 becomes 1, because malloc(0) may return null, which here means out of memory.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
