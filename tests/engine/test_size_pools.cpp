#include "engine/SizePools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using engine::SizePools;

namespace {

bool Aligned16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

}  // namespace

// Every size gets writable, 16-aligned memory of its own; live blocks never overlap.
TEST(SizePools, BlocksAreAlignedAndDisjoint) {
    const std::size_t sizes[] = {0, 1, 8, 15, 16, 17, 72, 80, 184, 1000, 1024, 1025, 5000};
    std::vector<std::pair<char*, std::size_t>> live;
    for (int round = 0; round < 3; ++round)
        for (std::size_t n : sizes) {
            char* p = static_cast<char*>(SizePools::Take(n));
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(Aligned16(p)) << n;
            std::memset(p, 0x5a, n);
            live.emplace_back(p, n);
        }
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            const auto [a, an] = live[i];
            const auto [b, bn] = live[j];
            EXPECT_TRUE(a + an <= b || b + bn <= a) << an << " and " << bn << " overlap";
        }
    for (auto [p, n] : live) SizePools::Give(p, n);
    SizePools::Give(nullptr, 16);  // ignored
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
}
