// Intrusive reference counting for engine and game objects.
//
// Every node, action, texture and listener derives from Ref. Ownership is held by
// RefPtr<T>; a parent holds RefPtrs to its children. Counts are not atomic: objects
// derived from Ref belong to the main thread (other threads post closures instead).
//
// Two-phase creation: `T::create(args...)` allocates without throwing, calls the
// virtual `init(args...)`, and returns null when init fails. `makeRef<T>(args...)`
// implements that pattern so each class's create() is one line.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() const noexcept { ++refs_; }
    void release() const noexcept {
        if (--refs_ == 0) delete this;
    }
    int refCount() const noexcept { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    mutable int refs_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    RefPtr(T* p) noexcept : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) noexcept : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) noexcept : RefPtr(o.get()) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    operator T*() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    // Gives up ownership without releasing; used by the converting move.
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    void reset() noexcept { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Two-phase creation: allocate, init(args...), null when either fails.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    RefPtr<T> obj(new (std::nothrow) T());
    if (!obj || !obj->init(std::forward<Args>(args)...)) return nullptr;
    return obj;
}

template <class T, class U>
RefPtr<T> refCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace eng
