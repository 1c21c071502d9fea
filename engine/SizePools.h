#pragma once
// Memory for the engine's many small objects of few sizes (game objects, components, routine
// frames): one pool per 8-byte size class, filled from cache-line aligned chunks and refilled from
// what was given back. Objects of one class made one after another lie one after another, so a
// frame walking them streams through memory instead of hopping over everything else the heap
// handed out in between. Chunks stay for the life of the process.
//
// Sizes above kLargest go to the global heap. Under AddressSanitizer every size does, so that a
// use after free is still caught.
#include <cstddef>

namespace engine {

class SizePools {
public:
    static constexpr std::size_t kGrain = 8, kLargest = 1024;

    // Memory for n bytes, never null (throws std::bad_alloc like operator new). Aligned to 16 when n
    // is a multiple of 16, else to 8: an object whose size is not a multiple of 16 cannot need more.
    static void* Take(std::size_t n);
    // Gives back what Take(n) returned, with the same n. Null is ignored.
    static void Give(void* p, std::size_t n) noexcept;

    // The same from pools of their own, for objects a frame walks apart from their owners
    // (transforms): with nothing else among them they lie closest together.
    static void* TakeApart(std::size_t n);
    static void GiveApart(void* p, std::size_t n) noexcept;
};

}  // namespace engine
