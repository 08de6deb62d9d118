#pragma once
// A move-only callable that keeps small targets (up to Size bytes: a few
// pointers and handles) inside itself, so storing one takes no heap; larger
// targets still work, on the heap. For callbacks kept in reused slots
// (timers), where std::function would allocate for most captures.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <class Signature, std::size_t Size = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Size>
class InlineFunction<R(Args...), Size> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                 std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction(F&& f) {  // NOLINT: converts like std::function
        using T = std::decay_t<F>;
        if constexpr (std::is_pointer_v<std::remove_cvref_t<F>> || requires { f.target_type(); }) {
            if (!f) return;  // an empty std::function or a null pointer stays empty
        }
        if constexpr (fitsInline<T>()) {
            ::new (static_cast<void*>(buffer_)) T(std::forward<F>(f));
            ops_ = &inlineOps<T>;
        } else {
            *reinterpret_cast<T**>(buffer_) = new T(std::forward<F>(f));
            ops_ = &heapOps<T>;
        }
    }
    InlineFunction(InlineFunction&& o) noexcept { take(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            reset();
            take(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) { return ops_->call(buffer_, std::forward<Args>(args)...); }

    void reset() {
        if (ops_) ops_->destroy(buffer_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void*);
    };
    template <class T>
    static constexpr bool fitsInline() {
        return sizeof(T) <= Size && alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;
    }
    template <class T>
    static constexpr Ops inlineOps = {
        [](void* p, Args&&... a) -> R { return (*static_cast<T*>(p))(std::forward<Args>(a)...); },
        [](void* from, void* to) {
            ::new (to) T(std::move(*static_cast<T*>(from)));
            static_cast<T*>(from)->~T();
        },
        [](void* p) { static_cast<T*>(p)->~T(); },
    };
    template <class T>
    static constexpr Ops heapOps = {
        [](void* p, Args&&... a) -> R { return (**static_cast<T**>(p))(std::forward<Args>(a)...); },
        [](void* from, void* to) { *static_cast<T**>(to) = *static_cast<T**>(from); },
        [](void* p) { delete *static_cast<T**>(p); },
    };

    void take(InlineFunction& o) noexcept {
        if (!o.ops_) return;
        o.ops_->move(o.buffer_, buffer_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buffer_[Size];
    const Ops* ops_ = nullptr;
};

}  // namespace eng
