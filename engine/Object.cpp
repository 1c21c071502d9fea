#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
std::atomic<uint64_t> g_destroyed{0};
}

Object::Object() : token_(std::make_shared<const uint64_t>(g_nextId++)) {}

Object::~Object() { g_destroyed.fetch_add(1, std::memory_order_relaxed); }

uint64_t Object::destroyedCount() { return g_destroyed.load(std::memory_order_relaxed); }

}  // namespace engine
