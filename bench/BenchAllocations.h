// Counts the heap allocations of a benchmark program. Include it in exactly one file of a program:
// it replaces the global operator new and delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations (operator new) while `gCountAllocations` is set.
inline std::atomic<long> gAllocations{0};
inline std::atomic<bool> gCountAllocations{false};

void* operator new(size_t size) {
    if (gCountAllocations.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot tell that these pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace bench {

// Starts counting heap allocations from zero.
inline void startCountingAllocations() {
    gAllocations = 0;
    gCountAllocations = true;
}

// Stops counting; the allocations counted, per pass.
inline double stopCountingAllocations(double passes) {
    gCountAllocations = false;
    return double(gAllocations.load()) / passes;
}

}  // namespace bench
