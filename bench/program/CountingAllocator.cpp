// Every operator new of this program goes through here and is counted per
// thread; the other forms (arrays, nothrow) call these in libstdc++.
#include "CountingAllocator.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The sanitizer brings its own operator new; there the count stays 0.
#if !defined(__SANITIZE_ADDRESS__)
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
thread_local std::uint64_t count = 0;

// The call-site table: fixed, constant-initialised storage, since it is
// filled from operator new; it reads its setting at the first counted scope.
class Sites {
public:
    void enter() {
        if (!started_) start();
        if (!enabled_) return;
        ++depth_;
        if (depth_ == 1) ++scopes_;
    }
    void leave() {
        if (enabled_ && depth_ > 0) --depth_;
    }
    // Not inlined, nor is allocate(): a recorded stack starts with record,
    // allocate and operator new, and the caller is its fourth frame.
    [[gnu::noinline]] void record() {
        if (!enabled_ || depth_ == 0 || scopes_ <= skip_ || busy_) return;
        busy_ = true;
        Stack s{};
        s.depth = ::backtrace(s.frames, kDepth);
        add(s);
        busy_ = false;
    }

private:
    static constexpr int kDepth = 24, kStacks = 256;
    struct Stack {
        void* frames[kDepth];
        int depth;
        std::uint64_t hits;
    };

    void start();

    void add(const Stack& s) {
        for (int i = 0; i < used_; ++i) {
            Stack& t = stacks_[i];
            if (t.depth == s.depth && std::memcmp(t.frames, s.frames, sizeof(void*) * std::size_t(s.depth)) == 0) {
                ++t.hits;
                return;
            }
        }
        if (used_ == kStacks) {
            ++dropped_;
            return;
        }
        stacks_[used_] = s;
        stacks_[used_++].hits = 1;
    }

    void print() {
        enabled_ = false;
        std::sort(stacks_, stacks_ + used_, [](const Stack& a, const Stack& b) { return a.hits > b.hits; });
        std::fprintf(stderr, "allocation sites after %llu scopes (%d stacks, %llu not kept):\n",
                     static_cast<unsigned long long>(skip_), used_, static_cast<unsigned long long>(dropped_));
        for (int i = 0; i < used_; ++i) {
            std::fprintf(stderr, "== %llu allocations\n", static_cast<unsigned long long>(stacks_[i].hits));
            std::fflush(stderr);
            const int from = std::min(3, stacks_[i].depth);
            ::backtrace_symbols_fd(stacks_[i].frames + from, stacks_[i].depth - from, STDERR_FILENO);
        }
    }

    Stack stacks_[kStacks]{};
    int used_ = 0;
    int depth_ = 0;
    std::uint64_t scopes_ = 0, skip_ = 0, dropped_ = 0;
    bool started_ = false, enabled_ = false, busy_ = false;

public:
    constexpr Sites() = default;
};

constinit Sites sites;

void Sites::start() {
    started_ = true;
    const char* v = std::getenv("NIMBRAX_ALLOC_SITES");
    if (!v) return;
    skip_ = std::strtoull(v, nullptr, 10);
    void* warm[1];
    ::backtrace(warm, 1);  // loads the unwinder now, not inside a count
    enabled_ = true;
    std::atexit([] { sites.print(); });
}

[[gnu::noinline]] void* allocate(std::size_t n, std::size_t align) {
    ++count;
    sites.record();
    if (n == 0) n = 1;
    void* p = align <= alignof(std::max_align_t) ? std::malloc(n)
                                                 : std::aligned_alloc(align, (n + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace bench {
std::uint64_t allocations() { return count; }
void enterCountedScope() { sites.enter(); }
void leaveCountedScope() { sites.leave(); }
}  // namespace bench

// Each keeps its own frame (no tail call), so that a recorded stack always
// has record, allocate and operator new above the caller.
namespace {
inline void* keepFrame(void* p) {
    asm volatile("" : : "r"(p) : "memory");
    return p;
}
}  // namespace
void* operator new(std::size_t n) {
    void* p = allocate(n, alignof(std::max_align_t));
    return keepFrame(p);
}
void* operator new[](std::size_t n) {
    void* p = allocate(n, alignof(std::max_align_t));
    return keepFrame(p);
}
void* operator new(std::size_t n, std::align_val_t a) {
    void* p = allocate(n, std::size_t(a));
    return keepFrame(p);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    void* p = allocate(n, std::size_t(a));
    return keepFrame(p);
}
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
void enterCountedScope() {}
void leaveCountedScope() {}
}  // namespace bench
#endif
