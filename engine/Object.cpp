#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : token_(std::make_shared<const Object*>(this)), id_(g_nextId++) {}

Object::~Object() = default;

}  // namespace engine
