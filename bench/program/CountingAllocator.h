#pragma once
// Heap allocations made on the benchmark's own thread, counted by the
// program's operator new (CountingAllocator.cpp). Worker threads (the local
// portal, HTTP, decoding) are not counted: the frame runs on this one.
//
// With NIMBRAX_ALLOC_SITES=N in the environment, the allocations made inside
// counted scopes after the first N scopes are grouped by call stack and the
// stacks printed to stderr at exit, most frequent first; resolve them with
//   addr2line -f -C -i -e build/nimbrax_bench_program 0xOFFSET...
#include <cstdint>

namespace bench {

// Allocations counted so far on the calling thread.
std::uint64_t allocations();

// Entering and leaving a counted scope (where allocation sites are traced).
void enterCountedScope();
void leaveCountedScope();

// Counts the allocations made while it lives.
class AllocationCount {
public:
    AllocationCount() : start_(allocations()) { enterCountedScope(); }
    ~AllocationCount() { leaveCountedScope(); }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    std::uint64_t sofar() const { return allocations() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
