#pragma once
// Heap allocations made on the benchmark's own thread, counted by the
// program's operator new (CountingAllocator.cpp). Worker threads (the local
// portal, HTTP, decoding) are not counted: the frame runs on this one.
#include <cstdint>

namespace bench {

// Allocations counted so far on the calling thread.
std::uint64_t allocations();

// Counts the allocations made while it lives.
class AllocationCount {
public:
    AllocationCount() : start_(allocations()) {}
    std::uint64_t sofar() const { return allocations() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
