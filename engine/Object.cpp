/*
 * Gives each object a counted token that outlives it as long as a handle remains, so handles can
 * tell that the object is gone.
 */
#include "engine/Object.h"

#include <atomic>
#include <new>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
std::atomic<uint64_t> g_destroyed{0};
}

void Object::Token::Release() {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    this->~Token();
    SizePools::Give(this, sizeof(Token));
}

Object::Object() : token_(::new (SizePools::Take(sizeof(Token))) Token(g_nextId++)) {}

Object::~Object() {
    // Cleared before the object drops its own hold, since Release may free the token.
    token_->alive_.store(false, std::memory_order_release);
    token_->Release();
    g_destroyed.fetch_add(1, std::memory_order_relaxed);
}

uint64_t Object::destroyedCount() { return g_destroyed.load(std::memory_order_relaxed); }

}  // namespace engine
