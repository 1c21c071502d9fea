#include "engine/SizePools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using engine::SizePools;

namespace {

// The shared pools and the pools apart.
struct Family {
    const char* name;
    void* (*take)(std::size_t);
    void (*give)(void*, std::size_t) noexcept;
};
const Family kFamilies[] = {
    {"shared", &SizePools::Take, &SizePools::Give},
    {"apart", &SizePools::TakeApart, &SizePools::GiveApart},
};

// What a block of n bytes must be aligned to: 16 for a multiple of 16 (it may hold anything the
// global operator new could), else 8 (an empty block holds nothing).
std::uintptr_t AlignmentFor(std::size_t n) { return n != 0 && n % 16 == 0 ? 16 : 8; }

}  // namespace

// Every size gets writable memory of its own, aligned as its size asks; live blocks never overlap,
// within a family or across the two.
TEST(SizePools, BlocksAreAlignedAndDisjoint) {
    const std::size_t sizes[] = {0, 1, 8, 15, 16, 17, 24, 40, 56, 64, 72, 80, 184, 1000, 1016, 1024, 1025, 5000};
    struct Block {
        char* p;
        std::size_t n;
        const Family* family;
    };
    std::vector<Block> live;
    for (int round = 0; round < 3; ++round)
        for (const Family& f : kFamilies)
            for (std::size_t n : sizes) {
                char* p = static_cast<char*>(f.take(n));
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % AlignmentFor(n), 0u) << f.name << " " << n;
                std::memset(p, 0x5a, n);
                live.push_back({p, n, &f});
            }
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Block& a = live[i];
            const Block& b = live[j];
            EXPECT_TRUE(a.p + a.n <= b.p || b.p + b.n <= a.p)
                << a.family->name << " " << a.n << " and " << b.family->name << " " << b.n << " overlap";
        }
    for (const Block& b : live) b.family->give(b.p, b.n);
    for (const Family& f : kFamilies) f.give(nullptr, 16);  // ignored
}

// Blocks given back are handed out again (only where the pools are on: under AddressSanitizer every
// block comes from the heap).
TEST(SizePools, GivenBackBlocksAreReused) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "pools are off under AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "pools are off under AddressSanitizer";
#endif
#endif
    // Classes are 8 bytes wide: 65 and 72 share one, 64 has its own.
    for (const Family& f : kFamilies) {
        std::vector<void*> blocks;
        for (int i = 0; i < 100; ++i) blocks.push_back(f.take(65));
        const std::set<void*> given(blocks.begin(), blocks.end());
        for (void* p : blocks) f.give(p, 65);
        void* other = f.take(64);
        EXPECT_FALSE(given.count(other)) << f.name;
        for (int i = 0; i < 100; ++i) {
            void* p = f.take(72);
            EXPECT_TRUE(given.count(p)) << f.name << ": block " << i << " is not one given back";
            blocks[i] = p;
        }
        for (void* p : blocks) f.give(p, 72);
        f.give(other, 64);
    }
}
