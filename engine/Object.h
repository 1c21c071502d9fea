#pragma once
// Base of every engine object (game objects and components) and the weak handle `Ref`.
// A Ref reads as null once its object has been destroyed, so nothing kept across frames
// can reach freed memory.
#include "engine/SizePools.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // From the engine's size pools (see SizePools), so that a frame walking many objects of one
    // class streams through memory.
    static void* operator new(std::size_t n) { return SizePools::Take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { SizePools::Give(p, n); }

    uint64_t instanceId() const { return *token_; }
    // Shared with the handles to this object, which see it expire; it holds the instance id.
    const std::shared_ptr<const uint64_t>& token() const { return token_; }
    // True once Destroy was asked for, before the object is actually gone.
    bool destroyRequested() const { return destroyRequested_; }
    // Objects destroyed so far in this process: a pointer to an object kept since the count was
    // taken is still good while the count is unchanged.
    static uint64_t destroyedCount();

private:
    friend class World;
    std::shared_ptr<const uint64_t> token_;
    bool destroyRequested_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) tok_ = static_cast<const Object*>(p)->token();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return tok_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; tok_.reset(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const uint64_t> tok_;
};

}  // namespace engine
