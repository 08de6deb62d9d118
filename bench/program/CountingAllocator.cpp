// Every operator new of this program goes through here and is counted per
// thread; the other forms (arrays, nothrow) call these in libstdc++.
#include "CountingAllocator.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The sanitizer brings its own operator new; there the count stays 0.
#if !defined(__SANITIZE_ADDRESS__)
namespace {
thread_local std::uint64_t count = 0;

void* allocate(std::size_t n, std::size_t align) {
    ++count;
    if (n == 0) n = 1;
    void* p = align <= alignof(std::max_align_t) ? std::malloc(n)
                                                 : std::aligned_alloc(align, (n + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace bench {
std::uint64_t allocations() { return count; }
}  // namespace bench

void* operator new(std::size_t n) { return allocate(n, alignof(std::max_align_t)); }
void* operator new[](std::size_t n) { return allocate(n, alignof(std::max_align_t)); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate(n, std::size_t(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#else
namespace bench {
std::uint64_t allocations() { return 0; }
}  // namespace bench
#endif
