#pragma once
// Base of every engine object (game objects and components) and the weak handle `Ref`.
// A Ref reads as null once its object has been destroyed, so nothing kept across frames
// can reach freed memory.
#include "engine/SizePools.h"

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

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

    // What the handles to an object share with it: its id and whether it still lives. Held by the
    // object and by each handle, freed by the last of them.
    class Token {
    public:
        uint64_t id() const { return id_; }
        bool alive() const { return alive_.load(std::memory_order_acquire); }
        void Hold() { holders_.fetch_add(1, std::memory_order_relaxed); }
        void Release();

    private:
        friend class Object;
        explicit Token(uint64_t id) : id_(id) {}
        uint64_t id_;
        std::atomic<uint32_t> holders_{1};
        std::atomic<bool> alive_{true};
    };

    uint64_t instanceId() const { return token_->id(); }
    Token* token() const { return token_; }
    // True once Destroy was asked for, before the object is actually gone.
    bool destroyRequested() const { return destroyRequested_; }
    // Objects destroyed so far in this process: a pointer to an object kept since the count was
    // taken is still good while the count is unchanged.
    static uint64_t destroyedCount();

private:
    friend class World;
    Token* token_;
    bool destroyRequested_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) {
            tok_ = static_cast<const Object*>(p)->token();
            tok_->Hold();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    Ref(const Ref& o) : ptr_(o.ptr_), tok_(o.tok_) {
        if (tok_) tok_->Hold();
    }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), tok_(o.tok_) {
        o.ptr_ = nullptr;
        o.tok_ = nullptr;
    }
    Ref& operator=(Ref o) noexcept {
        std::swap(ptr_, o.ptr_);
        std::swap(tok_, o.tok_);
        return *this;
    }
    ~Ref() {
        if (tok_) tok_->Release();
    }

    T* get() const { return tok_ && tok_->alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    Object::Token* tok_ = nullptr;
};

}  // namespace engine
