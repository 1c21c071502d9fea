#include "engine/SizePools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using engine::SizePools;

namespace {

// The shared pools and the pools apart, with the alignment each promises.
struct Family {
    const char* name;
    void* (*take)(std::size_t);
    void (*give)(void*, std::size_t) noexcept;
    std::uintptr_t alignment;
};
const Family kFamilies[] = {
    {"shared", &SizePools::Take, &SizePools::Give, 16},
    {"apart", &SizePools::TakeApart, &SizePools::GiveApart, 8},
};

}  // namespace

// Every size gets writable, aligned memory of its own; live blocks never overlap, within a family or
// across the two.
TEST(SizePools, BlocksAreAlignedAndDisjoint) {
    const std::size_t sizes[] = {0, 1, 8, 15, 16, 17, 40, 72, 80, 184, 1000, 1024, 1025, 5000};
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
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % f.alignment, 0u) << f.name << " " << n;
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
    std::vector<void*> first;
    for (int i = 0; i < 100; ++i) first.push_back(SizePools::Take(72));
    const std::set<void*> given(first.begin(), first.end());
    for (void* p : first) SizePools::Give(p, 72);
    // 72 and 80 share a size class.
    for (int i = 0; i < 100; ++i) {
        void* p = SizePools::Take(80);
        EXPECT_TRUE(given.count(p)) << "block " << i << " is not one given back";
        first[i] = p;
    }
    for (void* p : first) SizePools::Give(p, 80);
    // Apart, the classes are 8 bytes wide: 40 and 48 do not share one, 41 and 48 do.
    std::vector<void*> apart;
    for (int i = 0; i < 50; ++i) apart.push_back(SizePools::TakeApart(41));
    const std::set<void*> givenApart(apart.begin(), apart.end());
    for (void* p : apart) SizePools::GiveApart(p, 41);
    void* forty = SizePools::TakeApart(40);
    EXPECT_FALSE(givenApart.count(forty));
    for (int i = 0; i < 50; ++i) {
        void* p = SizePools::TakeApart(48);
        EXPECT_TRUE(givenApart.count(p)) << "apart block " << i << " is not one given back";
        apart[i] = p;
    }
    for (void* p : apart) SizePools::GiveApart(p, 48);
    SizePools::GiveApart(forty, 40);
}
