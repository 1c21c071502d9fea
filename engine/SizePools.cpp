#include "engine/SizePools.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define JAMBRY_POOLS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JAMBRY_POOLS_OFF 1
#endif
#endif

namespace engine {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kLine = 64;

// Size classes of Grain bytes each, up to SizePools::kLargest.
template <std::size_t Grain>
class Pools {
public:
    void* Take(std::size_t n) {
        const std::size_t cls = (n + Grain - 1) / Grain;
        std::lock_guard lock(mutex_);
        Pool& p = pools_[cls];
        if (p.free) {
            void* out = p.free;
            p.free = p.free->next;
            // Slots given back lie anywhere and have long left the cache: reading the next one's
            // link at the next Take of this class would wait on memory (most of what building a
            // panel of many objects cost). Fetching it now overlaps that wait with the work between.
            __builtin_prefetch(p.free, 1);
            return out;
        }
        const std::size_t size = cls * Grain;
        if (p.left < size) {
            chunks_.emplace_back(static_cast<std::byte*>(::operator new(kChunk, std::align_val_t{kLine})));
            p.next = chunks_.back().get();
            p.left = kChunk;
        }
        void* out = p.next;
        p.next += size;
        p.left -= size;
        return out;
    }

    void Give(void* ptr, std::size_t n) noexcept {
        const std::size_t cls = (n + Grain - 1) / Grain;
        std::lock_guard lock(mutex_);
        Pool& p = pools_[cls];
        p.free = ::new (ptr) FreeSlot{p.free};
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct Pool {
        FreeSlot* free = nullptr;
        std::byte* next = nullptr;
        std::size_t left = 0;
    };
    struct ChunkFree {
        void operator()(std::byte* p) const noexcept { ::operator delete(p, std::align_val_t{kLine}); }
    };
    std::mutex mutex_;
    Pool pools_[SizePools::kLargest / Grain + 1];
    std::vector<std::unique_ptr<std::byte, ChunkFree>> chunks_;
};

// Never destroyed: objects of static lifetime may give memory back after every destructor of this
// file has run.
Pools<SizePools::kGrain>& Shared() {
    static auto* pools = new Pools<SizePools::kGrain>;
    return *pools;
}
Pools<SizePools::kGrain>& Apart() {
    static auto* pools = new Pools<SizePools::kGrain>;
    return *pools;
}

template <std::size_t Grain>
void* TakeFrom(Pools<Grain>& pools, std::size_t n) {
#ifndef JAMBRY_POOLS_OFF
    if (n <= SizePools::kLargest) return pools.Take(n == 0 ? 1 : n);
#endif
    (void)pools;
    return ::operator new(n);
}

template <std::size_t Grain>
void GiveTo(Pools<Grain>& pools, void* p, std::size_t n) noexcept {
    if (!p) return;
#ifndef JAMBRY_POOLS_OFF
    if (n <= SizePools::kLargest) {
        pools.Give(p, n == 0 ? 1 : n);
        return;
    }
#endif
    (void)pools;
    (void)n;
    ::operator delete(p);
}

}  // namespace

void* SizePools::Take(std::size_t n) { return TakeFrom(Shared(), n); }
void SizePools::Give(void* p, std::size_t n) noexcept { GiveTo(Shared(), p, n); }
void* SizePools::TakeApart(std::size_t n) { return TakeFrom(Apart(), n); }
void SizePools::GiveApart(void* p, std::size_t n) noexcept { GiveTo(Apart(), p, n); }

}  // namespace engine
